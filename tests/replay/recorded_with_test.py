#!/usr/bin/env python3
"""recorded_with_test.py GAME TRACE PROJECT: a recording names the version and the data it was played with;
its replay with another version, another picture or font file says which on stderr and prints the same
lines, with the same data or other sounds says nothing, and a recording cut mid-line is refused at that line.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

game, trace, project = (os.path.abspath(argument) for argument in sys.argv[1:4])
headless = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def record(directory):
    """A second of the title screen, recorded by the game from `directory`, stopped as a terminal's Ctrl+C
    would."""
    recording = directory / "session.trace"
    process = subprocess.Popen([game], cwd=directory, env=dict(headless, TARVOLO_RECORD=str(recording)))
    end = time.monotonic() + 10
    while time.monotonic() < end and "step" not in (recording.read_text() if recording.exists() else ""):
        time.sleep(0.1)
    process.terminate()
    process.wait(timeout=10)
    return recording


def flip_last_byte(path):
    data = bytearray(path.read_bytes())
    data[-1] ^= 1
    path.write_bytes(bytes(data))


def another_version(recording):
    first, rest = recording.read_text().split("\n", 1)
    recording.write_text("# Tarvolo 0.0.1" + first[first.index(","):] + "\n" + rest)


def cut_mid_line(recording):
    text = recording.read_text()
    recording.write_text(text[:-2])


def expected_warning(recording, words):
    return f"tarvolo-trace: {recording}: {words}; replaying it all the same, it may not play as recorded\n"


with tempfile.TemporaryDirectory() as scratch:
    scratch = Path(scratch)
    shutil.copytree(Path(project) / "data", scratch / "data")
    made = record(scratch)
    baseline = subprocess.run([trace, str(made)], cwd=scratch, env=headless, capture_output=True, timeout=60)
    lines = made.read_text().count("\n")
    version = made.read_text().split(",", 1)[0].removeprefix("# Tarvolo ")  # the game's, the tool's own
    # name, what is changed in the data or the recording, and the stderr expected (None: stdout is the same too)
    cases = [
        ("the same data", lambda data, recording: None, lambda r: ""),
        ("one picture changed", lambda data, recording: flip_last_byte(data / "campo"),
         lambda r: expected_warning(r, "recorded with another data/campo")),
        ("a font file changed", lambda data, recording: flip_last_byte(data / "font1/font.dat"),
         lambda r: expected_warning(r, "recorded with another data/font1/font.dat")),
        ("a sound changed", lambda data, recording: flip_last_byte(data / "chute"), lambda r: ""),
        ("another version", lambda data, recording: another_version(recording),
         lambda r: expected_warning(r, f"recorded with Tarvolo 0.0.1, this is Tarvolo {version}")),
    ]
    failures = []
    for name, change, said in cases:
        case = scratch / name.replace(" ", "_")
        shutil.copytree(scratch / "data", case / "data")
        recording = case / "session.trace"
        shutil.copy(made, recording)
        change(case / "data", recording)
        run = subprocess.run([trace, str(recording)], cwd=case, env=headless, capture_output=True, timeout=60)
        if run.returncode != 0 or run.stdout != baseline.stdout:
            failures.append(f"{name}: status {run.returncode}, the trace lines differ: {run.stdout != baseline.stdout}")
        if run.stderr.decode() != said(recording):
            failures.append(f"{name}: said {run.stderr.decode()!r}, not {said(recording)!r}")

    cut = scratch / "cut.trace"
    shutil.copy(made, cut)
    cut_mid_line(cut)
    run = subprocess.run([trace, str(cut)], cwd=scratch, env=headless, capture_output=True, timeout=60)
    message = f"tarvolo-trace: {cut}, line {lines}: the recording was cut short in this line: "
    if run.returncode != 2 or not run.stderr.decode().startswith(message):
        failures.append(f"cut mid-line: status {run.returncode}, said {run.stderr.decode()!r}")
    if not baseline.stdout.startswith(run.stdout):
        failures.append("cut mid-line: the lines printed before the cut are not those of the whole recording")

for failure in failures:
    print(f"recorded_with_test: {failure}", file=sys.stderr)
print("recorded_with_test:", "FAILED" if failures else f"{len(cases) + 1} cases ok")
sys.exit(1 if failures else 0)
