#!/usr/bin/env python3
"""hostile_test.py GROUP [--game G] [--trace T] [--build B] [--project P]: what a hostile user or a broken
machine does to the game and its tools, one row of the table a case.

Each row starts one process (the game, the installed command or tarvolo-trace) in conditions that once
broke it, within its own timeout, and checks what a player expects: the game plays on, Escape quits, and
nothing written is silently wrong. A group is one ctest registration: `start-up` (headless), `input`
(under with-xvfb.sh, driven by xdotool), `recording` (under with-xvfb.sh: where the game is told to
record) and `snap`. A row's function may return a note, such as why it was skipped. A new case is a function and its row in ROWS.
"""
import argparse
import json
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable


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


def recording_started(path):
    return lambda: path.exists() and path.read_text(errors="replace").startswith("# Tarvolo")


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


# --- input ------------------------------------------------------------------------------------------

class Window:
    """The game in a window of the X server in DISPLAY, recording to `recording` (unless it refuses to, when
    `recorded` is false), driven by xdotool; other arguments are Row.start's."""

    def __init__(self, row, recording, recorded=True, **kwargs):
        self.recording = recording
        env = dict(kwargs.pop("env", {}), TARVOLO_RECORD=str(recording))
        self.game = row.start([row.options.game], cwd=row.game_directory(), env=env, **kwargs)
        found = wait_for(self.find, 10, 0.1)
        check(found, "the game opened no window")
        if recorded:
            check(wait_for(recording_started(recording), 10), "the game did not start its recording")

    def find(self):
        search = subprocess.run(["xdotool", "search", "--name", "^Tarvolo - Mendrix$"],
                                capture_output=True, text=True)
        self.window = search.stdout.split()[0] if search.stdout.split() else None
        return self.window is not None

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True, stderr=subprocess.DEVNULL)

    def click_burst(self, clicks, delay_ms):
        self.xdotool("mousemove", "--window", self.window, "300", "400")
        self.xdotool("click", "--repeat", str(clicks), "--delay", str(delay_ms), "1")

    def escape(self):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], stderr=subprocess.DEVNULL)
        self.xdotool("key", "--window", self.window, "Escape")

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


@dataclass
class Case:
    group: str
    timeout: int  # seconds
    run: Callable[[Row], None]


ROWS = [
    Case("start-up", 30, standard_streams_closed),
    Case("start-up", 60, deleted_directory),
    Case("input", 30, escape_behind_click_burst),
    Case("input", 120, click_burst_kept_whole),
    Case("recording", 30, fifo_without_reader),
    Case("recording", 30, fifo_with_slow_reader),
    Case("recording", 30, pipe_reader_gone),
    Case("recording", 60, file_size_limit),
    Case("recording", 60, two_games_one_file),
    Case("recording", 60, disk_full),
    Case("snap", 30, snap_onto_standard_output),
    Case("snap", 30, snap_onto_standard_error),
    Case("snap", 30, snap_to_a_long_path),
    Case("snap", 30, snap_without_a_temporary),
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
    for program in ("game", "trace", "build", "project"):
        parser.add_argument(f"--{program}", type=os.path.abspath)
    options = parser.parse_args()
    failed = 0
    for case in (case for case in ROWS if case.group == options.group):
        began = time.monotonic()
        failure, note = run_row(case, options)
        failed += failure is not None
        verdict = f"FAILED: {failure}" if failure else note or "ok"
        print(f"{case.run.__name__}: {verdict} ({time.monotonic() - began:.1f} s)", flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
