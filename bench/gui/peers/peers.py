#!/usr/bin/python3
"""Drive FeatherPad and KWrite on an Xvfb display and time a paste and a
replace-all on large texts. Started by measure_peers.sh, which says how the
times are taken; run it directly as

  peers.py --texts DIR --out DIR [--runs 3] [--editors featherpad,kwrite]
           [--corpora keywords,lines10,lines100] [--timeout 120]

It needs python3-xlib, xdotool, xclip, Xvfb and, for the pictures, ImageMagick.
"""
import argparse
import glob
import json
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

INTERVAL = 0.020   # the probe: one ping and one CPU sample every 20 ms
IDLE = 0.300       # quiet this long after the last busy sample: the step is over
BUSY_NS = 2_000_000  # a sample is busy when it took more than 2 ms of CPU
TRACE = None       # a list to log, per probe: time, CPU ms, editor's CPU ms so far, answered

EDITORS = {
    # new_doc: key that opens an empty document when the editor starts on
    # something else; replace: key that opens the replace fields with the
    # cursor in "find"; Tab goes to "replace with"; replace_all: the button.
    "featherpad": dict(cmd=["featherpad", "--standalone"], new_doc=None,
                       replace="ctrl+r", replace_all="F10"),
    "kwrite": dict(cmd=["kwrite"], new_doc="ctrl+n",
                   replace="ctrl+r", replace_all="alt+a"),
}
CORPORA = {
    "keywords": ("关键词", "keyword"),
    "lines10": ("Nalvic", "NALVIC"),
    "lines100": ("Nalvic", "NALVIC"),
}


def cpu_ns(pid):
    """CPU time of all live threads of pid, in nanoseconds."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


def load():
    """The machine's one-minute load average: what else wanted the CPUs."""
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


class Screen:
    """One Xvfb display and the X connection that pings and presses keys."""

    def __init__(self, number):
        self.name = f":{number}"
        if os.path.exists(f"/tmp/.X{number}-lock"):
            sys.exit(f"display {self.name} is in use; pick another with --display")
        self.server = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            try:
                self.d = display.Display(self.name)
                break
            except Exception:
                time.sleep(0.1)
        else:
            sys.exit("Xvfb did not start")
        self.root = self.d.screen().root
        # The answer to _NET_WM_PING comes back to the root window.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.ping_atom = self.d.intern_atom("_NET_WM_PING")
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")
        self.clipboard = self.d.intern_atom("CLIPBOARD")
        self.serial = 1000
        self.map_characters("".join(f + r for f, r in CORPORA.values()))

    def map_characters(self, text):
        """Give each character of `text` missing from the keymap a spare key
        before any editor starts. Left to itself, xdotool maps such a
        character for the moment of its key press and takes it back at once,
        and a Qt program that reads the key after that gets nothing."""
        first = self.d.display.info.min_keycode
        count = self.d.display.info.max_keycode - first + 1
        table = self.d.get_keyboard_mapping(first, count)
        spare = [first + i for i, syms in enumerate(table) if not any(syms)]
        for ch in sorted(set(text)):
            keysym = XK.string_to_keysym(ch) if ch.isascii() else 0x01000000 | ord(ch)
            if ch.isascii() or self.d.keysym_to_keycode(keysym):
                continue
            code = spare.pop()
            self.d.change_keyboard_mapping(code, [(keysym, keysym)])
        self.d.sync()

    def close(self):
        self.d.close()
        self.server.terminate()
        self.server.wait()

    def find_window(self, pid, timeout=60):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            best = None
            for w in self.root.query_tree().children:
                try:
                    prop = w.get_full_property(self.pid_atom, X.AnyPropertyType)
                    if not prop or prop.value[0] != pid:
                        continue
                    if w.get_attributes().map_state != X.IsViewable:
                        continue
                    if self.ping_atom not in (w.get_wm_protocols() or []):
                        continue
                    g = w.get_geometry()
                    if best is None or g.width * g.height > best[1]:
                        best = (w, g.width * g.height, g)
                except Exception:
                    continue
            if best:
                return best[0], best[2]
            time.sleep(0.1)
        return None, None

    def ping(self, window):
        self.serial += 1
        ev = protocol.event.ClientMessage(
            window=window, client_type=self.protocols,
            data=(32, [self.ping_atom, self.serial, window.id, 0, 0]))
        window.send_event(ev, event_mask=0)
        self.d.flush()
        return self.serial

    def pongs(self, wait):
        """Serials of the pings answered, waiting at most `wait` seconds."""
        got = []
        end = time.monotonic() + wait
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if (e.type == X.ClientMessage and e.client_type == self.protocols
                        and e.data[1][0] == self.ping_atom):
                    got.append(e.data[1][1])
            left = end - time.monotonic()
            if left <= 0:
                return got
            select.select([self.d.fileno()], [], [], left)

    def key(self, combo):
        """Press and release a combination such as ctrl+v through XTEST."""
        names = {"ctrl": "Control_L", "alt": "Alt_L", "shift": "Shift_L"}
        codes = [self.d.keysym_to_keycode(XK.string_to_keysym(names.get(k, k)))
                 for k in combo.split("+")]
        for c in codes:
            xtest.fake_input(self.d, X.KeyPress, c)
        for c in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, c)
        self.d.flush()

    def pointer(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.flush()

    def clipboard_owned(self):
        return self.d.get_selection_owner(self.clipboard) != X.NONE


def watch(screen, window, pids, start=None, timeout=120.0, idle=IDLE):
    """Probe every 20 ms until the editor has been quiet for `idle` seconds.

    Each probe sends a _NET_WM_PING when none is pending (Qt answers it from
    its event loop, so a pending ping means the window does not answer) and
    samples the CPU time of the editor and of the X server. The step ends at
    the first ping answered after the last busy sample. Returns (seconds from
    `start`, longest ping wait, CPU seconds of pids[0]); seconds is None after
    `timeout`."""
    prev = sum(cpu_ns(p) for p in pids)
    own = cpu_ns(pids[0])
    t0 = time.monotonic()
    if start is not None:
        start()
    last_busy = sampled = t0
    pending = None          # (serial, sent at)
    answers = []            # times at which pings were answered
    longest = 0.0
    next_probe = t0
    while True:
        if pending is None:
            pending = (screen.ping(window), time.monotonic())
        next_probe = max(next_probe + INTERVAL, time.monotonic())
        got = screen.pongs(next_probe - time.monotonic())
        now = time.monotonic()
        if pending and pending[0] in got:
            longest = max(longest, now - pending[1])
            answers.append(now)
            pending = None
        cur = sum(cpu_ns(p) for p in pids)
        if cur - prev > BUSY_NS * (now - sampled) / INTERVAL:
            last_busy = now
        if TRACE is not None:
            TRACE.append((round(now - t0, 3), round((cur - prev) / 1e6, 1),
                          round((cpu_ns(pids[0]) - own) / 1e6), pending is None))
        prev, sampled = cur, now
        if pending is not None:
            longest = max(longest, now - pending[1])
        if now - last_busy >= idle:
            after = [a for a in answers if a >= last_busy]
            if after:
                return after[0] - t0, longest, (cpu_ns(pids[0]) - own) / 1e9
        if now - t0 > timeout:
            return None, longest, (cpu_ns(pids[0]) - own) / 1e9


def step(screen, window, pids, combo, timeout):
    """Time one key press to the editor answering again with the work done."""
    return watch(screen, window, pids, start=lambda: screen.key(combo), timeout=timeout)


def shot(screen, path):
    if shutil.which("import"):
        subprocess.run(["import", "-display", screen.name, "-window", "root", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def xdotool(screen, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=screen.name),
                   check=True)


def type_text(screen, window, pids, text):
    """Type into the focused field a character at a time, each once the
    editor is quiet again (the fields may search as they are typed into)."""
    for ch in text:
        xdotool(screen, "type", ch)
        watch(screen, window, pids, timeout=60, idle=0.2)


def one_run(screen, editor, corpus, path, run, out, timeout, skip_replace):
    conf = EDITORS[editor]
    home = tempfile.mkdtemp(prefix=f"peers_{editor}_")
    os.makedirs(os.path.join(home, "run"), mode=0o700)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("KDE_", "XDG_", "QT_", "SUDO_"))}
    env.update(DISPLAY=screen.name, HOME=home, QT_QPA_PLATFORM="xcb",
               XDG_RUNTIME_DIR=os.path.join(home, "run"),
               XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"))
    log = open(os.path.join(out, f"{editor}_{corpus}_{run}.log"), "w")
    proc = subprocess.Popen(conf["cmd"], env=env, stdout=log, stderr=log,
                            start_new_session=True, cwd=home)
    clip = None
    result = {"editor": editor, "corpus": corpus, "run": run, "load": load()}
    try:
        window, geo = screen.find_window(proc.pid)
        if window is None:
            result["error"] = "no window"
            return result
        pids = [proc.pid, screen.server.pid]
        watch(screen, window, pids, timeout=60, idle=1.0)
        # No window manager: the keyboard focus follows the pointer.
        screen.pointer(geo.x + geo.width // 2, geo.y + geo.height // 2)
        if conf["new_doc"]:
            screen.key(conf["new_doc"])
        watch(screen, window, pids, timeout=60, idle=1.0)
        result["rss_start_mb"] = rss_mb(proc.pid)

        clip = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i", path],
                                env=dict(os.environ, DISPLAY=screen.name),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.monotonic() + 60
        while not screen.clipboard_owned() and time.monotonic() < end:
            time.sleep(0.05)
        watch(screen, window, pids, timeout=60, idle=0.5)

        seconds, longest, cpu = step(screen, window, pids, "ctrl+v", timeout)
        result.update(paste_s=seconds, paste_stall_s=longest, paste_cpu_s=cpu,
                      paste_rss_mb=rss_mb(proc.pid))
        if run == 1:
            shot(screen, os.path.join(out, f"{editor}_{corpus}_paste.png"))
        if seconds is None or skip_replace:
            return result

        find, repl = CORPORA[corpus]
        screen.key(conf["replace"])
        watch(screen, window, pids, timeout=60, idle=0.5)
        type_text(screen, window, pids, find)
        screen.key("Tab")
        type_text(screen, window, pids, repl)
        watch(screen, window, pids, timeout=60, idle=1.0)

        seconds, longest, cpu = step(screen, window, pids, conf["replace_all"], timeout)
        result.update(replace_s=seconds, replace_stall_s=longest, replace_cpu_s=cpu,
                      replace_rss_mb=rss_mb(proc.pid))
        if run == 1:
            shot(screen, os.path.join(out, f"{editor}_{corpus}_replace.png"))
        return result
    finally:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()
        if clip:
            clip.kill()
            clip.wait()
        log.close()
        shutil.rmtree(home, ignore_errors=True)
        time.sleep(0.5)


def fmt(values, unit="s", digits=2):
    if not values:
        return "-"
    med = statistics.median(values)
    if len(values) == 1:
        return f"{med:.{digits}f} {unit}"
    return f"{med:.{digits}f} {unit} ({min(values):.{digits}f}–{max(values):.{digits}f})"


def table(results, timeout):
    lines = ["| editor | text | step | time, median (min–max) | editor CPU | longest unanswered"
             " | RSS after, MB | runs |",
             "| --- | --- | --- | --- | --- | --- | --- | --- |"]
    for editor in EDITORS:
        for corpus in CORPORA:
            rows = [r for r in results if r["editor"] == editor and r["corpus"] == corpus]
            for name, label in (("paste", "paste"), ("replace", "replace all")):
                done = [r for r in rows if f"{name}_s" in r]
                if not done:
                    continue
                ok = [r for r in done if r[f"{name}_s"] is not None]
                if len(ok) < len(done):
                    lines.append(f"| {editor} | {corpus} | {label} | > {timeout:.0f} s | "
                                 f"{fmt([r[f'{name}_cpu_s'] for r in done if r[f'{name}_s'] is None])}"
                                 f" at the stop | - | - | {len(done)} |")
                    continue
                pick = lambda key: [r[f"{name}_{key}"] for r in ok]
                lines.append(f"| {editor} | {corpus} | {label} | {fmt(pick('s'))} | "
                             f"{fmt(pick('cpu_s'))} | {fmt(pick('stall_s'))} | "
                             f"{fmt(pick('rss_mb'), 'MB', 0)} | {len(ok)} |")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--texts", default="/tmp/peers_texts")
    ap.add_argument("--out", default="/tmp/peers_results")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--editors", default=",".join(EDITORS))
    ap.add_argument("--corpora", default=",".join(CORPORA))
    ap.add_argument("--timeout", type=float, default=120.0)
    ap.add_argument("--display", type=int, default=95)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    results = []
    jsonl = open(os.path.join(args.out, "results.jsonl"), "a")
    for n, editor in enumerate(args.editors.split(",")):
        # Each editor on its own display.
        screen = Screen(args.display + n)
        try:
            for corpus in args.corpora.split(","):
                path = os.path.join(args.texts, corpus + ".txt")
                too_slow = set()
                for run in range(1, args.runs + 1):
                    r = one_run(screen, editor, corpus, path, run, args.out, args.timeout,
                                skip_replace="replace" in too_slow)
                    results.append(r)
                    jsonl.write(json.dumps(r, ensure_ascii=False) + "\n")
                    jsonl.flush()
                    print(json.dumps(r, ensure_ascii=False), flush=True)
                    # A step over the limit is not tried again on this text.
                    if r.get("paste_s", 0) is None:
                        break
                    if "replace_s" in r and r["replace_s"] is None:
                        too_slow.add("replace")
        finally:
            screen.close()
    print()
    print(table(results, args.timeout))
    loads = [r["load"] for r in results]
    print(f"\nload average at the start of the runs: {min(loads):.1f}–{max(loads):.1f}"
          f" on {os.cpu_count()} CPUs")


if __name__ == "__main__":
    main()
