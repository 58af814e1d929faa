#!/usr/bin/env python3
"""trace_scripts.py DIR TRACE SOURCE PICTURE_LIST COMMAND_LIST: writes into DIR every script the trace tool's
own test runs (kept as it runs them), long generated matches over the game's data and a short play under names an
address must escape, for the trace page to be compared with TRACE."""

import json
import os
import random
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import differential_test as differential  # noqa: E402
import match_model as model  # noqa: E402
import script_commands  # noqa: E402

GENERATED_MATCHES = 4
# Passes a generated script plays at least: a whole match at 60 a second, its results screen and another kick-off.
MATCH_PASSES = 12000
# Names the page is given escaped, and takes back as the file's: a percent sign, what reads as a dot
# segment, a leading dash, letters beyond ASCII, spaces and the signs that start a query or a fragment.
ODD_NAMES = ["x%25.trace", "%2e%2e.trace", "-lead.trace", "\u00e9t\u00e9 #1.trace", "what?.trace"]
ODD_SCRIPT = "step 3\npress 300 300 1\nstep 2\nrelease 300 300 1\nstep\n"


def keep_trace_tool_scripts(directory, trace, source, picture_list, command_list):
    env = dict(os.environ, TARVOLO_KEEP_SCRIPTS=directory)
    done = subprocess.run(["bash", os.path.join(source, "tests", "trace_tool_test.sh"), trace, picture_list,
                           command_list], env=env, stdout=subprocess.DEVNULL)
    if done.returncode != 0:
        sys.exit("trace_scripts: the trace tool's own test failed (%d)" % done.returncode)


def game_sizes(trace, source):
    """The pictures' sizes in the game's data, as the tool's header gives them."""
    with tempfile.TemporaryDirectory() as scratch:
        os.symlink(os.path.join(source, "data"), os.path.join(scratch, "data"))
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        header = subprocess.run([trace], input="", cwd=scratch, env=env, capture_output=True, text=True,
                                check=True).stdout.splitlines()[0]
    return {name: tuple(size) for name, size in json.loads(header)["sizes"].items()}


def write_generated_matches(directory, sizes, commands):
    for index in range(GENERATED_MATCHES):
        rng = random.Random(2900 + index)
        model.reseed_like_a_fresh_process()
        writer = differential.ScenarioWriter(rng, sizes, commands)
        writer.write(budget=MATCH_PASSES)
        with open(os.path.join(directory, "match_%d.trace" % index), "w") as script:
            script.write("\n".join(writer.lines) + "\n")


def write_odd_names(directory):
    for name in ODD_NAMES:
        with open(os.path.join(directory, name), "w", encoding="utf-8") as script:
            script.write(ODD_SCRIPT)


def main():
    directory, trace, source, picture_list, command_list = (os.path.abspath(argument) for argument in sys.argv[1:6])
    os.makedirs(directory, exist_ok=True)
    for name in os.listdir(directory):
        os.remove(os.path.join(directory, name))
    keep_trace_tool_scripts(directory, trace, source, picture_list, command_list)
    write_generated_matches(directory, game_sizes(trace, source), script_commands.load(command_list))
    write_odd_names(directory)
    print("%d scripts in %s" % (len(os.listdir(directory)), directory))


if __name__ == "__main__":
    main()
