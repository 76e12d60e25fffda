#!/usr/bin/env python3
"""Wordloop's desktop build side by side with the peer puzzle, Sixteen from the sgt-puzzles
package (game ID 6x8, GDK_GL=disable), in one run under one virtual display: the two
programs take turns (A B A B ...), each launch measured from outside with the same harness
(/proc for CPU time, memory and context switches, Xvfb's screen file for the first pixels,
xdotool for real X input, a window manager's close request through python3-xlib).

Writes the section "Side by side with Sixteen" of docs/performance.md (the report writer
keeps sections it does not own) and the raw runs as JSON.
"""
import argparse
import glob
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import process_figures as pf  # noqa: E402

SECTION = "Side by side with Sixteen"
PEER_NAMES = ["/usr/games/sixteen", "/usr/games/sgt-sixteen"]


def context_switches(pid):
    """Voluntary and involuntary context switches of every thread of a live process."""
    total = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                for line in f:
                    if "ctxt_switches" in line:
                        total += int(line.split()[1])
        except OSError:
            pass  # a thread that just ended
    return total


def cpu_ms(pid):
    """CPU time of every thread of a live process in ms, from the scheduler's own nanosecond
    account (/proc/PID/task/*/schedstat): /proc's user and system times come in 10 ms ticks,
    too coarse for a figure per gesture."""
    total = 0
    for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(stat) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that just ended
    return total / 1e6


def anon_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("RssAnon:"):
                return int(line.split()[1])
    return 0


def close_request(display, window_ids):
    """WM_DELETE_WINDOW, as a window manager's close button sends it."""
    from Xlib import X, display as xdisplay, protocol
    d = xdisplay.Display(display)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    for wid in window_ids:
        w = d.create_resource_object("window", int(wid))
        ev = protocol.event.ClientMessage(window=w, client_type=protocols,
                                          data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        w.send_event(ev, event_mask=0)
    d.flush()
    return d


class Program:
    """One of the two programs: how to start it, bring a level on screen and give it input."""

    def __init__(self, name, display):
        self.name = name
        self.display = display

    def windows(self, p):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)],
                           env=self.display.env, capture_output=True, text=True)
        return r.stdout.split()

    def geometry(self, win):
        out = self.display.xdotool("getwindowgeometry", "--shell", win)
        g = dict(line.split("=", 1) for line in out.split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def click(self, x, y, pause=0.03):
        self.display.xdotool("mousemove", str(x), str(y), "sleep", str(pause), "click", "1")


class Sixteen(Program):
    """Clicks on the arrows beside row 0 (right, then left: the board comes back) 0.25 s
    apart; the control clicks a tile, which moves nothing. The arrows sit in a border one
    tile wide around the grid, under a menu bar (measured from the window: 8 tiles across)."""
    GAP = 0.25
    MENU_BAR = 25
    HAS_MENU = False

    def __init__(self, exe, display):
        super().__init__("Sixteen 6×8 (GL off)", display)
        self.exe = exe

    def launch(self, work):
        env = dict(self.display.env, GDK_GL="disable")
        return subprocess.Popen([self.exe, "6x8"], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def to_level(self, p, win):
        pass  # the puzzle is up at once

    def points(self, win):
        x0, y0, w, _ = self.geometry(win)
        tile = w / 8
        row0 = y0 + self.MENU_BAR + 1.5 * tile
        left = (round(x0 + tile / 2), round(row0))
        right = (round(x0 + w - tile / 2), round(row0))
        inside = (round(x0 + 3.5 * tile), round(row0 + 3 * tile))
        return left, right, inside

    def move(self, win, i):
        left, right, _ = self.points(win)
        self.click(*(right if i % 2 == 0 else left))

    def control(self, win, i):
        self.click(*self.points(win)[2])


class Wordloop(Program):
    """Mouse drags of 60 canvas pixels on tile (2, 0), right then left, 0.4 s apart; the
    control is the same drag cut to 8 canvas pixels, which moves nothing."""
    GAP = 0.4
    HAS_MENU = True

    def __init__(self, exe, display, desktop, name="Wordloop", audio="none", volumes=None):
        super().__init__(name, display)
        self.exe = exe
        self.desktop = desktop  # process_figures.Desktop: prefs, layout and canvas mapping
        # SDL's audio driver: "none" names none there is, so the game runs without a sound
        # device whatever the machine has; "dummy" is a device that plays into nothing.
        self.audio = audio
        self.volumes = volumes  # (music, sound) stored before the launch; None: the defaults

    def launch(self, work):
        prefs = self.desktop.returning_prefs()
        if self.volumes is not None:
            with sqlite3.connect(prefs) as db:
                for key, value in zip(("music_value", "sound_value"), self.volumes):
                    db.execute("INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)",
                               (key, float(value)))
        env = dict(self.display.env, SDL_AUDIODRIVER=self.audio)
        return subprocess.Popen([self.exe, "--prefs", prefs], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def to_level(self, p, win):
        x, y = self.desktop.to_root(win, self.desktop.layout["PlayButton"])
        self.click(x, y)
        time.sleep(2.0)  # the scene load, the tutorial's removal

    def tile(self, win, dx=0):
        cx, cy = self.desktop.layout["cell00"]
        return self.desktop.to_root(win, (cx + 160 * 2 + dx, cy))

    def drag(self, win, dx):
        """One xdotool run for the whole gesture: a new X client for each step would be X
        server work that the peer's one click does not pay."""
        x, y = self.tile(win)
        x2, _ = self.tile(win, dx)
        steps = ["mousemove", str(x), str(y), "sleep", "0.03", "mousedown", "1"]
        for k in range(1, 5):
            steps += ["sleep", f"{1 / 60:.4f}", "mousemove", str(x + (x2 - x) * k // 4), str(y)]
        steps += ["sleep", f"{1 / 60:.4f}", "mouseup", "1"]
        self.display.xdotool(*steps)

    def move(self, win, i):
        self.drag(win, 60 if i % 2 == 0 else -60)

    def control(self, win, i):
        # The same input, short of the distance that arms a shift: nothing moves.
        self.drag(win, 8)


class MapWatch:
    """Tells, without a round trip, whether a top-level window was mapped since it opened."""

    def __init__(self, display):
        from Xlib import X, display as xdisplay
        self.X = X
        self.d = xdisplay.Display(display)
        self.d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.seen = False

    def mapped(self):
        while not self.seen and self.d.pending_events():
            if self.d.next_event().type == self.X.MapNotify:
                self.seen = True
        return self.seen

    def close(self):
        self.d.close()


def wait_black(fb, timeout=5):
    deadline = time.monotonic() + timeout
    while fb.anything_drawn():
        if time.monotonic() > deadline:
            raise RuntimeError("the virtual screen did not turn black again")
        time.sleep(0.02)


def session(prog, display, work, idle_seconds, gestures, bursts=True):
    """One launch: start-up, memory, the idle menu, the idle level, control and move bursts
    (unless `bursts` is off), close. Returns figures."""
    fb = display.framebuffer()
    out = {}
    try:
        wait_black(fb)
        # Map events come to one connection opened beforehand: polling with a new xdotool
        # process every few milliseconds made the X server answer its window-tree queries
        # while the program under test waited on its own round trips, slowing both.
        watch = MapWatch(display.display)
        start = time.perf_counter()
        p = prog.launch(work)
        try:
            mapped = drawn = None
            try:
                while mapped is None or drawn is None:
                    now = time.perf_counter()
                    if now - start > 10:
                        raise RuntimeError(f"{prog.name}: no window within 10 s")
                    if p.poll() is not None:
                        raise RuntimeError(f"{prog.name} exited early")
                    if drawn is None and fb.anything_drawn():
                        drawn = now
                    if mapped is None and watch.mapped():
                        mapped = now
                    time.sleep(0.0002)
            finally:
                watch.close()
            wins = []
            while not wins:
                wins = prog.windows(p)
                if time.perf_counter() - start > 10:
                    raise RuntimeError(f"{prog.name}: its window cannot be found")
                if not wins:
                    time.sleep(0.01)
            out["mapped_ms"] = (mapped - start) * 1000
            out["first_frame_ms"] = (drawn - start) * 1000
            time.sleep(max(0.0, mapped + 1.0 - time.perf_counter()))
            out["startup_cpu_ms"] = pf.cpu_seconds(p.pid) * 1000
            win = wins[-1]
            if prog.HAS_MENU:
                m0, t0 = cpu_ms(p.pid), time.monotonic()
                time.sleep(idle_seconds / 2)
                out["menu_cpu_pct"] = (cpu_ms(p.pid) - m0) / 10 / (time.monotonic() - t0)
            prog.to_level(p, win)
            time.sleep(5.0)
            out["peak_rss_mb"] = pf.peak_rss_kb(p.pid) / 1024
            out["anon_mb"] = anon_kb(p.pid) / 1024
            # The X server draws what the program hands it: its CPU is counted with the
            # program's, read around the same intervals.
            server = display.proc.pid
            c0, s0, t0 = cpu_ms(p.pid), context_switches(p.pid), time.monotonic()
            x0 = cpu_ms(server)
            time.sleep(idle_seconds)
            c1, s1, t1 = cpu_ms(p.pid), context_switches(p.pid), time.monotonic()
            x1 = cpu_ms(server)
            scale = 10 / (t1 - t0)  # to 10 s
            out["idle_cpu_ms"] = (c1 - c0) * scale
            out["idle_switches"] = (s1 - s0) * 10 / (t1 - t0)
            out["x_idle_cpu_ms"] = (x1 - x0) * scale

            def burst(gesture):
                a, xa = cpu_ms(p.pid), cpu_ms(server)
                for i in range(gestures):
                    gesture(win, i)
                    time.sleep(prog.GAP)
                time.sleep(0.5)  # the last glide
                return cpu_ms(p.pid) - a, cpu_ms(server) - xa

            if bursts:
                control, x_control = burst(prog.control)
                moves, x_moves = burst(prog.move)
                out["control_cpu_ms"] = control / gestures
                out["move_cpu_ms"] = (moves - control) / gestures
                out["x_control_cpu_ms"] = x_control / gestures
                out["x_move_cpu_ms"] = (x_moves - x_control) / gestures
                out["total_control_cpu_ms"] = (control + x_control) / gestures
                out["total_move_cpu_ms"] = (moves + x_moves - control - x_control) / gestures

            asked = time.perf_counter()
            conn = close_request(display.display, prog.windows(p))
            p.wait(10)
            out["close_ms"] = (time.perf_counter() - asked) * 1000
            conn.close()
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
    finally:
        fb.close()
    return out


# Wordloop's launches: without a sound device, with one and nothing audible, with one and the
# music playing (the last two only sit idle and close).
VARIANTS = [("ours", {}), ("ours_sound", {"audio": "dummy", "volumes": (0.0, 0.0)}),
            ("ours_music", {"audio": "dummy"})]

FIGURES = [
    # (key, label, unit, goal ratio / "zero" / ("under", limit) / None, goal text, our run)
    ("mapped_ms", "exec → window mapped", "ms", None, "—", "ours"),
    ("first_frame_ms", "exec → first complete frame", "ms", 0.5, "≤ 0.5 ×", "ours"),
    ("startup_cpu_ms", "CPU from exec to 1 s after mapping", "ms", 1.0, "≤ 1 ×", "ours"),
    ("peak_rss_mb", "peak RSS, level shown, 5 s idle", "MB", None, "—", "ours"),
    ("anon_mb", "anonymous resident memory then", "MB", 1.0, "≤ 1 ×", "ours"),
    ("menu_cpu_pct", "idle menu with its swinging title, share of one core", "%", ("under", 1.0),
     "≤ 1 %", "ours"),
    ("idle_cpu_ms", "idle level, CPU in 10 s", "ms", "zero", "0, like the peer", "ours"),
    ("idle_switches", "idle level, context switches in 10 s", "", "zero", "0, like the peer",
     "ours"),
    ("x_idle_cpu_ms", "idle level, X server CPU in 10 s", "ms", None, "—", "ours"),
    ("idle_cpu_ms", "idle level with a sound device, music and sound at 0, CPU in 10 s", "ms",
     "zero", "0", "ours_sound"),
    ("idle_switches", "idle level with a sound device, music and sound at 0, context switches "
     "in 10 s", "", "zero", "0", "ours_sound"),
    ("idle_cpu_ms", "idle level with a sound device, music playing, CPU in 10 s", "ms",
     ("under", 50.0), "< 50 ms (0.5 % of a core)", "ours_music"),
    ("move_cpu_ms", "CPU per animated move, program (burst minus control)", "ms", None, "—",
     "ours"),
    ("x_move_cpu_ms", "X server CPU per animated move", "ms", None, "—", "ours"),
    ("total_move_cpu_ms", "CPU per animated move, program + X server", "ms", 0.5, "≤ 0.5 ×",
     "ours"),
    ("total_control_cpu_ms", "CPU per gesture that moves nothing, program + X server", "ms", 1.0,
     "≤ 1 ×", "ours"),
    ("close_ms", "close request → process exit, no sound device", "ms", 1.5, "≤ 1.5 ×", "ours"),
    ("close_ms", "close request → process exit, with a sound device", "ms", 1.5, "≤ 1.5 ×",
     "ours_sound"),
]


def cell(values, unit):
    if not values:
        return "—"
    digits = 0 if unit == "" else (2 if max(abs(v) for v in values) < 10 else 1)
    f = f"{{:.{digits}f}}"
    return f"{f.format(pf.median(values))} ({f.format(min(values))}–{f.format(max(values))})"


def table(results, runs, idle_seconds, gestures):
    peer = results["peer"]
    lines = [f"## {SECTION}", "",
             f"One run of `bench/peer_figures.py`: {runs} launches of each program, taken in "
             f"turn under one Xvfb display; median (min–max). Idle figures are scaled to "
             f"10 s (measured over {idle_seconds:g} s); bursts of {gestures} gestures. "
             f"The peer is Sixteen of the sgt-puzzles package, game ID 6x8, GDK_GL=disable. "
             f"CPU is the scheduler's account of every thread of the process "
             f"(/proc/PID/task/*/schedstat), and the X server's (Xvfb, which draws for both) "
             f"over the same intervals; context switches are summed over the threads. "
             f"Wordloop runs with SDL_AUDIODRIVER=none (no sound device) unless a row says "
             f"otherwise (SDL_AUDIODRIVER=dummy).", "",
             "| figure | Sixteen 6×8 (GL off) | Wordloop | ratio | goal | met |",
             "|---|---|---|---|---|---|"]
    for key, label, unit, goal, goal_text, source in FIGURES:
        # A ratio goal is against the peer's figure, whichever of our variants it is for.
        a = [r[key] for r in peer if key in r] if source == "ours" or isinstance(goal, float) \
            else []
        b = [r[key] for r in results.get(source, []) if key in r]
        ratio = "—"
        met = "—"
        mb = pf.median(b) if b else None
        if isinstance(goal, tuple) and b:
            met = "yes" if mb < goal[1] else "no"
        elif goal == "zero" and b:
            met = "yes" if mb <= 0 else "no"
        if a and b:
            ma = pf.median(a)
            if ma > 0:
                ratio = f"{mb / ma:.2f}"
            if isinstance(goal, float) and ma > 0:
                met = "yes" if mb / ma <= goal else "no"
        lines.append(f"| {label}{(' (' + unit + ')') if unit else ''} | {cell(a, unit)} | "
                     f"{cell(b, unit)} | {ratio} | {goal_text} | {met} |")
    return "\n".join(lines) + "\n"


def write_section(doc, text):
    body = open(doc).read() if os.path.exists(doc) else ""
    pattern = re.compile(rf"^## {re.escape(SECTION)}\n.*?(?=^## |\Z)", re.S | re.M)
    if pattern.search(body):
        body = pattern.sub(text + "\n", body)
    else:
        body = body.rstrip("\n") + "\n\n" + text
    with open(doc, "w") as f:
        f.write(body)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--exe", required=True, help="the wordloop executable")
    ap.add_argument("--layout-probe", required=True, help="bench's wl_layout_probe")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--idle-seconds", type=float, default=10.0)
    ap.add_argument("--gestures", type=int, default=10)
    ap.add_argument("--out", required=True, help="raw runs as JSON")
    ap.add_argument("--doc", default="docs/performance.md")
    args = ap.parse_args()

    peer_exe = next((p for p in PEER_NAMES if os.path.exists(p)), None)
    if peer_exe is None:
        print("peer_figures: Sixteen is not installed (sgt-puzzles): skipped", file=sys.stderr)
        return 0
    work = tempfile.mkdtemp(prefix="wordloop-peer-")
    layout = json.loads(subprocess.run([args.layout_probe], capture_output=True, text=True,
                                       check=True).stdout)
    headless = pf.Headless(args.exe, work)
    desktop = pf.Desktop(args.exe, work, headless, layout)
    display = desktop.display
    results = {"peer": []}
    try:
        programs = [("peer", Sixteen(peer_exe, display))]
        for key, options in VARIANTS:
            results[key] = []
            programs.append((key, Wordloop(args.exe, display, desktop, name=key, **options)))
        for run in range(args.runs):
            for key, prog in programs:
                results[key].append(session(prog, display, work, args.idle_seconds,
                                            args.gestures, bursts=key in ("peer", "ours")))
                print(f"run {run + 1} {prog.name}: {results[key][-1]}", file=sys.stderr)
    finally:
        desktop.close()
        shutil.rmtree(work, ignore_errors=True)
    with open(args.out, "w") as f:
        json.dump(results, f, indent=1)
    write_section(args.doc, table(results, args.runs, args.idle_seconds, args.gestures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
