#!/usr/bin/env python3
"""hostile_test.py GROUP [--game G] [--trace T] [--build B] [--project P]: what a hostile user or a broken
machine does to the game and its tools, one row of the table a case.

Each row starts one process (the game, the installed command or tarvolo-trace) in conditions that once
broke it, within its own timeout, and checks what a player expects: the game plays on, Escape quits, and
nothing written is silently wrong. A group is one ctest registration: `start-up` (headless, memory that
runs out included), `signals` (headless: each signal that ends the game, and the recording it leaves), `input`
(under with-xvfb.sh, driven by xdotool and XTest), `recording` (under with-xvfb.sh: where the game is
told to record, and a wall clock set while it does), `snap` (and a recording's header) and `viewer`
(tarvolo-trace --show under with-xvfb.sh: its keys, and recordings, pipes or a goal's pause that once kept
it from answering). A row's function may return a note, such as why it was skipped or what it measured.
A new case is a function and its row in ROWS.
"""
import argparse
import ctypes
import json
import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import script_commands  # noqa: E402
from screens import differing_pixels, press_escape, window_ids  # noqa: E402


class RowFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise RowFailed(message)


def wait_for(condition, seconds, step=0.05):
    """True once condition() holds, False if it does not within `seconds`."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(step)
    return condition()


class Row:
    """What a row's function is handed: the programs under test, a scratch directory, and its processes,
    every one of which is killed when the row ends."""

    def __init__(self, options, scratch):
        self.options = options
        self.scratch = scratch
        self.processes = []

    def start(self, command, **kwargs):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        env.update(kwargs.pop("env", {}))
        process = subprocess.Popen(command, env=env, **kwargs)
        self.processes.append(process)
        return process

    def game_directory(self):
        """A directory holding the game's data/, the game's working directory in a row."""
        directory = self.scratch / "play"
        if not directory.exists():
            directory.mkdir()
            (directory / "data").symlink_to(Path(self.options.project) / "data")
        return directory

    def installed_command(self):
        """The installed tree, as a package lays it out below /usr; the path of its command."""
        root = self.scratch / "root"
        subprocess.run(["cmake", "--install", self.options.build, "--prefix", "/usr"],
                       env=dict(os.environ, DESTDIR=str(root)), check=True, stdout=subprocess.DEVNULL)
        return root / "usr/games/tarvolo"

    def end(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()


def still_runs(process, seconds):
    """True when `process` has not ended `seconds` from now."""
    return not wait_for(lambda: process.poll() is not None, seconds)


def stop(process):
    process.terminate()
    process.wait(timeout=10)


def preloaded(*shims, **variables):
    """The environment that preloads our `shims` into a program, with `variables` for them; a program built
    with the sanitizers takes them loaded ahead of its runtime."""
    asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
    return dict(variables, LD_PRELOAD=":".join(map(str, shims)), ASAN_OPTIONS=asan)


def recording_started(path):
    return lambda: path.exists() and path.read_text(errors="replace").startswith("# Tarvolo")


def sanitized(program):
    """True when `program` carries AddressSanitizer, which takes an address space no `ulimit -v` leaves and
    serves memory of its own, so that a shim of ours cannot fail it."""
    return b"__asan_init" in Path(program).read_bytes()


def ended_in_one_line(process, stderr, prefix):
    """The check for a program that had to give up: status 1, and its last line on stderr begins `prefix`.
    Any other end (an abort, a crash) fails the row."""
    said = stderr.decode(errors="replace") if isinstance(stderr, bytes) else stderr
    last = said.strip().splitlines()[-1:] or [""]
    check(process.returncode == 1, f"status {process.returncode}, not 1: {said[-300:]!r}")
    check(last[0].startswith(prefix), f"the last line is {last[0]!r}, not {prefix}...")


# --- start-up --------------------------------------------------------------------------------------

def held_by(process, fd):
    try:
        return os.readlink(f"/proc/{process.pid}/fd/{fd}")
    except FileNotFoundError:
        return "nothing"


def standard_streams_closed(row):
    """The game started with fds 0-2 closed: no file of its own takes their numbers, or a message would land
    in it."""
    recording = row.scratch / "closed.trace"
    game = row.start([row.options.game], cwd=row.game_directory(), close_fds=True,
                     preexec_fn=lambda: [os.close(fd) for fd in (0, 1, 2)],
                     env={"SDL_VIDEODRIVER": "dummy", "TARVOLO_RECORD": str(recording)})
    check(wait_for(recording_started(recording), 10), "the game did not start its recording")
    held = {fd: held_by(game, fd) for fd in (0, 1, 2)}
    stop(game)
    taken = {fd: target for fd, target in held.items() if target != "/dev/null"}
    check(not taken, f"fds 0-2 were taken by files of the game: {taken}")


def deleted_directory(row):
    """The installed command started from a directory since removed, with a relative TARVOLO_RECORD: it says
    it cannot record, places the recording nowhere else, and the game plays on."""
    name = f"hostile-{os.getpid()}.trace"
    command = row.installed_command()
    gone = row.scratch / "gone"
    gone.mkdir()
    stderr = row.scratch / "stderr"
    with open(stderr, "w") as err:
        game = row.start(["sh", "-c", 'cd "$1" && rmdir "$1" && exec "$2"', "sh", str(gone), str(command)],
                         stderr=err, env={"SDL_VIDEODRIVER": "dummy", "TARVOLO_RECORD": name})
        running = still_runs(game, 2)
        if running:
            stop(game)
    placed = [path for path in (Path("/") / name, command.parents[1] / "share/games/tarvolo" / name)
              if path.exists()]
    for path in placed:
        path.unlink()
    said = stderr.read_text(errors="replace")
    check(running, f"the game did not play on: {said!r}")
    check(not placed, f"the recording was placed in {[str(path) for path in placed]}")
    check(f"tarvolo: cannot record to {name}: " in said, f"the command did not say it cannot record: {said!r}")


def installed_with_empty_path(row):
    """The installed command with PATH empty: it needs nothing found there, and the game plays on."""
    command = row.installed_command()
    err = row.scratch / "stderr"
    with open(err, "w") as stderr:
        game = row.start([str(command)], stderr=stderr, env={"SDL_VIDEODRIVER": "dummy", "PATH": ""})
        running = still_runs(game, 2)
        if running:
            stop(game)
    check(running, f"the command ended with status {game.returncode}: {err.read_text(errors='replace')!r}")


def installed_in_a_newline_directory(row):
    """The installed command started in a directory whose name ends in a line break, told to record to a
    relative name: the recording is made there, and nothing is said of a directory gone."""
    command = row.installed_command()
    here = row.scratch / "play\n"
    here.mkdir()
    err = row.scratch / "stderr"
    with open(err, "w") as stderr:
        game = row.start([str(command)], cwd=here, stderr=stderr,
                         env={"SDL_VIDEODRIVER": "dummy", "TARVOLO_RECORD": "session.trace"})
        recorded = wait_for(recording_started(here / "session.trace"), 10)
        running = still_runs(game, 0.5)
        if running:
            stop(game)
    said = err.read_text(errors="replace")
    check(running, f"the game ended with status {game.returncode}: {said!r}")
    check(recorded, f"no recording in {str(here)!r}: {said!r}")
    check("cannot record" not in said, f"the command said {said!r}")


def address_space_limited(limit_kib):
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit_kib << 10, limit_kib << 10))


def small_address_spaces(row):
    """`ulimit -v` from 30,000 to 64,000 KiB with the shipped data: the game plays on, or gives up in one line
    naming what it could not load, status 1; never an abort. Below some size the dynamic loader itself cannot
    map SDL's libraries and says so (status 127), before any of the game runs."""
    if sanitized(row.options.game):
        return "skipped: the sanitizers' address space is far past any limit tried"
    games = {}
    for limit in range(30_000, 66_000, 2_000):
        games[limit] = row.start([row.options.game], cwd=row.game_directory(), stderr=subprocess.PIPE,
                                 env={"SDL_VIDEODRIVER": "dummy"}, preexec_fn=address_space_limited(limit))
    time.sleep(1.5)
    outcomes = {}
    for limit, game in games.items():
        if game.poll() is None:
            game.kill()
        said = game.communicate()[1].decode(errors="replace")
        if game.returncode == -signal.SIGKILL:
            outcomes[limit] = "plays"
        elif game.returncode == 127 and "error while loading shared libraries" in said:
            outcomes[limit] = "not loaded"
        else:
            try:
                ended_in_one_line(game, said, "tarvolo: cannot ")
            except RowFailed as failure:
                raise RowFailed(f"under {limit} KiB: {failure}")
            outcomes[limit] = "gave up"
    check("gave up" in outcomes.values(), f"no limit made the game give up: {outcomes}")
    return "ok, " + ", ".join(f"{kind} {sum(v == kind for v in outcomes.values())}"
                               for kind in ("plays", "gave up", "not loaded"))


def large_bmp(path, width, height):
    """An 8-bit BMP of `width` x `height`, every pixel palette entry 0: its rows a hole of the file."""
    row_bytes = (width + 3) // 4 * 4
    offset = 14 + 40 + 256 * 4
    size = offset + row_bytes * height
    head = b"BM" + size.to_bytes(4, "little") + bytes(4) + offset.to_bytes(4, "little")
    info = b"".join(value.to_bytes(4, "little", signed=True) for value in (40, width, height)) + \
        (1).to_bytes(2, "little") + (8).to_bytes(2, "little") + \
        b"".join(value.to_bytes(4, "little") for value in (0, row_bytes * height, 2835, 2835, 256, 0))
    palette = b"".join(bytes((n, n, n, 0)) for n in range(256))
    with open(path, "wb") as picture:
        picture.write(head + info + palette)
        picture.truncate(size)


def huge_picture_small_address_space(row):
    """A valid 16383 x 16000 picture (250 MiB, within what a file may hold) under a 200 MiB address space:
    the picture is named in one line, status 1."""
    if sanitized(row.options.game):
        return "skipped: the sanitizers' address space is far past the limit"
    play = row.scratch / "huge"
    (play / "data").mkdir(parents=True)
    for asset in (Path(row.options.project) / "data").iterdir():
        (play / "data" / asset.name).symlink_to(asset)
    (play / "data/campo").unlink()
    large_bmp(play / "data/campo", 16383, 16000)
    game = row.start([row.options.game], cwd=play, stderr=subprocess.PIPE, env={"SDL_VIDEODRIVER": "dummy"},
                     preexec_fn=address_space_limited(200 << 10))
    said = game.communicate(timeout=20)[1]
    ended_in_one_line(game, said, "tarvolo: cannot load picture data/campo: out of memory")


def each_allocation_fails(name, program, arguments, prefix):
    """`program` (with the arguments `arguments` gives) with every C++ allocation failing from the Nth on, for
    each N from the first until the run needs no more: it goes on, or gives up in one line beginning with
    `prefix`, status 1; never an abort."""
    def row_function(row):
        executable = getattr(row.options, program)
        if sanitized(executable):
            return "skipped: the sanitizers serve memory of their own"
        gave_up = 0
        for first in range(1, 1000):
            run = row.start([executable, *arguments(row)], cwd=row.options.project, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, env=preloaded(row.options.failing_new, SDL_VIDEODRIVER="dummy",
                                                                  TARVOLO_NEW_FAILS_FROM=str(first)))
            try:
                said = run.communicate(timeout=2)[1]
            except subprocess.TimeoutExpired:
                run.kill()
                run.communicate()
                return f"ok, {gave_up} allocations failed one by one, then it played on"
            if run.returncode == 0:
                return f"ok, {gave_up} allocations failed one by one, then it needed no more"
            try:
                ended_in_one_line(run, said, prefix)
            except RowFailed as failure:
                raise RowFailed(f"from allocation {first} on: {failure}")
            gave_up += 1
        raise RowFailed("a thousand allocations failed, and it never went on")
    row_function.__name__ = name
    return row_function


game_each_allocation_fails = each_allocation_fails("game_each_allocation_fails", "game", lambda row: [],
                                                   "tarvolo: ")
trace_each_allocation_fails = each_allocation_fails(
    "trace_each_allocation_fails", "trace", lambda row: [str(script_file(row, "play.trace", "step 30\npress 150 500\n"
                                                                         "step\nrelease 150 500\npace 17\nstep 60\n"))],
    "tarvolo-trace: ")


def dead_standard_error(name, env):
    """`tarvolo 2>&1 | head -c 0`: stdout and stderr a pipe whose reader is gone, and the game has a warning
    to give (`env` says which): the write meets EPIPE, no SIGPIPE ends the game, and it plays on."""
    def row_function(row):
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            game = row.start([row.options.game], cwd=row.game_directory(), stdout=write_end, stderr=write_end,
                             env=dict(env, SDL_VIDEODRIVER="dummy"))
        finally:
            os.close(write_end)
        check(still_runs(game, 2), f"the game ended with status {game.returncode}")
        stop(game)
        check(game.returncode == -signal.SIGTERM, f"the game ended with status {game.returncode}, not by SIGTERM")
    row_function.__name__ = name
    return row_function


dead_stderr_recording_refused = dead_standard_error("dead_stderr_recording_refused",
                                                    {"TARVOLO_RECORD": "/dev/stdout"})
dead_stderr_no_sound = dead_standard_error("dead_stderr_no_sound", {"SDL_AUDIODRIVER": "tarvolo-no-such-driver"})


# --- input ------------------------------------------------------------------------------------------

class Window:
    """The game in a window of the X server in DISPLAY, recording to `recording` (unless it refuses to, when
    `recorded` is false), driven by xdotool; other arguments are Row.start's."""

    def __init__(self, row, recording, recorded=True, **kwargs):
        self.recording = recording
        env = dict(kwargs.pop("env", {}), TARVOLO_RECORD=str(recording))
        # The X server takes an ended game's window away a little after the game: the window found below
        # must be this game's.
        check(wait_for(lambda: not self.find(), 10, 0.1), "the window of an earlier game stays")
        self.game = row.start([row.options.game], cwd=row.game_directory(), env=env, **kwargs)
        found = wait_for(self.find, 10, 0.1)
        check(found, "the game opened no window")
        if recorded:
            check(wait_for(recording_started(recording), 10), "the game did not start its recording")

    def find(self):
        found = window_ids("^Tarvolo - Mendrix$")
        self.window = found[0] if found else None
        return self.window is not None

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True, stderr=subprocess.DEVNULL)

    def click_burst(self, clicks, delay_ms):
        self.xdotool("mousemove", "--window", self.window, "300", "400")
        self.xdotool("click", "--repeat", str(clicks), "--delay", str(delay_ms), "1")

    def escape(self):
        press_escape(self.window)

    def ended_within(self, seconds):
        return wait_for(lambda: self.game.poll() is not None, seconds)

    def taken(self, command):
        """How many times the recording shows the game took `command` (press, release)."""
        return sum(1 for line in self.recording.read_text(errors="replace").splitlines()
                   if line.split()[:1] == [command])


def escape_behind_click_burst(row):
    """A burst of clicks faster than 60 events a second, then Escape: the game ends at once, on the Escape."""
    window = Window(row, row.scratch / "burst.trace")
    window.click_burst(1000, 3)
    window.escape()
    check(window.ended_within(3), "the game did not end within 3 s of Escape")
    check(window.game.returncode == 0, f"the game ended with status {window.game.returncode}")
    check(window.recording.read_text().endswith("keydown 27\nstep\n"), "the recording does not end on Escape")


def click_burst_kept_whole(row):
    """1000 clicks as fast as xdotool sends them, taken one event a pass: every press and release reaches
    the game, in the half minute the backlog takes."""
    clicks = 1000
    window = Window(row, row.scratch / "kept.trace")
    window.click_burst(clicks, 0)

    # The recording reaches the file every half second: the backlog is taken when it stops growing.
    counts = []

    def settled():
        counts.append((window.taken("press"), window.taken("release")))
        return counts[-1] == (clicks, clicks) or (len(counts) > 10 and counts[-1] == counts[-11])

    wait_for(settled, 100, 0.5)
    window.escape()
    check(window.ended_within(3), "the game did not end within 3 s of Escape")
    presses, releases = window.taken("press"), window.taken("release")
    check((presses, releases) == (clicks, clicks),
          f"of {clicks} clicks, {presses} presses and {releases} releases reached the game")


def xtest_clicks(clicks):
    """`clicks` left clicks where the pointer is, through XTest as fast as the X server takes them, far faster
    than xdotool sends them."""
    xlib, xtst = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XFlush.argtypes = xlib.XSync.argtypes = xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = xlib.XOpenDisplay(None)
    check(display, "cannot open the X display")
    fake = xtst.XTestFakeButtonEvent
    for n in range(clicks):
        fake(display, 1, 1, 0)
        fake(display, 1, 0, 0)
        if n % 1000 == 999:
            xlib.XFlush(display)
    xlib.XSync(display, 0)
    xlib.XCloseDisplay(display)


def escape_after_flood(name, flood):
    """A flood of clicks (`flood` sends them), past what a pass can take, then Escape: the game is not held
    for the whole flood, presents again within two seconds of its end, and ends within half a second of
    Escape.

    How many frames come through during the flood is a matter of speed, not of behaviour, and is only
    reported: SDL reads the window system's events until none is waiting, so while the X server keeps the
    game's connection full a pass waits on the reading. From 3 to 370 frames in 6 s of XTest's flood were
    seen on one machine, the fewest when the X server, the sender and the game each had a core to itself.
    Over sdl12-compat with SDL 2 grabbing the pointer at every press, none came within 2 s of the flood's end."""
    def row_function(row):
        log = row.scratch / "presents.log"
        window = Window(row, row.scratch / "flood.trace",
                        env=preloaded(row.options.frame_log, TARVOLO_FRAME_LOG=str(log)))
        began = time.monotonic()
        flood(window)
        ended = time.monotonic()
        presented = lambda: any(line.startswith("f ") and float(line.split()[1]) > ended
                                for line in log.read_text().splitlines()[-200:])
        check(wait_for(presented, 2, 0.02), f"no frame presented within 2 s of a flood of {ended - began:.1f} s")
        during = sum(1 for line in log.read_text().splitlines()
                     if line.startswith("f ") and began < float(line.split()[1]) < ended)
        check(during > 0, f"no frame presented during a flood of {ended - began:.1f} s")
        pressed = time.monotonic()
        window.escape()
        check(window.ended_within(5), "the game did not end within 5 s of Escape")
        # Taken when the game shut SDL down, before the exit's own work (a sanitizer's leak check).
        quit_at = [float(line.split()[1]) for line in log.read_text().splitlines() if line.startswith("q ")]
        check(quit_at, "the game ended without shutting SDL down")
        taken = quit_at[0] - pressed
        check(taken < 0.5, f"Escape took {taken:.2f} s after a flood of {ended - began:.1f} s")
        check(window.game.returncode == 0, f"the game ended with status {window.game.returncode}")
        return f"flood {ended - began:.1f} s, {during} frames in it, Escape {taken:.2f} s"
    row_function.__name__ = name
    return row_function


def xtest_flood(window):
    window.xdotool("mousemove", "--window", window.window, "300", "400")
    xtest_clicks(600_000)


escape_after_xtest_flood = escape_after_flood("escape_after_xtest_flood", xtest_flood)
escape_after_xdotool_flood = escape_after_flood("escape_after_xdotool_flood",
                                                lambda window: window.click_burst(5000, 0))


# --- recording ------------------------------------------------------------------------------------

def plays_on_unrecorded(row, target, **kwargs):
    """The game in a window told to record to `target`: it plays on and Escape ends it at once, with status 0.
    Returns what it said on stderr."""
    err = row.scratch / "stderr"
    with open(err, "w") as stderr:
        window = Window(row, target, recorded=False, stderr=stderr, **kwargs)
        check(still_runs(window.game, 1), f"the game ended with status {window.game.returncode}")
        window.escape()
        check(window.ended_within(5), "the game did not end within 5 s of Escape")
    said = err.read_text(errors="replace")
    check(window.game.returncode == 0, f"the game ended with status {window.game.returncode}: {said!r}")
    return said


def refused(target, reason):
    return f"tarvolo: cannot record to {target}: {reason}; playing on without recording\n"


def fifo_without_reader(row):
    """A named pipe no one reads: refused at once, as any place that is not a regular file."""
    fifo = row.scratch / "fifo"
    os.mkfifo(fifo)
    said = plays_on_unrecorded(row, fifo)
    check(refused(fifo, "not a regular file (a named pipe)") in said, f"the game said {said!r}")


def fifo_with_slow_reader(row):
    """A named pipe whose reader takes nothing: refused, so play never waits for the pipe to drain. The test
    is the reader, and fills the pipe first, so a game that wrote to it would block on its first line."""
    fifo = row.scratch / "fifo"
    os.mkfifo(fifo)
    reader = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
    try:
        while True:
            os.write(reader, b"x" * 4096)
    except BlockingIOError:
        pass
    try:
        said = plays_on_unrecorded(row, fifo)
    finally:
        os.close(reader)
    check(refused(fifo, "not a regular file (a named pipe)") in said, f"the game said {said!r}")


def pipe_reader_gone(row):
    """`TARVOLO_RECORD=/dev/stdout tarvolo | head -c 0`: stdout a pipe whose reader is gone. Refused: no
    SIGPIPE ends the game."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        said = plays_on_unrecorded(row, "/dev/stdout", stdout=write_end)
    finally:
        os.close(write_end)
    check(refused("/dev/stdout", "not a regular file (a named pipe)") in said, f"the game said {said!r}")


def two_games_one_file(row):
    """A second game told to record to the file a first game records to: refused, and the first game's
    recording stays whole: one header, and it replays."""
    recording = row.scratch / "shared.trace"
    first = row.start([row.options.game], cwd=row.game_directory(),
                      env={"SDL_VIDEODRIVER": "dummy", "TARVOLO_RECORD": str(recording)})
    check(wait_for(recording_started(recording), 10), "the first game did not start its recording")
    said = plays_on_unrecorded(row, recording)
    check(refused(recording, "another game is recording to it") in said, f"the second game said {said!r}")
    stop(first)
    headers = recording.read_text(errors="replace").count("# Tarvolo ")
    check(headers == 1, f"the recording holds {headers} headers")
    status, replayed = run_trace(row, recording.read_text(errors="replace"))
    check(status == 0, f"the first game's recording does not replay: {replayed!r}")


def wall_clock_stepped(name, seconds):
    """The wall clock set `seconds` ahead or back in play, as an NTP correction or a person may: the match goes
    on, its clock shows the time played, and the recording replays to the very frame the game showed last."""
    def row_function(row):
        recording, game_last, replay_last = (row.scratch / file for file in ("clock.trace", "game.bmp", "replay.bmp"))
        began = time.monotonic()
        window = Window(row, recording, env=preloaded(row.options.wall_clock, row.options.last_frame,
                                                      TARVOLO_WALL_STEP=str(seconds), TARVOLO_LAST_FRAME=str(game_last)))
        window.click_burst(1, 0)  # the title screen left, the match under way
        time.sleep(1)
        window.game.send_signal(signal.SIGUSR1)
        time.sleep(2)
        check(window.game.poll() is None, f"the game ended with status {window.game.returncode}")
        played = time.monotonic() - began
        window.escape()
        check(window.ended_within(3), "the game did not end within 3 s of Escape")
        lines = recording.read_text(errors="replace").splitlines(keepends=True)
        check(not any(line.startswith("# ticks read") for line in lines), "the game read ticks that ran back")
        check(lines[-2:] == ["keydown 27\n", "step\n"], "the recording does not end on Escape")
        trace = row.scratch / "replay.jsonl"
        with open(trace, "w") as stdout:
            status, said = run_trace(row, "".join(lines[:-2] + [f"snap {replay_last}\n"] + lines[-2:]), stdout)
        check(status == 0, f"the recording does not replay: {said!r}")
        last = json_lines(trace)[-2]
        shown = last["minutes"] * 60 + last["seconds"]
        check(not last["matchOver"], "the match is over")
        check(played - 3 <= shown <= played, f"the match clock shows {shown} s after {played:.1f} s of play")
        wrong = differing_pixels(raw_rgb("convert", f"bmp:{game_last}"), raw_rgb("convert", f"bmp:{replay_last}"))
        check(wrong == 0, f"the replay's last frame differs from the game's in {wrong} pixels")
    row_function.__name__ = name
    return row_function


wall_clock_back = wall_clock_stepped("wall_clock_back", -10)
wall_clock_ahead = wall_clock_stepped("wall_clock_ahead", 10)


def cut_at_a_whole_line(row, recording, reason, **kwargs):
    """The game in a window recording to `recording`, a click burst filling what room there is: one warning
    with `reason`, the game plays on, Escape ends it, and the file ends on a whole line and replays."""
    err = row.scratch / "stderr"
    with open(err, "w") as stderr:
        window = Window(row, recording, stderr=stderr, **kwargs)
        window.click_burst(300, 0)
        warned = f"tarvolo: cannot write the recording {recording}: {reason}; playing on without it\n"
        check(wait_for(lambda: warned in err.read_text(errors="replace") or window.game.poll() is not None, 30),
              "the recording never stopped")
        check(still_runs(window.game, 1), f"the game ended with status {window.game.returncode}")
        window.escape()
        check(window.ended_within(5), "the game did not end within 5 s of Escape")
    said = err.read_text(errors="replace")
    check(window.game.returncode == 0, f"the game ended with status {window.game.returncode}: {said!r}")
    check(said.count("tarvolo: cannot write the recording") == 1, f"the game said {said!r}")
    text = recording.read_text(errors="replace")
    check(text.endswith("\n"), f"the recording ends mid-line: {text[-40:]!r}")
    status, replayed = run_trace(row, text)
    check(status == 0, f"the recording does not replay: {replayed!r}")


def file_size_limit(row):
    """`ulimit -f 4`: the write past 4 KiB fails without SIGXFSZ, the file is cut back to a whole line."""
    limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
    cut_at_a_whole_line(row, row.scratch / "limited.trace", "File too large", preexec_fn=limit)


def disk_full(row):
    """The disk fills during a recording (a file system of 64 KiB, all but 4 KiB of it taken): one warning,
    the file cut back to a whole line. Mounting it takes root; elsewhere the row is skipped and the file size
    limit's row covers the same failed write."""
    disk = row.scratch / "disk"
    disk.mkdir()
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", str(disk)],
                      stderr=subprocess.DEVNULL).returncode != 0:
        return "skipped: no small file system can be mounted here (not root)"
    try:
        (disk / "filler").write_bytes(b"x" * (60 * 1024))
        cut_at_a_whole_line(row, disk / "full.trace", "No space left on device")
    finally:
        row.end()
        subprocess.run(["umount", "-l", str(disk)])
    return None


# --- signals ----------------------------------------------------------------------------------------

# Every signal whose default ends a process, but SIGKILL, SIGPIPE and SIGXFSZ, which the game ignores, and
# SIGALRM, which SDL 1.2 ignores from its start-up on.
ENDING_SIGNALS = ["SIGTERM", "SIGINT", "SIGHUP", "SIGQUIT", "SIGUSR1", "SIGUSR2", "SIGVTALRM", "SIGPROF",
                  "SIGXCPU", "SIGSYS", "SIGTRAP", "SIGSTKFLT", "SIGPWR", "SIGIO", "SIGRTMIN", "SIGRTMAX"]


def recorded_passes(text):
    return sum(int(line.split()[1]) if len(line.split()) > 1 else 1 for line in text.splitlines()
               if line.split()[:1] == ["step"])


def ending_signals_write_the_recording(row):
    """Each signal that ends the game, sent a quarter second after the recorder last wrote (half a second
    before it would again): the passes played meanwhile reach the file before the game ends by that
    signal, in whole lines that replay."""
    passes = {}
    for name in ENDING_SIGNALS:
        number = getattr(signal, name)
        recording = row.scratch / f"{name}.trace"
        game = row.start([row.options.game], cwd=row.game_directory(),
                         env={"SDL_VIDEODRIVER": "dummy", "TARVOLO_RECORD": str(recording)},
                         preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
        check(wait_for(recording_started(recording), 10), f"{name}: the game did not start its recording")
        size = recording.stat().st_size
        check(wait_for(lambda: recording.stat().st_size != size, 2, 0.005), f"{name}: the recording never grew")
        time.sleep(0.25)
        before = recording.read_text()
        game.send_signal(number)
        check(wait_for(lambda: game.poll() is not None, 10), f"{name} did not end the game")
        check(game.returncode == -number, f"{name}: the game ended with status {game.returncode}")
        text = recording.read_text()
        check(text.endswith("\n"), f"{name}: the recording ends mid-line: {text[-40:]!r}")
        gained = recorded_passes(text) - recorded_passes(before)
        # Some 15 passes; a loaded machine may run fewer, but none at all is the quarter second lost.
        check(gained > 0, f"{name}: the passes of the last quarter second were lost")
        status, said = run_trace(row, text)
        check(status == 0, f"{name}: the recording does not replay: {said!r}")
        passes[name] = gained
    return f"ok, {min(passes.values())} to {max(passes.values())} passes written at the signal"


# --- snap -------------------------------------------------------------------------------------------

def run_trace(row, script, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE):
    """tarvolo-trace over `script`, from the project root; its exit status and what it printed on stderr
    (when stderr is not a file)."""
    path = row.scratch / "snap.trace"
    path.write_text(script)
    process = row.start([row.options.trace, str(path)], cwd=row.options.project, stdout=stdout, stderr=stderr,
                        env={"SDL_VIDEODRIVER": "dummy"})
    said = process.communicate(timeout=30)[1]
    return process.returncode, (said or b"").decode(errors="replace")


def json_lines(path):
    try:
        return [json.loads(line) for line in path.read_text().splitlines()]
    except (ValueError, UnicodeDecodeError):
        return None


def snap_onto_standard_output(row):
    """`snap /dev/stdout` with stdout a file: refused with exit 2, every trace line kept."""
    out = row.scratch / "out.jsonl"
    with open(out, "w") as stdout:
        status, said = run_trace(row, "step\nsnap /dev/stdout\nstep\n", stdout=stdout)
    check(status == 2, f"exit status {status}, not 2")
    check("cannot save /dev/stdout: it is the standard output" in said, f"the message is {said!r}")
    lines = json_lines(out)
    check(lines is not None and len(lines) == 3, "the trace lines printed before the snap were lost")


def snap_onto_standard_error(row):
    """`snap /proc/self/fd/2` with stderr a file: refused with exit 2, the message in that file."""
    err = row.scratch / "err.log"
    with open(err, "w") as stderr:
        status, _ = run_trace(row, "snap /proc/self/fd/2\n", stderr=stderr)
    said = err.read_bytes().decode(errors="replace")
    check(status == 2, f"exit status {status}, not 2")
    check(said.startswith("tarvolo-trace: ") and "it is the standard error" in said,
          f"the error log holds {said[:200]!r}")


def snap_to_a_long_path(row):
    """A snap to a path of 3.8 KB in a directory that does not exist: the message keeps the path's end and
    its reason."""
    path = str(row.scratch / "/".join(["d" * 200] * 19) / "frame.bmp")
    status, said = run_trace(row, f"snap {path}\n")
    check(status == 2, f"exit status {status}, not 2")
    check("/frame.bmp: cannot create the temporary file" in said and "No such file or directory" in said,
          f"the message lost the path's end or its reason: {said[:300]!r}...")


def snap_without_a_temporary(row):
    """A snap whose temporary cannot be made beside it (/proc/self/comm is writable, /proc/self takes no new
    file): the message says it was the temporary."""
    status, said = run_trace(row, "snap /proc/self/comm\n")
    check(status == 2, f"exit status {status}, not 2")
    check("cannot save /proc/self/comm: cannot create the temporary file /proc/self/" in said,
          f"the message is {said!r}")

def file_size_limit_signals_nothing(row):
    """`ulimit -f 64` under the trace tool: its trace, and a snap bigger than the limit, fail with a message
    and their statuses (1 for the trace, 2 for the snap) instead of SIGXFSZ ending the tool; the snap leaves
    no temporary file behind."""
    limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (64 << 10, 64 << 10))
    path = row.scratch / "long.trace"
    path.write_text("step 2000\n")
    with open(row.scratch / "out.jsonl", "w") as stdout:
        trace = row.start([row.options.trace, str(path)], cwd=row.options.project, stdout=stdout,
                          stderr=subprocess.PIPE, preexec_fn=limit)
        said = trace.communicate(timeout=30)[1].decode(errors="replace")
    check(trace.returncode == 1, f"the trace ended with status {trace.returncode}: {said!r}")
    check("tarvolo-trace: cannot write the trace: File too large" in said, f"the tool said {said!r}")
    frames = row.scratch / "frames"
    frames.mkdir()
    path.write_text(f"step\nsnap {frames / 'frame.bmp'}\n")
    snap = row.start([row.options.trace, str(path)], cwd=row.options.project, stdout=subprocess.DEVNULL,
                     stderr=subprocess.PIPE, preexec_fn=limit)
    said = snap.communicate(timeout=30)[1].decode(errors="replace")
    check(snap.returncode == 2, f"the snap ended with status {snap.returncode}: {said!r}")
    check("cannot write the temporary file" in said and "File too large" in said, f"the tool said {said!r}")
    left = [entry.name for entry in frames.iterdir()]
    check(not left, f"the failed snap left {left}")


def non_blocking_output_slow_reader(row):
    """Standard output a non-blocking pipe whose reader takes a while to start reading: the tool waits for it,
    and every line arrives."""
    reader, writer = os.pipe()
    os.set_blocking(writer, False)
    path = row.scratch / "long.trace"
    path.write_text("step 3000\n")
    try:
        trace = row.start([row.options.trace, str(path)], cwd=row.options.project, stdout=writer,
                          stderr=subprocess.PIPE)
    finally:
        os.close(writer)
    time.sleep(1)
    received = b""
    with os.fdopen(reader, "rb") as pipe:
        while chunk := pipe.read(4096):
            received += chunk
            time.sleep(0.001)
    said = trace.communicate(timeout=30)[1].decode(errors="replace")
    check(trace.returncode == 0, f"the tool ended with status {trace.returncode}: {said!r}")
    lines = received.decode(errors="replace").splitlines()
    last = json.loads(lines[-1]) if lines else {}
    check(len(lines) == 3002 and last.get("step") == 3000, f"{len(lines)} lines arrived of 3002, the last {last}")


def events_past_the_queue(row):
    """5,000 events before one step: refused at the first that does not fit, and the message says how many
    a script may queue."""
    status, said = run_trace(row, "motion 1 1\n" * 5000 + "step\n")
    check(status == 2, f"exit status {status}, not 2")
    check("line 4097: the event queue is full: at most 4096 events" in said, f"the message is {said!r}")


def header_with_control_bytes(row):
    """A shared recording whose header holds escape sequences (a terminal's title, a clear screen) in its
    version and a data name: what the tool says of them is quoted, no control byte reaches the terminal."""
    title, clear = "\x1b]2;owned\x07", "\x1b[2J"
    status, said = run_trace(row, f"# Tarvolo 0.9{title}, recorded 2026-01-01 00:00:00 UTC\n"
                                  f"# data campo{clear} 0123456789abcdef\nstep\n")
    check(status == 0, f"exit status {status}: {said!r}")
    check("0.9\\x1b]2;owned\\x07" in said and "campo\\x1b[2J" in said, f"the tool said {said!r}")
    check(not re.search("[\x00-\x09\x0b-\x1f\x7f]", said), f"control bytes reached the terminal: {said!r}")


# --- viewer -----------------------------------------------------------------------------------------

# 20 s of play: the title, a click that starts the match, then 1200 passes 17 ms apart.
PLAY = "step 30\npress 150 500\nstep\nrelease 150 500\npace 17\nstep 1200\n"
# The caption before and after the viewer named its position.
WINDOW_NAME = "^Tarvolo( - Mendrix$| replay )"


def script_file(row, name, text):
    path = row.scratch / name
    path.write_text(text)
    return path


def first_passes(row, script, passes):
    """The lines of `script` up to the end of its pass number `passes`, a `step N` cut where it must be."""
    commands = script_commands.load(row.options.command_list)
    kept, done = [], 0
    for line in script.splitlines():
        name, values = script_commands.parse(commands, line) or (None, None)
        if name == "step":
            count = values[0]
            if done + count >= passes:
                kept.append(f"step {passes - done}")
                return kept
            done += count
        kept.append(line)
    raise RowFailed(f"the script has only {done} passes")


def raw_rgb(*command):
    """What ImageMagick writes of a picture as 8-bit RGB bytes."""
    return subprocess.run([*command, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def snap_file(row, script, passes):
    """The BMP the headless tool's snap saves at the end of pass `passes` of `script`."""
    snap = row.scratch / f"snap-{passes}.bmp"
    lines = first_passes(row, script, passes) + [f"snap {snap}"]
    path = script_file(row, "snap.trace", "\n".join(lines) + "\n")
    subprocess.run([row.options.trace, str(path)], cwd=row.options.project, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"), check=True, timeout=60)
    return snap


def snapped_frame(row, script, passes):
    """The frame the headless tool draws at the end of pass `passes` of `script`, as RGB bytes."""
    return raw_rgb("convert", f"bmp:{snap_file(row, script, passes)}")


class X11:
    """The few Xlib calls xdotool has no command for: the close button's request to a window."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]

    @staticmethod
    def close(window):
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = xlib.XOpenDisplay(None)
        check(display, "cannot open the X display")
        message = X11.ClientMessage(type=33, send_event=1, window=int(window),  # 33: ClientMessage
                                    message_type=xlib.XInternAtom(display, b"WM_PROTOCOLS", 0), format=32)
        message.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(display, int(window), 0, 0, ctypes.byref(message))
        xlib.XCloseDisplay(display)


class Viewer:
    """tarvolo-trace --show on a script (or on what arrives on `stdin`) in a window of the X server in DISPLAY,
    every present logged by the frame-log shim."""

    def __init__(self, row, script=None, stdin=None, cwd=None, first_frame=True, preexec_fn=None):
        self.log = row.scratch / "presents.log"
        self.errors = row.scratch / "viewer.err"
        env = preloaded(row.options.frame_log, TARVOLO_FRAME_LOG=str(self.log))
        # The X server takes an ended viewer's window away a little after the viewer: the window found below
        # must be this one's.
        check(wait_for(lambda: not self.find(), 10, 0.1), "the window of an earlier viewer stays")
        with open(self.errors, "w") as errors:
            self.process = row.start([row.options.trace, "--show", *([str(script)] if script else [])],
                                     cwd=cwd or row.options.project, stdin=stdin, stderr=errors, env=env,
                                     preexec_fn=preexec_fn)
        check(wait_for(self.find, 10, 0.1), "the viewer opened no window")
        if first_frame:
            check(wait_for(lambda: self.presents() > 0, 10), "the viewer presented no frame")

    def find(self):
        found = window_ids(WINDOW_NAME)
        self.window = found[0] if found else None
        return self.window is not None

    def presents(self):
        return len(self.present_times())

    def present_times(self):
        """When each frame was presented, in seconds of the monotonic clock (time.monotonic's)."""
        return [float(line.split()[1]) for line in self.log.read_text().splitlines() if line.startswith("f ")] \
            if self.log.exists() else []

    def caption(self):
        shown = subprocess.run(["xprop", "-id", self.window, "WM_NAME"], capture_output=True, text=True).stdout
        return shown.partition(" = ")[2].strip().strip('"')

    def wait_caption(self, pattern, seconds=5):
        """The first match of `pattern` in the caption, once there is one."""
        found = []
        if not wait_for(lambda: found.append(re.search(pattern, self.caption())) or found[-1], seconds):
            raise RowFailed(f"the caption never matched {pattern!r}: it is {self.caption()!r}")
        return found[-1]

    def paused_step(self):
        return int(self.wait_caption(r" paused, step (\d+)$").group(1))

    def key_to(self, key, pattern):
        """One key, then the caption it leads to. SDL takes a release and a press of one key that reach it
        together as the key held down, and drops both, so the same key is sent again only after this."""
        time.sleep(0.2)
        self.key(key)
        return self.wait_caption(pattern)

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--window", self.window, *keys], stderr=subprocess.DEVNULL, check=True)

    def frame(self):
        return raw_rgb("import", "-window", self.window)

    def busy_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def cover_and_uncover(self):
        """Another window over the viewer's, then gone: true when the viewer's is painted again."""
        shown = self.frame()
        cover = subprocess.Popen(["xmessage", "-geometry", "700x760+0+0", "covering the viewer"],
                                 stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: window_ids("^xmessage$", only_visible=True), 5)
            time.sleep(0.3)
        finally:
            cover.kill()
            cover.wait()
        # A moment of play may pass meanwhile; a window not painted again is black where it was covered.
        return wait_for(lambda: differing_pixels(shown, self.frame()) < len(shown) // 3 // 6, 2, 0.2)

    def ended_within(self, seconds):
        return wait_for(lambda: self.process.poll() is not None, seconds)

    def escape(self):
        press_escape(self.window)
        check(self.ended_within(2), "the viewer did not end within 2 s of Escape")
        check(self.process.returncode == 0, f"the viewer ended with status {self.process.returncode}")


def viewer_paused_presents_nothing(row):
    """Space pauses: for a second nothing is presented, the frame stays and the viewer sleeps."""
    viewer = Viewer(row, script_file(row, "play.trace", PLAY))
    viewer.key("space")
    viewer.paused_step()
    time.sleep(0.2)
    presents, frame, busy = viewer.presents(), viewer.frame(), viewer.busy_seconds()
    time.sleep(1)
    check(viewer.presents() == presents, f"{viewer.presents() - presents} presents in a second of pause")
    check(differing_pixels(frame, viewer.frame()) == 0, "the frame changed while paused")
    check(viewer.busy_seconds() - busy < 0.5, f"{viewer.busy_seconds() - busy:.2f} s busy in a second of pause")
    viewer.key("space")
    viewer.wait_caption(r" x1$")
    check(wait_for(lambda: viewer.presents() > presents, 2), "Space did not resume")
    viewer.escape()


def viewer_right_steps_one_pass(row):
    """Paused, each Right runs one pass, whose frame is the headless tool's snap at that pass."""
    viewer = Viewer(row, script_file(row, "play.trace", PLAY))
    viewer.key("space")
    step = viewer.paused_step()
    for expected in (step + 1, step + 2):
        viewer.key("Right")
        viewer.wait_caption(rf" paused, step {expected}$")
        wrong = differing_pixels(viewer.frame(), snapped_frame(row, PLAY, expected))
        check(wrong == 0, f"at step {expected}, {wrong} pixels differ from the snap")
    viewer.escape()


def viewer_speeds(row):
    """Paused at the start: Up to 8x and no further, Down to 1x and no further, then 4x; resumed, the 20 s of
    play end within 7 s."""
    viewer = Viewer(row, script_file(row, "play.trace", PLAY))
    viewer.key_to("space", r"^Tarvolo replay 0:0[01] / 0:20 x1 paused")
    # At either end a key changes nothing, which the next key shows: from 8x one Down is 4x.
    for key, speed in (("Up", 2), ("Up", 4), ("Up", 8), ("Up", 8), ("Down", 4), ("Down", 2), ("Down", 1),
                       ("Down", 1), ("Up", 2), ("Up", 4)):
        viewer.key_to(key, rf" / 0:20 x{speed} paused")
    viewer.key("space")
    check(viewer.ended_within(7), "20 s of play at 4x did not end within 7 s")
    check(viewer.process.returncode == 0, f"the viewer ended with status {viewer.process.returncode}")


def viewer_home_starts_over(row):
    """Home, paused, shows the first pass again; played on from there, the replay is the one from start-up."""
    viewer = Viewer(row, script_file(row, "play.trace", PLAY))
    for speed in (2, 4, 8):
        viewer.key_to("Up", rf" x{speed}$")
    time.sleep(1)  # past Yellow's first shots, which draw random numbers
    viewer.key("space")
    check(viewer.paused_step() > 200, "the watch was paused before Yellow's first shots")
    viewer.key("Home")
    viewer.wait_caption(r" paused, step 1$")
    check(differing_pixels(viewer.frame(), snapped_frame(row, PLAY, 1)) == 0, "Home does not show the first pass")
    viewer.key("space")
    time.sleep(1)
    viewer.key("space")
    step = viewer.paused_step()
    check(step > 200, f"paused again at step {step}, too early to see Yellow's shots")
    wrong = differing_pixels(viewer.frame(), snapped_frame(row, PLAY, step))
    check(wrong == 0, f"after Home, at step {step}, {wrong} pixels differ from the snap")
    viewer.escape()


def answers_through_a_jump(name, script):
    """A recording whose clock jumps ahead: the skip is said on stderr, the window repaints and Escape ends it."""
    def row_function(row):
        viewer = Viewer(row, script_file(row, "jump.trace", script))
        time.sleep(1.5)  # the kick-off shown, the jump reached
        check(viewer.cover_and_uncover(), "the window was not painted again after a cover")
        viewer.escape()
        said = viewer.errors.read_text()
        check("the recording's clock jumps" in said, f"nothing said of the jump: {said!r}")
    row_function.__name__ = name
    return row_function


KICK_OFF = "step 30\npress 150 500\nstep\nrelease 150 500\nstep 10\n"
viewer_time_far_ahead = answers_through_a_jump("viewer_time_far_ahead", KICK_OFF + "time 4000000000\nstep\npace 17\nstep 100000\n")
viewer_game_stopped = answers_through_a_jump("viewer_game_stopped", KICK_OFF + "time 5000\nstep\ntime 25000\nstep\npace 17\nstep 100000\n")
viewer_pace_far_apart = answers_through_a_jump("viewer_pace_far_apart", KICK_OFF + "pace 100000\nstep 100000\n")


def stalled_pipe(name, ending):
    """--show reading a pipe that stalls after some passes: the window repaints, and `ending` ends it."""
    def row_function(row):
        reader, writer = os.pipe()
        try:
            os.write(writer, KICK_OFF.encode())
            viewer = Viewer(row, stdin=reader)
            check(wait_for(lambda: viewer.presents() > 10, 5), "the passes that arrived were not shown")
            time.sleep(1)  # the last of them, the intro gone
            check(viewer.cover_and_uncover(), "the window was not painted again after a cover")
            ending(viewer)
        finally:
            os.close(reader)
            os.close(writer)
    row_function.__name__ = name
    return row_function


def close_button(viewer):
    X11.close(viewer.window)
    check(viewer.ended_within(2), "the viewer did not end within 2 s of the close button")
    check(viewer.process.returncode == 0, f"the viewer ended with status {viewer.process.returncode}")


def escape_at_once(name, make_file):
    """--show on a file that once kept the window from answering until the file had been read through: Escape,
    pressed as soon as the window is there (and again each tenth of a second, in case SDL had not yet asked for
    keys), ends the viewer within a second and a half. Notes how long it took."""
    def row_function(row):
        viewer = Viewer(row, make_file(row), first_frame=False)
        pressed = time.monotonic()
        while not viewer.ended_within(0.1) and time.monotonic() - pressed < 30:
            press_escape(viewer.window)
        took = time.monotonic() - pressed
        check(viewer.process.poll() is not None, "the viewer did not end within 30 s of Escape")
        check(viewer.process.returncode == 0, f"the viewer ended with status {viewer.process.returncode}")
        check(took < 1.5, f"the viewer took {took:.2f} s to answer Escape")
        return f"ok, Escape answered in {took:.2f} s"
    row_function.__name__ = name
    return row_function


def sparse_file(row):
    """20 s of play, then a hole up to 4 GiB: NUL bytes the file system does not store."""
    path = script_file(row, "sparse.trace", PLAY)
    os.truncate(path, 4 << 30)
    return path


def large_recording(row):
    """Some 400 MB of recorded passes, a motion each, 17 ms apart: over 90 hours of the recording's clock."""
    path = script_file(row, "large.trace", KICK_OFF + "pace 17\n")
    block = b"motion 300 400\nstep\n" * 50_000
    with open(path, "ab") as recording:
        for _ in range(400_000_000 // len(block)):
            recording.write(block)
    return path


viewer_sparse_4gb_file = escape_at_once("viewer_sparse_4gb_file", sparse_file)
viewer_400mb_recording = escape_at_once("viewer_400mb_recording", large_recording)

# Red's held shot at the top goal; Yellow's counter-attack scores on pass 182, whose step holds the goal's pause.
GOAL = "pace 16\npress 100 500\nstep 30\npress 300 30\nstep 400\n"
GOAL_PASS = 182


def viewer_space_in_goal_pause(row):
    """Space a quarter second into the second after a goal pauses the watch at once: the caption names the step
    shown, the one before the goal's, and the rest of the pause waits while paused. Right then ends the goal's
    pass, whose frame is the snap's."""
    viewer = Viewer(row, script_file(row, "goal.trace", GOAL))

    # The goal's pass is the first after some 180 presents, one a pass, to stop presenting for a while.
    def in_the_pause():
        shown = viewer.present_times()
        return len(shown) > 150 and time.monotonic() - shown[-1] > 0.25

    check(wait_for(in_the_pause, 10, 0.02), "no pause in the presents: the goal never came")
    viewer.key("space")
    pressed = time.monotonic()
    step = int(viewer.wait_caption(r" paused, step (\d+)$", 2).group(1))
    took = time.monotonic() - pressed
    check(took < 0.4, f"the caption said the watch was paused {took:.2f} s after Space")
    check(step == GOAL_PASS - 1, f"paused at step {step}, not in the goal's pause")
    presents = viewer.presents()
    time.sleep(1.2)
    check(viewer.presents() == presents, "the goal's pass went on while paused")
    viewer.key_to("Right", rf" paused, step {GOAL_PASS}$")
    wrong = differing_pixels(viewer.frame(), snapped_frame(row, GOAL, GOAL_PASS))
    check(wrong == 0, f"after the goal's pass, {wrong} pixels differ from the snap")
    viewer.escape()
    return f"ok, the caption followed Space in {took:.2f} s"


def viewer_length_at_a_display_pace(row):
    """20 s of play paced at 16 ms, a pass quicker than the display's frame, so the watch never waits between
    passes (nor for a goal's pause, in its first seconds): the caption still shows the length at once."""
    viewer = Viewer(row, script_file(row, "paced.trace", PLAY.replace("pace 17", "pace 16")))
    viewer.wait_caption(r" / 0:19 x1$", 2)
    viewer.escape()


def viewer_s_under_file_size_limit(row):
    """S, paused, under a file size limit smaller than the frame: the viewer says it cannot save, leaves no
    temporary file, and answers Escape."""
    limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (256 << 10, 256 << 10))
    viewer = Viewer(row, script_file(row, "play.trace", PLAY), preexec_fn=limit)
    viewer.key("space")
    step = viewer.paused_step()
    viewer.key_to("s", rf" paused, step {step}, cannot save ")
    viewer.escape()
    left = [entry.name for entry in row.scratch.iterdir() if entry.name.startswith(".tarvolo-trace-")]
    check(not left, f"the failed save left {left}")
    said = viewer.errors.read_text()
    check("File too large" in said, f"the viewer said {said!r}")


def saves_the_frame(name, piped):
    """Paused, S saves the frame shown as RECORDING-STEP.bmp beside the recording (from a pipe, `replay-STEP.bmp`
    in the working directory), byte for byte what the headless snap saves after that step, and names it on
    stderr and in the caption."""
    def row_function(row):
        reader, writer = os.pipe()
        try:
            if piped:
                os.write(writer, PLAY.encode())
                viewer = Viewer(row, stdin=reader, cwd=row.game_directory())
            else:
                viewer = Viewer(row, script_file(row, "play.trace", PLAY))
            viewer.key("space")
            step = viewer.paused_step()
            saved = row.game_directory() / f"replay-{step}.bmp" if piped else row.scratch / f"play.trace-{step}.bmp"
            viewer.key_to("s", rf" paused, step {step}, saved {re.escape(saved.name)}$")
            check(saved.read_bytes() == snap_file(row, PLAY, step).read_bytes(),
                  f"{saved.name} is not the headless snap after step {step}")
            viewer.escape()
            said = viewer.errors.read_text()
            check(f"tarvolo-trace: the frame of step {step} saved as " in said and saved.name in said,
                  f"stderr does not name the file: {said!r}")
        finally:
            os.close(reader)
            os.close(writer)
    row_function.__name__ = name
    return row_function


viewer_s_saves_beside_the_file = saves_the_frame("viewer_s_saves_beside_the_file", piped=False)
viewer_s_saves_from_a_pipe = saves_the_frame("viewer_s_saves_from_a_pipe", piped=True)
viewer_stalled_pipe_escape = stalled_pipe("viewer_stalled_pipe_escape", Viewer.escape)
viewer_stalled_pipe_close = stalled_pipe("viewer_stalled_pipe_close", close_button)


@dataclass
class Case:
    group: str
    timeout: int  # seconds
    run: Callable[[Row], None]


ROWS = [
    Case("start-up", 30, standard_streams_closed),
    Case("start-up", 60, deleted_directory),
    Case("start-up", 30, dead_stderr_recording_refused),
    Case("start-up", 30, dead_stderr_no_sound),
    Case("start-up", 60, installed_with_empty_path),
    Case("start-up", 60, installed_in_a_newline_directory),
    Case("start-up", 60, small_address_spaces),
    Case("start-up", 30, huge_picture_small_address_space),
    Case("start-up", 120, game_each_allocation_fails),
    Case("start-up", 120, trace_each_allocation_fails),
    Case("signals", 120, ending_signals_write_the_recording),
    Case("input", 30, escape_behind_click_burst),
    Case("input", 120, click_burst_kept_whole),
    Case("input", 120, escape_after_xtest_flood),
    Case("input", 60, escape_after_xdotool_flood),
    Case("recording", 30, fifo_without_reader),
    Case("recording", 30, fifo_with_slow_reader),
    Case("recording", 30, pipe_reader_gone),
    Case("recording", 60, file_size_limit),
    Case("recording", 60, two_games_one_file),
    Case("recording", 60, disk_full),
    Case("recording", 60, wall_clock_back),
    Case("recording", 60, wall_clock_ahead),
    Case("snap", 30, snap_onto_standard_output),
    Case("snap", 30, snap_onto_standard_error),
    Case("snap", 30, snap_to_a_long_path),
    Case("snap", 30, snap_without_a_temporary),
    Case("snap", 30, header_with_control_bytes),
    Case("snap", 60, file_size_limit_signals_nothing),
    Case("snap", 60, non_blocking_output_slow_reader),
    Case("snap", 30, events_past_the_queue),
    Case("viewer", 30, viewer_paused_presents_nothing),
    Case("viewer", 60, viewer_right_steps_one_pass),
    Case("viewer", 30, viewer_speeds),
    Case("viewer", 60, viewer_home_starts_over),
    Case("viewer", 30, viewer_time_far_ahead),
    Case("viewer", 30, viewer_game_stopped),
    Case("viewer", 30, viewer_pace_far_apart),
    Case("viewer", 30, viewer_stalled_pipe_escape),
    Case("viewer", 30, viewer_stalled_pipe_close),
    Case("viewer", 60, viewer_sparse_4gb_file),
    Case("viewer", 60, viewer_400mb_recording),
    Case("viewer", 30, viewer_space_in_goal_pause),
    Case("viewer", 30, viewer_s_saves_beside_the_file),
    Case("viewer", 30, viewer_s_saves_from_a_pipe),
    Case("viewer", 30, viewer_length_at_a_display_pace),
    Case("viewer", 30, viewer_s_under_file_size_limit),
]


def timed_out(signum, frame):
    raise RowFailed("timed out")


def run_row(case, options):
    with tempfile.TemporaryDirectory() as scratch:
        row = Row(options, Path(scratch))
        signal.signal(signal.SIGALRM, timed_out)
        signal.alarm(case.timeout)
        try:
            return None, case.run(row)
        except (RowFailed, subprocess.SubprocessError, OSError) as failure:
            return str(failure) or type(failure).__name__, None
        finally:
            signal.alarm(0)
            row.end()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("group", choices=sorted({case.group for case in ROWS}))
    for program in ("game", "trace", "build", "project", "frame-log", "wall-clock", "last-frame", "command-list",
                    "failing-new"):
        parser.add_argument(f"--{program}", type=os.path.abspath)
    parser.add_argument("--row", help="run only the row of this name (its function's)")
    options = parser.parse_args()
    failed = 0
    for case in (case for case in ROWS if case.group == options.group and options.row in (None, case.run.__name__)):
        began = time.monotonic()
        failure, note = run_row(case, options)
        failed += failure is not None
        verdict = f"FAILED: {failure}" if failure else note or "ok"
        print(f"{case.run.__name__}: {verdict} ({time.monotonic() - began:.1f} s)", flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
