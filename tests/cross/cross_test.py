#!/usr/bin/env python3
"""cross_test.py SCRATCH SOURCE NATIVE_BUILD ARCH=COMMAND...: tarvolo-trace built for other architectures
(each COMMAND runs that build's tool: a path, or an emulator and a path, split on blanks) prints what the
native build's prints, with the same exit status, for every script the trace tool's own test runs, the
examples of docs/trace-tool.md (their output and the files they leave), long generated matches
(whole matches with clicks all over the window, and those the web's comparison plays) and a fan of shots
from the kick-off. It ends with a line of how many scripts passed and failed, for every architecture.

The match is the same everywhere, pass for pass; only the angle of a clicked shot follows the C
library's atan2, which rounds its last bits apart on other machines (the ball moves by whole pixels of
9 cos and 9 sin of it, which no such difference changes). So a line may differ from the native one in
"shotAngle" alone, by at most MAX_ANGLE_ULPS; everything else is compared byte for byte."""

import concurrent.futures
import os
import random
import re
import shlex
import shutil
import struct
import subprocess
import sys

MAX_ANGLE_ULPS = 4
CLICK_MATCHES = 6
# Passes each generated click match plays: three matches of three minutes at 60 a second, and more.
CLICK_MATCH_PASSES = 36000
WINDOW = (600, 670)
PLAY_AGAIN = (280, 390)
# The top goal in the game's data, left, top, right and bottom: a click there while Red has the ball shoots.
TOP_GOAL = (220, 5, 380, 65)
# A click on the kick-off spot at start-up sends the nearest Red player to the ball, which he has after this
# many passes, always at the same place: so a shot in the next pass is the same shot everywhere. The fan of
# such shots at every point of this row of the goal holds one whose angle the x87's atan2 rounds apart.
KICKOFF_SPOT = (293, 328)
KICKOFF_POSSESSION_PASSES = 24
FAN_ROW = 27
ANGLE = re.compile(rb'"shotAngle":([^,}]*)')
# A snap's temporary file is named for the process that makes it.
PROCESS_ID = re.compile(rb"\.tarvolo-trace-[0-9]+-")


def click_match(rng):
    """A script of clicks all over the window, pressed and held a while: many in the top goal, to shoot from
    wherever the ball is, and Play again now and then."""
    lines = ["pace 16"]
    passes = 0
    while passes < CLICK_MATCH_PASSES:
        kind = rng.random()
        if kind < 0.02:
            x, y = PLAY_AGAIN
        elif kind < 0.4:
            x, y = rng.randint(TOP_GOAL[0], TOP_GOAL[2]), rng.randint(TOP_GOAL[1], TOP_GOAL[3])
        else:
            x, y = rng.randint(0, WINDOW[0] - 1), rng.randint(0, WINDOW[1] - 1)
        held, after = rng.randint(1, 12), rng.randint(1, 40)
        lines += ["press %d %d" % (x, y), "step %d" % held, "release %d %d" % (x, y), "step %d" % after]
        passes += held + after
    return "\n".join(lines + ["keydown 27", "step"]) + "\n"


def kickoff_shot(x, y):
    return "\n".join(["press %d %d" % KICKOFF_SPOT, "release %d %d" % KICKOFF_SPOT,
                      "step %d" % KICKOFF_POSSESSION_PASSES, "press %d %d" % (x, y), "release %d %d" % (x, y),
                      "step 60", ""])


def write_scripts(directory, source, native_build):
    native = os.path.join(native_build, "tarvolo-trace")
    subprocess.run([sys.executable, os.path.join(source, "tests", "web", "trace_scripts.py"), directory, native, source,
                    os.path.join(native_build, "tests", "tarvolo-picture-list"),
                    os.path.join(native_build, "tests", "tarvolo-command-list")], check=True, stdout=subprocess.DEVNULL)
    for index in range(CLICK_MATCHES):
        with open(os.path.join(directory, "clicks_%d.trace" % index), "w") as script:
            script.write(click_match(random.Random(3700 + index)))
    for x in range(TOP_GOAL[0], TOP_GOAL[2] + 1):
        with open(os.path.join(directory, "kickoff_shot_%d.trace" % x), "w") as script:
            script.write(kickoff_shot(x, FAN_ROW))
    return sorted(name for name in os.listdir(directory) if name.endswith(".trace"))


def documented_examples(source):
    """The shell blocks of the trace tool's documented examples, as one script."""
    text = open(os.path.join(source, "docs", "trace-tool.md")).read()
    section = text.split("\n## Examples\n", 1)[1].split("\n## ", 1)[0]
    return "\n".join(re.findall(r"^```sh\n(.*?)^```$", section, re.S | re.M))


def scratch_for(scratch, name, source, command):
    """A directory beside the game's data whose build/tarvolo-trace runs COMMAND."""
    where = os.path.join(scratch, name)
    os.makedirs(os.path.join(where, "build"))
    os.makedirs(os.path.join(where, "tmp"))
    os.symlink(os.path.join(source, "data"), os.path.join(where, "data"))
    tool = os.path.join(where, "build", "tarvolo-trace")
    with open(tool, "w") as wrapper:
        wrapper.write('#!/bin/sh\nexec %s "$@"\n' % " ".join(shlex.quote(word) for word in command))
    os.chmod(tool, 0o755)
    return where


def run_script(where, scripts, name):
    done = subprocess.run([os.path.join(where, "build", "tarvolo-trace"), os.path.join(scripts, name)], cwd=where,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, done.stdout, done.stderr


def run_examples(where, examples):
    """The documented examples: what they print, then each file they leave, by its name."""
    tmp = os.path.join(where, "tmp")
    done = subprocess.run(["bash", "-euo", "pipefail", "-c", examples], cwd=where, stdin=subprocess.DEVNULL,
                          env=dict(os.environ, TMPDIR=tmp), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out = done.stdout
    for directory, _, files in sorted(os.walk(tmp)):
        for name in sorted(files):
            if not name.endswith(".trace"):
                out += b"\n== %s\n" % name.encode() + open(os.path.join(directory, name), "rb").read()
    return done.returncode, out, done.stderr


def ulps_apart(a, b):
    def ordered(value):
        bits = struct.unpack("<q", struct.pack("<d", value))[0]
        return bits if bits >= 0 else -(bits & 0x7FFFFFFFFFFFFFFF)
    return abs(ordered(a) - ordered(b))


def difference(native, other):
    """None when OTHER is NATIVE but for shotAngle's last bits, else where they differ; and the lines so differing."""
    a, b = native.split(b"\n"), other.split(b"\n")
    if len(a) != len(b):
        return "%d lines, native %d" % (len(b), len(a)), 0
    angle_lines = 0
    for number, (x, y) in enumerate(zip(a, b), 1):
        if x == y:
            continue
        ax, ay = ANGLE.search(x), ANGLE.search(y)
        if not (ax and ay and ANGLE.sub(b"", x) == ANGLE.sub(b"", y)
                and ulps_apart(float(ax[1]), float(ay[1])) <= MAX_ANGLE_ULPS):
            return "line %d: native %r, here %r" % (number, x[:300], y[:300]), angle_lines
        angle_lines += 1
    return None, angle_lines


def main():
    scratch, source, native_build = (os.path.abspath(argument) for argument in sys.argv[1:4])
    others = dict(argument.split("=", 1) for argument in sys.argv[4:])
    if os.path.exists(scratch):
        shutil.rmtree(scratch)
    scripts = os.path.join(scratch, "scripts")
    os.makedirs(scripts)
    os.environ.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    names = write_scripts(scripts, source, native_build)
    examples = documented_examples(source)
    places = {"native": scratch_for(scratch, "native", source, [os.path.join(native_build, "tarvolo-trace")])}
    for architecture, command in others.items():
        words = [os.path.abspath(word) if os.path.exists(word) else word for word in command.split()]
        places[architecture] = scratch_for(scratch, architecture, source, words)

    def runs(place):
        with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
            results = dict(zip(names, pool.map(lambda name: run_script(place, scripts, name), names)))
        results["docs/trace-tool.md"] = run_examples(place, examples)
        return results

    native = runs(places["native"])
    status, _, err = native["docs/trace-tool.md"]
    if status != 0:
        sys.exit("cross_test: the documented examples failed natively (%d): %s" % (status, err.decode(errors="replace")))
    failures = 0
    for architecture in others:
        results = runs(places[architecture])
        angle_scripts = angle_lines = 0
        for name, (status, out, err) in results.items():
            want_status, want_out, want_err = native[name]
            wrong = []
            if status != want_status:
                wrong.append("exit status %d, native %d" % (status, want_status))
            if PROCESS_ID.sub(b"", err) != PROCESS_ID.sub(b"", want_err):
                wrong.append("stderr %r, native %r" % (err[:300], want_err[:300]))
            if out != want_out:
                where, lines = difference(want_out, out)
                if where:
                    wrong.append("output differs: " + where)
                else:
                    angle_scripts += 1
                    angle_lines += lines
            if wrong:
                failures += 1
                print("FAIL %s %s: %s" % (architecture, name, "; ".join(wrong)))
        size = sum(len(out) for _, out, _ in results.values())
        print("%s: %d scripts and the documented examples, %d bytes of trace; %d differ only in the last bits of "
              "shotAngle, on %d lines" % (architecture, len(names), size, angle_scripts, angle_lines))
    print("%d passed, %d failed" % ((len(names) + 1) * len(others) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
