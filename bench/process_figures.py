#!/usr/bin/env python3
"""Whole-process figures of the `wordloop` executable, measured from outside with public
tools: the clock around exec, /proc/PID/stat for CPU time, /proc/PID/status and
/usr/bin/time -v for peak resident memory, Xvfb and xdotool for the desktop front end.

Writes one JSON object: {"figures": {name: {"runs": [...], "unit": ...}}, "notes": [...]}.
"""
import argparse
import json
import mmap
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")
SCREEN = (1080, 1920)  # the headless screen; the canvas in pixels


class Skip(Exception):
    """A figure that cannot be taken on this machine or with this build."""


def cpu_seconds(pid):
    """User plus system CPU time of a live process, from /proc/PID/stat."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def peak_rss_kb(pid):
    """Peak resident set size so far (VmHWM), from /proc/PID/status."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM in /proc status")


def write(path, text):
    with open(path, "w") as f:
        f.write(text)
    return path


class Headless:
    def __init__(self, exe, work):
        self.exe = exe
        self.work = work

    def run_script(self, name, script, prefs):
        path = write(os.path.join(self.work, name), script)
        return [self.exe, "--headless", "--prefs", prefs, "--script", path]

    def first_frame_ms(self):
        """Exec to the first frame's dump on standard output: the menu built, one frame run
        and presented, its state printed. The player's preferences exist (a returning player)."""
        prefs = os.path.join(self.work, "headless-start.sqlite3")
        cmd = self.run_script("first-frame.txt", "frames 1\ndump\nquit\n", prefs)
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        start = time.perf_counter()
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = p.stdout.readline()
        elapsed = time.perf_counter() - start
        p.stdout.read()
        if p.wait() != 0 or not line.startswith(b"{"):
            raise RuntimeError("headless start-up run failed")
        return elapsed * 1000.0

    def peak_rss_mb(self):
        """A first launch from the menu into the game and one move, under /usr/bin/time -v."""
        prefs = os.path.join(self.work, f"headless-rss-{time.monotonic_ns()}.sqlite3")
        script = ("frames 2\ntap PlayButton\nframes 30\ntap GotItButton\nwait 0.5\n"
                  "drag 0 0 left\nwait 1\nquit\n")
        cmd = ["/usr/bin/time", "-v"] + self.run_script("rss.txt", script, prefs)
        r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            raise RuntimeError("headless run into the game failed:\n" + r.stderr[-2000:])
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", r.stderr)
        return int(m.group(1)) / 1024.0


class VirtualDisplay:
    """An Xvfb server of our own on a free display number, its screen black at start and kept
    in a file (-fbdir) so the moment a window first shows pixels can be seen from outside."""

    def __init__(self, width, height, work):
        if not shutil.which("Xvfb") or not shutil.which("xdotool"):
            raise Skip("Xvfb or xdotool is not installed")
        for n in range(90, 130):
            if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
                self.display = f":{n}"
                break
        else:
            raise Skip("no free X display number")
        self.fbdir = os.path.join(work, "fb")
        os.makedirs(self.fbdir, exist_ok=True)
        self.proc = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
             "-br", "-noreset", "-fbdir", self.fbdir],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists(f"/tmp/.X11-unix/X{self.display[1:]}"):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                self.close()
                raise Skip("Xvfb did not start")
            time.sleep(0.05)
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              check=True).stdout

    def framebuffer(self):
        return Framebuffer(os.path.join(self.fbdir, "Xvfb_screen0"))

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class Framebuffer:
    """Xvfb's screen as the XWD file it keeps up to date, read through a shared mapping."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.map = mmap.mmap(self.file.fileno(), 0, access=mmap.ACCESS_READ)
        h = struct.unpack(">25I", self.map[:100])
        header_size, ncolors = h[0], h[19]
        self.width, self.height, self.bytes_per_line = h[4], h[5], h[12]
        if h[11] != 32:
            raise Skip("the virtual screen is not 32 bits per pixel")
        self.offset = header_size + ncolors * 12
        # A grid of sample points over the whole screen: the window lands somewhere on it.
        self.samples = [self.offset + y * self.bytes_per_line + x * 4
                        for y in range(self.height // 32, self.height, self.height // 16)
                        for x in range(self.width // 32, self.width, self.width // 16)]

    def anything_drawn(self):
        m = self.map
        return any(m[o] | m[o + 1] | m[o + 2] for o in self.samples)

    def close(self):
        self.map.close()
        self.file.close()


class Desktop:
    """The SDL2 front end in a window on a virtual display, driven with xdotool."""

    # A common desktop monitor; the window takes 85 % of its height (516 x 918 pixels).
    SCREEN_SIZE = (1920, 1080)

    def __init__(self, exe, work, headless, layout, env=None):
        self.exe = exe
        self.work = work
        self.headless = headless
        self.layout = layout
        self.extra_env = env or {}
        self.display = VirtualDisplay(*self.SCREEN_SIZE, work)

    def close(self):
        self.display.close()

    def launch(self, prefs):
        env = dict(self.display.env, **self.extra_env)
        return subprocess.Popen([self.exe, "--prefs", prefs], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def window(self, p, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if p.poll() is not None:
                err = p.stderr.read().decode(errors="replace")
                if "not built" in err:
                    raise Skip("the executable was built without the desktop front end")
                raise RuntimeError("the desktop front end exited early: " + err[-500:])
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)],
                               env=self.display.env, capture_output=True, text=True)
            ids = r.stdout.split()
            if ids:
                return ids[-1]
            time.sleep(0.02)
        raise RuntimeError("the desktop window did not appear")

    def geometry(self, win):
        out = self.display.xdotool("getwindowgeometry", "--shell", win)
        g = dict(line.split("=", 1) for line in out.split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def to_root(self, win, screen_px):
        """A point in headless screen pixels (the canvas, y up) to root-window pixels, by the
        game's letterbox rule: uniform scale, centred in the window."""
        x0, y0, w, h = self.geometry(win)
        scale = min(w / SCREEN[0], h / SCREEN[1])
        ox = (w - SCREEN[0] * scale) / 2
        oy = (h - SCREEN[1] * scale) / 2
        cx, cy = screen_px
        return round(x0 + ox + cx * scale), round(y0 + oy + (SCREEN[1] - cy) * scale)

    def click(self, win, screen_px):
        x, y = self.to_root(win, screen_px)
        self.display.xdotool("mousemove", str(x), str(y))
        time.sleep(0.05)
        self.display.xdotool("mousedown", "1")
        time.sleep(0.05)
        self.display.xdotool("mouseup", "1")

    def returning_prefs(self):
        """Preferences of a player who has confirmed the tutorial, made by a headless run."""
        prefs = os.path.join(self.work, f"desktop-{time.monotonic_ns()}.sqlite3")
        script = "frames 2\ntap PlayButton\nframes 30\ntap GotItButton\nwait 0.5\nquit\n"
        cmd = self.headless.run_script("prefs.txt", script, prefs)
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return prefs

    def stop(self, p):
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()

    def first_frame_ms(self):
        """Exec to the first presented frame: from just before the launch until the first
        pixel of the window shows on the (black) virtual screen."""
        prefs = self.returning_prefs()
        fb = self.display.framebuffer()
        try:
            if fb.anything_drawn():
                raise RuntimeError("the virtual screen is not black before the launch")
            start = time.perf_counter()
            p = self.launch(prefs)
            try:
                while not fb.anything_drawn():
                    if p.poll() is not None:
                        self.window(p)  # reports why it ended
                    if time.perf_counter() - start > 10:
                        raise RuntimeError("nothing was drawn within 10 s")
                    time.sleep(0.0002)
                elapsed = time.perf_counter() - start
            finally:
                self.stop(p)
        finally:
            fb.close()
        time.sleep(0.2)  # the window gone, the screen black again
        return elapsed * 1000.0

    def session(self, idle_seconds, moves):
        """One desktop session of a returning player: menu, Play, the game scene left idle for
        `idle_seconds`, then `moves` shifts of the top row, alternately right and left.
        Returns (idle CPU in % of one core, CPU ms per move, peak RSS in MB)."""
        prefs = self.returning_prefs()
        p = self.launch(prefs)
        try:
            win = self.window(p)
            time.sleep(1.0)
            self.click(win, self.layout["PlayButton"])
            time.sleep(2.0)  # the scene load, the first advertisement's readiness
            c0, t0 = cpu_seconds(p.pid), time.monotonic()
            time.sleep(idle_seconds)
            c1, t1 = cpu_seconds(p.pid), time.monotonic()
            idle_rate = (c1 - c0) / (t1 - t0)

            cx, cy = self.layout["cell00"]
            tile = (cx + 160 * 2, cy)  # cell (2, 0)
            # The moves of the session together: CPU time comes in 10 ms ticks, too coarse
            # for one move on its own.
            m0, s0 = cpu_seconds(p.pid), time.monotonic()
            for i in range(moves):
                dx = 60 if i % 2 == 0 else -60
                x, y = self.to_root(win, tile)
                x2, _ = self.to_root(win, (tile[0] + dx, tile[1]))
                self.display.xdotool("mousemove", str(x), str(y))
                time.sleep(0.3)
                self.display.xdotool("mousedown", "1")
                for k in range(1, 5):
                    time.sleep(1 / 60)
                    self.display.xdotool("mousemove", str(x + (x2 - x) * k // 4), str(y))
                time.sleep(1 / 60)
                self.display.xdotool("mouseup", "1")
                time.sleep(0.6)  # the glide: 15 frames, 0.25 s at 60 frames per second
            m1, s1 = cpu_seconds(p.pid), time.monotonic()
            per_move = ((m1 - m0) - idle_rate * (s1 - s0)) * 1000.0 / max(1, moves)
            rss = peak_rss_kb(p.pid) / 1024.0
        finally:
            self.stop(p)
        return idle_rate * 100.0, per_move, rss


def median(values):
    s = sorted(values)
    n = len(s)
    return s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--exe", required=True, help="the wordloop executable")
    ap.add_argument("--layout-probe", required=True, help="bench's wl_layout_probe")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--idle-seconds", type=float, default=10.0)
    ap.add_argument("--moves", type=int, default=10)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    figures = {}
    notes = []
    work = tempfile.mkdtemp(prefix="wordloop-bench-")
    headless = Headless(args.exe, work)

    def take(names, units, fn, runs):
        """Runs `fn` `runs` times; each call gives one value per name (a tuple when several)."""
        try:
            values = [fn() for _ in range(runs)]
        except Skip as e:
            notes.append(f"{', '.join(names)}: not measured: {e}")
            return
        except (RuntimeError, OSError, subprocess.SubprocessError) as e:
            notes.append(f"{', '.join(names)}: the measurement failed: {e}")
            return
        for i, (name, unit) in enumerate(zip(names, units)):
            runs_of = [v[i] if isinstance(v, tuple) else v for v in values]
            figures[name] = {"unit": unit, "runs": runs_of}

    take(["headless_first_frame"], ["ms"], headless.first_frame_ms, args.runs)
    take(["headless_peak_rss"], ["MB"], headless.peak_rss_mb, args.runs)

    layout = json.loads(subprocess.run([args.layout_probe], capture_output=True, text=True,
                                       check=True).stdout)
    # The front end as built (SDL picks its renderer: OpenGL, here Mesa's software one), then
    # SDL's own software renderer drawing straight into the window, without OpenGL at all.
    variants = [("desktop", {}),
                ("desktop_sw", {"SDL_RENDER_DRIVER": "software",
                                "SDL_FRAMEBUFFER_ACCELERATION": "0"})]
    for prefix, env in variants:
        try:
            desktop = Desktop(args.exe, work, headless, layout, env)
        except Skip as e:
            notes.append(f"{prefix} figures: not measured: {e}")
            continue
        try:
            take([f"{prefix}_first_frame"], ["ms"], desktop.first_frame_ms, args.runs)
            take([f"{prefix}_idle_cpu", f"{prefix}_move_cpu", f"{prefix}_peak_rss"],
                 ["%", "ms", "MB"], lambda: desktop.session(args.idle_seconds, args.moves),
                 max(3, args.runs // 2))
        finally:
            desktop.close()

    shutil.rmtree(work, ignore_errors=True)
    with open(args.out, "w") as f:
        json.dump({"figures": figures, "notes": notes}, f, indent=1)
    for n in notes:
        print(n, file=sys.stderr)


if __name__ == "__main__":
    main()
