#!/usr/bin/env python3
"""Writes docs/performance.md from the benchmark results (Google Benchmark JSON) and the
whole-process figures (bench/process_figures.py JSON). Sections of the document that this
script does not write (such as "## Browser build size") are kept as they are."""
import argparse
import datetime
import json
import os
import platform
import re
import subprocess

# The sections this script writes, in order. Everything else in the document is kept.
OWN_SECTIONS = ["Machine", "Figures", "Budget misses", "What each figure measures",
                "How to reproduce"]
FOREIGN_PLACEHOLDERS = {
    "Browser build size": "Not measured yet: the browser build's size check writes this section.",
}

US, MS = "µs", "ms"

# (figure id, label, unit, budget in that unit or None, budget text)
# Micro figures are Google Benchmark run names; process figures are ids of process_figures.py.
LEVELS = [1, 13, 50, 100, 150, 201]
MICRO = (
    [(f"BM_LevelSetUp/level:{n}/manual_time", f"Level set-up, level {n}", US, 50.0,
      "< 50 µs") for n in LEVELS]
    + [(f"BM_LevelSetUpAndNextFrame/level:{n}/manual_time",
        f"Level set-up and the frame after it, level {n}", US, None, "—") for n in (1, 201)]
    + [(f"BM_LetterDeal/level:{n}", f"Letter deal alone, level {n}", US, None,
        "part of the set-up") for n in LEVELS]
    + [
        ("BM_IsLevelComplete/board:0", "IsLevelComplete, six words spelled", US, 2.0, "< 2 µs"),
        ("BM_IsLevelComplete/board:1", "IsLevelComplete, six words dealt, none spelled", US,
         2.0, "< 2 µs"),
        ("BM_MatchWords/board:0", "Matching rules alone (MatchWords), six words spelled", US,
         2.0, "< 2 µs"),
        ("BM_MatchWords/board:1", "Matching rules alone (MatchWords), none spelled", US, 2.0,
         "< 2 µs"),
        ("BM_Shift/line:0/manual_time", "One row shift, press to finishMoveEvent, headless",
         US, None, "— (desktop move: < 6 ms)"),
        ("BM_Shift/line:1/manual_time", "One column shift, press to finishMoveEvent, headless",
         US, None, "— (desktop move: < 6 ms)"),
        ("BM_FrameSynthetic", "Headless frame, synthetic 48-tile scene (engine alone)", US,
         50.0, "< 50 µs"),
        ("BM_FrameMenu", "Headless frame, menu scene", US, 50.0, "< 50 µs"),
        ("BM_FrameGame", "Headless frame, idle game scene", US, 50.0, "< 50 µs"),
        ("BM_StoreCommit/keys:1", "Desktop store, end-of-frame commit of one key (a slider drag)",
         US, None, "—"),
        ("BM_StoreCommit/keys:5", "Desktop store, end-of-frame commit of all five keys", US,
         None, "—"),
        ("BM_StorePendingWrite", "Desktop store, a frame's write while another program holds "
         "the file (stays pending)", US, 3000.0, "< 3 ms"),
        ("BM_StoreFrameUnderIndexLock/holder:0", "Desktop store, a frame's write while a "
         "stopped process holds the index's read marks", US, 3000.0, "< 3 ms"),
        ("BM_StoreFrameUnderIndexLock/holder:1", "Desktop store, a frame's write while a "
         "stopped process holds the read marks, checkpoint and recovery locks", US, 3000.0,
         "< 3 ms"),
        ("BM_StoreFrameUnderIndexLock/holder:2", "Desktop store, a frame's write while a "
         "stopped process holds every lock of the index", US, 3000.0, "< 3 ms"),
        ("BM_StoreOpenCheck/full:0", "Desktop store, the launch's quick page check", US, None,
         "—"),
        ("BM_StoreOpenCheck/full:1", "Desktop store, the launch's full check (sees rows out of "
         "key order)", US, None, "—"),
    ]
)
PROCESS = [
    ("desktop_first_frame", "Exec to first presented frame, desktop (Xvfb)", MS, 80.0, "< 80 ms"),
    ("headless_first_frame", "Exec to first frame, headless", MS, 80.0, "< 80 ms"),
    ("desktop_idle_cpu", "CPU of an idle game scene, desktop", "% of a core", 0.5,
     "< 0.5 %"),
    ("desktop_move_cpu", "CPU per animated move, desktop (drag to arrival, drawing)", MS, 6.0,
     "< 6 ms"),
    ("desktop_peak_rss", "Peak resident memory, desktop, menu into the game", "MB", 30.0,
     "< 30 MB"),
    ("headless_peak_rss", "Peak resident memory, headless, menu into the game", "MB", 30.0,
     "< 30 MB"),
    # The same desktop figures with SDL's own software renderer and no OpenGL at all, to show
    # what the choice of renderer costs on a machine without a graphics processor.
    ("desktop_sw_first_frame", "Exec to first presented frame, desktop, SDL software renderer",
     MS, 80.0, "< 80 ms"),
    ("desktop_sw_idle_cpu", "CPU of an idle game scene, desktop, SDL software renderer",
     "% of a core", 0.5, "< 0.5 %"),
    ("desktop_sw_move_cpu", "CPU per animated move, desktop, SDL software renderer", MS, 6.0,
     "< 6 ms"),
    ("desktop_sw_peak_rss", "Peak resident memory, desktop, SDL software renderer", "MB", 30.0,
     "< 30 MB"),
]

# What is known about figures that miss their budget: where the time goes and what it would
# take. Keyed by figure id, naming the explanation below; shown only while the figure misses.
CAUSES = {
    "BM_IsLevelComplete/board:0": "see *IsLevelComplete* below",
    "BM_IsLevelComplete/board:1": "see *IsLevelComplete* below",
    "BM_LevelSetUp/level:1/manual_time": "see *Level set-up* below",
    "BM_LevelSetUp/level:13/manual_time": "see *Level set-up* below",
    "BM_LevelSetUp/level:50/manual_time": "see *Level set-up* below",
    "BM_LevelSetUp/level:100/manual_time": "see *Level set-up* below",
    "BM_LevelSetUp/level:150/manual_time": "see *Level set-up* below",
    "BM_LevelSetUp/level:201/manual_time": "see *Level set-up* below",
    "BM_FrameGame": "see *Engine frame* below",
    "BM_FrameMenu": "see *Engine frame* below",
    "BM_FrameSynthetic": "see *Engine frame* below",
    "desktop_first_frame": "see *Desktop start-up* below",
    "desktop_sw_first_frame": "see *Desktop start-up* below",
    "headless_first_frame": "see *Desktop start-up* below",
    "desktop_idle_cpu": "see *Idle CPU* below",
    "desktop_sw_idle_cpu": "see *Idle CPU* below",
    "desktop_move_cpu": "see *CPU per move* below",
    "desktop_sw_move_cpu": "see *CPU per move* below",
    "desktop_peak_rss": "see *Peak memory* below",
    "desktop_sw_peak_rss": "see *Peak memory* below",
}
CAUSE_TEXT = {
    "IsLevelComplete": """\
`Main::IsLevelComplete` (gameplay/Main.cpp) reads the 48 tiles into a flat list once, feeds
the shared matching rules (rules/WordMatch.h, the MatchWords rows, now about half of the
time), marks solved cells with a flag instead of a search, and `Piece` assigns its sprite only
when it changes (board/Piece.cpp). Before that it cost about 1.9 µs on six spelled words.
Further: reserve `solvedCells` in `MatchWords` (about 0.1 µs).""",
    "Level set-up": """\
Not analysed on this run; profile `BM_LevelSetUp` with
`perf record build/bench/bench/wl_bench --benchmark_filter=BM_LevelSetUp/level:201`.""",
    "Engine frame": """\
The frame is cheap since components carry their kind (image, text, group, panel) from the
moment they are attached, world transforms are worked out top-down once per frame (no
trigonometry for unrotated objects), the release pass runs only in frames where something was
destroyed, and the draw list is rebuilt in place (platform/engine/Engine.cpp,
Transform.cpp). Before that the idle game frame cost about 25 µs, mostly `dynamic_cast`.""",
    "Desktop start-up": """\
The desktop front end uses SDL's software renderer by default (platform/sdl/DesktopWindow.cpp):
on a machine without a graphics processor SDL's OpenGL choice is Mesa's llvmpipe, which loads
libLLVM and compiles shaders before the first frame (about 90 ms more here);
`SDL_RENDER_DRIVER=opengl` still selects it. The music is made as it plays, on the audio
thread, and audio opens after the first frame; the font is found in the standard font folders
without parsing the whole font configuration (platform/sdl/FontLocator.cpp). What remains:
loading SDL's shared libraries (about 60 with their own), `SDL_Init` and its X round trips
(17 to 36 ms in a program that does nothing else), building the menu and rasterising its
sprites and text.""",
    "Idle CPU": """\
The desktop loop sleeps until input arrives or something is due (platform/sdl/FrameLoop.cpp,
`Engine::SecondsUntilDue`): a still game scene takes no frames at all.""",
    "CPU per move": """\
On the software renderer a glide frame repaints only the region whose draw commands changed
(`FrameRenderer::DrawChanges`, platform/sdl/FrameRenderer.cpp): for a row shift one band of the
board, for a column shift one column, then presents the window. In a profile of a burst of
moves about half the time is SDL's software blitting of that band (the background, the board's
card, the tiles and their letters, blended), a fifth the kernel (X round trips, the loop's
sleeps) and a fifth the game's own frames (draw list, hit tests).""",
    "Peak memory": """\
With the software renderer no OpenGL library is loaded; what remains is the heap (sprite and
text textures at the window's size, the engine's objects), the window's shared-memory image and
the full-size background layers (about 2 MB each at this window size). Under OpenGL on llvmpipe
libLLVM alone added about 55 MB.""",
}


def median(values):
    s = sorted(values)
    n = len(s)
    return s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2


def fmt(v):
    if v is None:
        return "—"
    a = abs(v)
    if a >= 100:
        return f"{v:.0f}"
    if a >= 10:
        return f"{v:.1f}"
    if a >= 1:
        return f"{v:.2f}"
    return f"{v:.3f}"


def micro_runs(path):
    """Per benchmark run name: its repetitions' times (in µs) and its counters."""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        r = runs.setdefault(b["run_name"], {"times": [], "counters": {}})
        r["times"].append(b["real_time"] * scale[b["time_unit"]])
        for k, v in b.items():
            if k in ("reshuffles", "moves", "frames", "found", "words", "commands", "par",
                     "constructive", "limit", "p50_ms", "p95_ms", "max_ms", "cpu_p50_ms",
                     "cpu_p95_ms", "cpu_max_ms"):
                r["counters"].setdefault(k, []).append(v)
    errors = [b["name"] for b in data["benchmarks"] if b.get("error_occurred")]
    return runs, data.get("context", {}), errors


def measured_at(context):
    """When the benchmarks ran (Google Benchmark's own stamp), else now."""
    try:
        t = datetime.datetime.fromisoformat(context["date"])
    except (KeyError, ValueError):
        t = datetime.datetime.now(datetime.timezone.utc)
    return t.astimezone(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")


def machine_lines(context):
    def sh(*cmd):
        try:
            return subprocess.run(cmd, capture_output=True, text=True).stdout.strip()
        except OSError:
            return ""

    cpu = ""
    try:
        with open("/proc/cpuinfo") as f:
            m = re.search(r"model name\s*:\s*(.*)", f.read())
            cpu = m.group(1).strip() if m else ""
    except OSError:
        pass
    mem_gb = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    load = context.get("load_avg")
    lines = [
        f"- Date: {measured_at(context)}",
        f"- Processor: {cpu or platform.processor()}, {os.cpu_count()} logical cores"
        + (f", {context['mhz_per_cpu']} MHz" if "mhz_per_cpu" in context else ""),
        f"- Memory: {mem_gb:.0f} GiB",
        f"- System: {platform.system()} {platform.release()}, {sh('sh', '-c', '. /etc/os-release && echo $PRETTY_NAME')}",
        f"- Compiler: {sh('c++', '--version').splitlines()[0] if sh('c++', '--version') else 'unknown'}; build type Release",
        "- Google Benchmark: " + (sh("dpkg-query", "-W", "-f=${Version}", "libbenchmark-dev") or "?"),
    ]
    if load:
        lines.append("- Load average when the benchmarks started: "
                     + ", ".join(f"{x:.2f}" for x in load)
                     + " (other work on the machine widens the spread between min and max)")
    return lines


def figure_rows(micro, process):
    rows = []  # (id, label, unit, median, min, max, n, budget, budget text, extra)
    for fid, label, unit, budget, btext in MICRO:
        r = micro.get(fid)
        if not r:
            rows.append((fid, label, unit, None, None, None, 0, budget, btext, "not measured"))
            continue
        t = r["times"]
        extra = []
        for k, v in r["counters"].items():
            if k == "reshuffles":
                extra.append(f"{median(v):.3f} reshuffles per deal")
            elif k == "moves":
                extra.append(f"{median(v):.1f} moves")
            elif k == "frames":
                extra.append(f"{median(v):.0f} frames")
        rows.append((fid, label, unit, median(t), min(t), max(t), len(t), budget, btext,
                     "; ".join(extra)))
    for fid, label, unit, budget, btext in PROCESS:
        f = process.get("figures", {}).get(fid)
        if not f or not f["runs"]:
            rows.append((fid, label, unit, None, None, None, 0, budget, btext, "not measured"))
            continue
        t = f["runs"]
        rows.append((fid, label, unit, median(t), min(t), max(t), len(t), budget, btext, ""))
    return rows


def solver_rows(micro):
    out = []
    for name, r in micro.items():
        if name.startswith("BM_Solve/band:"):
            band = name.split(":", 1)[1]
            first = int(re.match(r"\d+", band).group(0))
            t = r["times"]
            mv = r["counters"].get("moves", [0])
            out.append((first, band, median(t), min(t), max(t), len(t), median(mv)))
    return [row[1:] for row in sorted(out)]


def search_rows(micro):
    """Per band: mean par, the constructive solver's mean, and the 100x-budget mean."""
    bands = {}
    for name, r in micro.items():
        for prefix, keys in (("BM_Par/band:", ("par", "constructive")),
                             ("BM_ParLimit/band:", ("par", "limit"))):
            if name.startswith(prefix):
                band = name[len(prefix):].split("/", 1)[0]
                first = int(re.match(r"\d+", band).group(0))
                row = bands.setdefault(first, {"band": band})
                for k in keys:
                    v = r["counters"].get(k)
                    if v:
                        row[prefix + k] = median(v)
    return [bands[k] for k in sorted(bands)]


def search_section(micro):
    rows = search_rows(micro)
    if not rows:
        return []
    t = ["", "Par (`SolutionSearch`, par's budget of `SolutionSearch::kParSteps` search "
         "steps, 32 times a hint's `kGameSteps`) on the first 8 of those levels per band, "
         "against the constructive solver on the same boards (target: at most 0.4 × from band "
         "21-25 on), and on the first 2 against a hundred times the budget (target: within "
         "10 %):", "",
         "| Levels | Constructive | Par | Par / constructive | Par (2 levels) | 100 × budget | "
         "Par / 100 × |",
         "|---|---:|---:|---:|---:|---:|---:|"]
    for r in rows:
        c = r.get("BM_Par/band:constructive")
        p = r.get("BM_Par/band:par")
        lp = r.get("BM_ParLimit/band:par")
        lim = r.get("BM_ParLimit/band:limit")
        ratio = f"{p / c:.2f}" if p and c else "—"
        lratio = f"{lp / lim:.2f}" if lp and lim else "—"
        cell = lambda v: f"{v:.1f}" if v else "—"
        t.append(f"| {r['band']} | {cell(c)} | {cell(p)} | {ratio} | {cell(lp)} | {cell(lim)} | "
                 f"{lratio} |")
    # Runs of one iteration are named with it ("BM_X/iterations:1/repeats:1").
    named = lambda name: next((r for k, r in micro.items()
                               if k == name or k.startswith(name + "/")), None)
    hint = named("BM_HintMidLevel")
    if hint:
        c = hint["counters"]
        m = lambda k: median(c.get(k, [0]))
        t += ["", "Time to a hint: the whole search at a hint's budget from a board in the "
              "middle of a level (half the constructive solver's moves made and judged), 4 "
              f"levels per band, on one core: median {m('p50_ms'):.1f} ms, 95th percentile "
              f"{m('p95_ms'):.1f} ms (target: at most 50 ms), slowest {m('max_ms'):.1f} ms; "
              f"processor time alone: median {m('cpu_p50_ms'):.1f} ms, 95th percentile "
              f"{m('cpu_p95_ms'):.1f} ms, slowest {m('cpu_max_ms'):.1f} ms."]
    for mode, how in (("thread", "on its own thread (the desktop)"),
                      ("paced", "in paced slices between frames (the browser's way, run natively)")):
        frames = named("BM_FramesWhileParIsWorkedOut/" + mode)
        if frames:
            c = frames["counters"]
            m = lambda k: median(c.get(k, [0]))
            t += ["", f"Frames of the game scene while par is worked out {how}, levels 25, 66, "
                  f"121 and 201, {m('frames'):.0f} frames: median {m('p50_ms'):.2f} ms, 95th "
                  f"percentile {m('p95_ms'):.2f} ms, slowest {m('max_ms'):.2f} ms (target: "
                  f"under 16.7 ms); the frame thread's processor time: median "
                  f"{m('cpu_p50_ms'):.2f} ms, 95th percentile {m('cpu_p95_ms'):.2f} ms, slowest "
                  f"{m('cpu_max_ms'):.2f} ms."]
    return t


def verdict(row):
    med, budget = row[3], row[7]
    if med is None or budget is None:
        return ""
    return "within" if med < budget else "**MISSES**"


def own_sections(micro, context, errors, process, quick):
    rows = figure_rows(micro, process)
    s = {}
    s["Machine"] = "\n".join(machine_lines(context)) + "\n"

    t = ["Each figure is the median of its runs, with the fastest and the slowest run. "
         "Microbenchmarks: one run is one repetition of Google Benchmark (the mean over its "
         "iterations). Whole-process figures: one run is one launch of the executable.", "",
         "| Figure | Median | Min | Max | Unit | Runs | Budget | Verdict | Notes |",
         "|---|---:|---:|---:|---|---:|---|---|---|"]
    for row in rows:
        fid, label, unit, med, lo, hi, n, budget, btext, extra = row
        t.append(f"| {label} | {fmt(med)} | {fmt(lo)} | {fmt(hi)} | {unit} | {n} | {btext} | "
                 f"{verdict(row)} | {extra} |")
    sol = solver_rows(micro)
    if sol:
        t += ["", "The solver (`Solver::Solve`) per level band, on levels the game deals "
              "itself; no budget (a tool, not part of play):", "",
              "| Levels | Median µs | Min µs | Max µs | Runs | Mean moves |",
              "|---|---:|---:|---:|---:|---:|"]
        for band, med, lo, hi, n, mv in sol:
            t.append(f"| {band} | {fmt(med)} | {fmt(lo)} | {fmt(hi)} | {n} | {mv:.1f} |")
    t += search_section(micro)
    if errors:
        t += ["", "Benchmarks that stopped with an error: " + ", ".join(errors) + "."]
    for note in process.get("notes", []):
        t += ["", f"Note: {note}."]
    if quick:
        t += ["", "Run with `--quick`: fewer repetitions and launches than the full run."]
    s["Figures"] = "\n".join(t) + "\n"

    misses = [r for r in rows if r[3] is not None and r[7] is not None and r[3] >= r[7]]
    m = []
    if not misses:
        m.append("Every measured figure is within its budget.")
    else:
        shown = set()
        for r in misses:
            cause = CAUSES.get(r[0], "not analysed yet")
            m.append(f"- {r[1]}: {fmt(r[3])} {r[2]} against {r[8]}; {cause}.")
        for r in misses:
            for key, text in CAUSE_TEXT.items():
                if f"*{key}*" in CAUSES.get(r[0], "") and key not in shown:
                    shown.add(key)
                    m += ["", f"### {key}", "", text]
    s["Budget misses"] = "\n".join(m) + "\n"

    s["What each figure measures"] = WHAT
    s["How to reproduce"] = HOW
    return s


WHAT = """\
The budgets are targets, not test assertions. They are set against a native puzzle of the same
mechanic measured on this kind of machine: about 95 ms from exec to its window, 26 MB peak
resident memory, no CPU when idle, about 11 ms of CPU per animated move.

Microbenchmarks (`build/bench/bench/wl_bench`, sources in `bench/`) run the real game in the
headless front end, entered the way a player enters it (menu, Play), with the tutorial already
confirmed, preferences in memory, and both random sources seeded so every run deals the same
levels:
- *Level set-up*: `Main::InitializeLevel` through its public caller, the Restart button handler
  (`Main::OnRestartButtonClick`), which adds only a stored-counter increment and hiding the
  already hidden pause panel. The controller offers no other way in. It draws the words, deals
  the letters, destroys the 48 old tiles, builds 48 new ones and fills the labels. The
  interstitial counter is cleared before each set-up so that no advertisement is put up (the
  advertising service's work, not the set-up's). The frame after each set-up runs untimed; the
  "and the frame after it" rows time it too: it frees the old tiles and draws the new board.
- *Letter deal alone*: `Main::GetLevelLetters` on word sets drawn as consecutive set-ups would
  draw them. The reshuffle count comes from the letter random source's consumption (one number
  per filler letter, 47 per shuffle).
- *IsLevelComplete*: the controller's evaluation of the live board (tile looks and label colours
  included), on level 201's six words (8, 8, 8, 7, 6 and 5 letters) laid down the columns so
  that all are found, and on the game's own deal of level 201, where none is found and every
  word is tried at every start cell. The MatchWords rows run the same rules on plain arrays.
- *Shift*: press on a tile, a drag past the 24-pixel threshold, release, and every frame until
  the mover is idle again: the glide, each frame's draw list, and the evaluation in
  `finishMoveEvent`. Directions alternate so the board returns to the dealt one.
- *Headless frame*: one `Engine::Frame` and its draw list handed to the headless front end
  (which keeps no copy; the draw list is compared with the last only for a front end that
  rests while the picture is still).
- *Desktop store*: `SqlitePrefsStore` on a fresh file in the temporary folder (WAL, one
  commit per frame): the frame's writes and its end-of-frame `Flush`, for one key and for
  all five; and the same with another connection holding the write lock, where the write
  stays pending after the frame's short lock wait.
  The same with another process, stopped, holding locks of the `-wal`'s index (the `-shm`):
  its read marks, those with the checkpoint and recovery locks, or every lock; SQLite's own
  retry there takes about ten seconds, and the store cuts it at the frame's deadline.
  The launch's check of every page of a player's store (the five keys, two pages): the full
  `integrity_check` the store runs, which sees rows out of key order, next to the
  `quick_check` it replaced; about 1 to 3 µs more, once per launch.
- *Solver*: `Solver::Solve` on 32 levels per band dealt by the game (`Config::GetLevelParams`
  and the game's letter deal), taken in turn.
- *Par and hints*: `SolutionSearch::Solve` from the dealt boards of the same levels (`BM_Par`,
  `BM_ParLimit`, one run each: their figures are move counts), and from boards in the middle
  of a level (`BM_HintMidLevel`, each search timed on its own, on the clock and in processor
  time). The search counts its budget in steps, so its answers are the same on every machine;
  only the times depend on the machine. Levels whose words hold at most 8 letters are first
  searched exactly (`ExactSearch`, iterative deepening with a bound that never overestimates)
  with up to a quarter of the budget; a solution it finds is the shortest. In the game the
  search runs on a worker thread (desktop), in paced slices of `SolutionWorker::kPacedSteps`
  steps while `SolutionWorker::kPaceMicros` of the frame last (browser), or in fixed slices of
  `SolutionWorker::kSliceSteps` per frame (any scripted run). `BM_FramesWhileParIsWorkedOut`
  times every frame of the game scene from set-up until par is known, both ways.
  `wl_par_stats [levels] [budget] [first band] [last band]` prints par against the
  constructive solver for any budget.

Whole-process figures (`bench/process_figures.py`) launch the Release `wordloop` executable:
- *Exec to first frame, headless*: from just before the launch until the first line of
  standard output arrives, which the script `frames 1` / `dump` prints right after the first
  frame is presented; the preferences database already exists (a returning player).
- *Exec to first presented frame, desktop*: the desktop front end on an Xvfb display of
  1920 × 1080 (a common monitor; the game's window is then 516 × 918 pixels), from just before
  the launch until the first pixel of the window appears on the display's black screen, which
  Xvfb keeps in a file (`-fbdir`) that is polled every 0.2 ms. No hook in the game is needed.
  The "SDL software renderer" rows run the same executable with `SDL_RENDER_DRIVER=software
  SDL_FRAMEBUFFER_ACCELERATION=0`, so that SDL draws into the window without OpenGL.
- *Idle CPU*: the game scene left alone on the desktop front end (which sleeps while nothing
  changes), user + system CPU time from `/proc/PID/stat` over the idle period, as a share of
  one core.
- *CPU per animated move*: a drag made with xdotool on a tile of the top row (press, four
  15-pixel steps, release) and the glide that follows, CPU from `/proc/PID/stat` over all the
  moves of a session (its 10 ms ticks are too coarse for one move) minus the idle rate over
  the same time, divided by the number of moves, is one run.
- *Peak resident memory*: `VmHWM` of `/proc/PID/status` at the end of a desktop session that
  went from the menu into the game and made its moves; headless, `/usr/bin/time -v` of a first
  launch from the menu into the game with one move.
"""

HOW = """\
```sh
scripts/bench            # installs what is missing, builds, runs everything, writes this file
scripts/bench --quick    # fewer repetitions and launches, for a first look
```

`scripts/bench` builds in `build/bench` (Release, `-DWORDLOOP_BENCH=ON`, tests off), runs
`wl_bench` with repetitions (JSON in `build/bench/results/micro.json`), then
`bench/process_figures.py` (JSON in `build/bench/results/process.json`), then
`bench/write_report.py`. One benchmark alone:

```sh
build/bench/bench/wl_bench --benchmark_filter='BM_LevelSetUp/level:201' --benchmark_repetitions=5
```

For stable numbers run on an otherwise idle machine; the spread between min and max shows how
much other work disturbed a run.
"""


def split_sections(text):
    """The document's preamble and its '## ' sections, in order, as (title, body) pairs."""
    parts = re.split(r"(?m)^## (.+)\n", text)
    preamble = parts[0]
    sections = [(parts[i].strip(), parts[i + 1]) for i in range(1, len(parts), 2)]
    return preamble, sections


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--micro", required=True)
    ap.add_argument("--process", required=True)
    ap.add_argument("--doc", required=True)
    ap.add_argument("--quick", action="store_true")
    args = ap.parse_args()

    micro, context, errors = micro_runs(args.micro)
    with open(args.process) as f:
        process = json.load(f)
    mine = own_sections(micro, context, errors, process, args.quick)

    existing = []
    if os.path.exists(args.doc):
        with open(args.doc) as f:
            _, existing = split_sections(f.read())
    foreign = [(t, b) for t, b in existing if t not in OWN_SECTIONS]
    for title, body in FOREIGN_PLACEHOLDERS.items():
        if title not in [t for t, _ in foreign]:
            foreign.append((title, body + "\n"))

    out = ["# Performance\n",
           "What Wordloop costs a player's machine, next to the budget each figure is held "
           "to. Written by `scripts/bench`; sections other than the benchmark's own are kept "
           "when it rewrites this file.\n"]
    for title in OWN_SECTIONS:
        out.append(f"## {title}\n\n{mine[title].strip()}\n")
    for title, body in foreign:
        out.append(f"## {title}\n\n{body.strip()}\n")
    with open(args.doc, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
