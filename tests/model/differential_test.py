#!/usr/bin/env python3
"""differential_test.py: plays generated scripts through tarvolo-trace and checks every line against match_model."""

import argparse
import itertools
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
from collections import Counter
from concurrent.futures import ProcessPoolExecutor

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import match_model as model  # noqa: E402
import script_commands  # noqa: E402

FILE_NAMES = {}  # trace key -> file below data/, from the game's picture table, read in main

# The usual pictures, then odd sizes so that every halving and every picture-size read shows. A picture
# a set leaves out, as one the rules never measure may be, is written OTHER_PICTURE_SIZE.
OTHER_PICTURE_SIZE = (20, 20)
SIZE_SETS = [
    {"field": (600, 670), "intro": (200, 100), "redPlayer": (30, 30), "yellowPlayer": (30, 30),
     "bottomGoal": (160, 60), "topGoal": (160, 60), "ball": (15, 15), "target": (10, 10),
     "win": (200, 150), "lose": (210, 140), "playButton": (80, 30)},
    {"field": (600, 670), "intro": (301, 201), "redPlayer": (31, 29), "yellowPlayer": (27, 33),
     "bottomGoal": (170, 40), "topGoal": (150, 50), "ball": (17, 13), "target": (9, 11),
     "win": (251, 121), "lose": (199, 99), "playButton": (81, 31)},
    {"field": (587, 655), "intro": (100, 100), "redPlayer": (33, 27), "yellowPlayer": (29, 31),
     "bottomGoal": (171, 47), "topGoal": (163, 61), "ball": (13, 19), "target": (15, 15),
     "win": (150, 150), "lose": (150, 150), "playButton": (99, 45)},
    # A short pitch: Yellow homes above the window, goal zones close together, wingers near their limit.
    {"field": (401, 241), "intro": (64, 64), "redPlayer": (30, 30), "yellowPlayer": (30, 30),
     "bottomGoal": (121, 41), "topGoal": (120, 40), "ball": (15, 15), "target": (10, 10),
     "win": (100, 80), "lose": (100, 80), "playButton": (80, 30)},
]

REQUIRED_COVERAGE = ["red take", "red carry", "red dribble", "red click shot", "red goal",
                     "red shot past the top goal", "release flight", "red carrier loses the ball",
                     "yellow take", "two yellow carriers", "yellow shot drift 0", "yellow shot drift 1",
                     "yellow shot drift 2", "yellow shot drift 3", "yellow goal", "side exit",
                     "minute closes", "match end", "restart", "escape"]
# Each threshold must be met exactly and missed by one somewhere, or an off-by-one there would pass.
EDGES = ["minute", "side exit right", "side exit left", "top exit", "top goal zone right", "top goal zone left",
         "top goal zone bottom", "bottom goal zone right", "bottom goal zone left", "bottom goal zone top",
         "home", "red chase trigger", "wing limit", "release", "red take", "red lost", "yellow chase trigger",
         "yellow take", "yellow shot", "play button click right", "play button click bottom",
         "top goal click right", "top goal click bottom"]
REQUIRED_COVERAGE += ["edge: %s %s" % (rule, side) for rule in EDGES for side in ("on", "past")]
# Every command of the game is written by some scenario, so that the model's reading of it is checked, but
# `snap`: it changes no line the model predicts (the trace tool's own test checks the frames it saves).
UNWRITTEN_COMMANDS = {"snap"}

DEFAULT_SCENARIOS = 48


# ---- fixture pictures --------------------------------------------------------

def write_data_dir(root, sizes):
    data = os.path.join(root, "data")
    os.makedirs(os.path.join(data, "font1"))
    colours = ["green", "navy", "red", "yellow", "white", "gray", "orange", "magenta", "cyan", "blue", "black"]
    for (name, size), colour in zip(sizes.items(), itertools.cycle(colours)):
        path = os.path.join(data, FILE_NAMES[name])
        subprocess.run(["convert", "-size", "%dx%d" % size, "xc:" + colour, "BMP3:" + path], check=True)
    with open(os.path.join(data, "font1", "font.ini"), "w") as f:
        f.write("256\n")
    with open(os.path.join(data, "font1", "font.raw"), "wb") as f:
        f.write(bytes(65536))
    with open(os.path.join(data, "font1", "font.dat"), "wb") as f:
        f.write(bytes([8] * 256))


# ---- scenario generation ---------------------------------------------------------

class ScenarioWriter:
    """Writes a script while running the model on it, so each choice can aim at a moment of play."""

    def __init__(self, rng, sizes, commands):
        self.rng = rng
        self.sizes = sizes
        self.commands = commands
        self.world = model.world_at_start_up(sizes)
        self.lines = []
        self.line_of_pass = [0]

    def emit(self, text):
        self.lines.append(text)
        for _ in run_line(self.world, self.commands, text):
            self.line_of_pass.append(len(self.lines) - 1)

    def steps(self, n):
        self.emit("step %d" % n if n != 1 else "step")

    @property
    def passes(self):
        return self.world.step

    def random_point(self):
        W, H = self.sizes["field"]
        return self.rng.randint(0, W + 40), self.rng.randint(0, H + 20)

    def point_in_area(self, rect, size):
        edge_x = [rect[0], rect[0] + size[0]]
        edge_y = [rect[1], rect[1] + size[1]]
        x = self.rng.choice(edge_x) if self.rng.random() < 0.2 else self.rng.randint(*edge_x)
        y = self.rng.choice(edge_y) if self.rng.random() < 0.2 else self.rng.randint(*edge_y)
        return max(x, 0), max(y, 0)

    def goal_point(self):
        return self.point_in_area(self.world.topGoalRect, self.sizes["topGoal"])

    def attacking_target(self):
        gx, gy = self.world.topGoalRect
        x = self.rng.randint(max(gx - 60, 0), gx + 220)
        if self.rng.random() < 0.3:
            # A winger that carries the ball to these rows meets its y <= 99 limit as soon as it lets go.
            return x, model.WING_LIMIT_Y + self.rng.choice([-10, -9, 0, 1])
        return x, self.rng.randint(gy + 60, gy + 220)

    def click(self, x, y, hold=1, end="release"):
        """A press held for `hold` passes (a held press repeats), ended by any event that replaces it."""
        self.emit("press %d %d%s" % (x, y, self.rng.choice(["", "", " 1", " 2", " 3"])))
        self.steps(hold)
        self.emit({"release": "release %d %d" % (x, y), "motion": "motion %d %d" % (x + 1, y),
                   "keyup": "keyup 32"}[end])
        self.steps(self.rng.randint(1, 3))

    def stray_event(self):
        x, y = self.random_point()
        self.emit(self.rng.choice(["motion %d %d" % (x, y), "keydown %d" % self.rng.choice([32, 13, 97, 273, 300]),
                                   "keyup %d" % self.rng.choice([27, 32, 97]), "quit", "release %d %d" % (x, y),
                                   # a window's focus, an expose, a user event: the rules read only their arrival
                                   "event %d" % self.rng.choice([1, 17, 24])]))
        self.steps(self.rng.randint(1, 5))

    def queued_burst(self):
        for _ in range(self.rng.randint(2, 4)):
            kind = self.rng.random()
            x, y = self.goal_point() if kind < 0.3 else self.random_point()
            self.emit(("press %d %d" if kind < 0.7 else "motion %d %d") % (x, y))
        self.steps(self.rng.randint(3, 8))

    def time_jump(self):
        if self.rng.random() < 0.5:
            self.emit("advance %d" % self.rng.choice([self.rng.randint(1, 3000), self.rng.randint(20000, 70000)]))
        else:
            self.emit("time %d" % (self.world.ticks + self.rng.randint(0, 90000)))

    def hide_in_a_corner(self):
        """Right after a goal Yellow walks home blind to the ball, so a Red carrier led to a bottom
        corner keeps it for hundreds of passes: the wingers reach their limit, or the ball goes out right."""
        W, H = self.sizes["field"]
        corner = self.rng.choice([(0, H), (W + self.rng.randint(-20, 40), H - self.rng.randint(0, 100))])
        self.click(*corner)
        self.steps(self.rng.randint(200, 700))

    def play_turn(self):
        w, rng = self.world, self.rng
        if w.delayMs and rng.random() < 0.5:
            return self.hide_in_a_corner()
        if w.possession == model.Red and w.ballFlight == model.Grounded and rng.random() < 0.3:
            self.click(*self.goal_point(), hold=rng.choice([1, 1, 2, 5]))
            self.steps(rng.randint(5, 40))
            return
        r = rng.random()
        if r < 0.35:
            self.steps(rng.randint(1, 40))
        elif r < 0.60:
            target = self.attacking_target() if rng.random() < 0.5 else self.random_point()
            self.click(*target, hold=rng.randint(1, 6), end=rng.choice(["release", "motion", "keyup"]))
        elif r < 0.68:
            self.click(*self.goal_point(), hold=rng.choice([1, 3, 30, 80]))
        elif r < 0.78:
            self.stray_event()
        elif r < 0.84:
            self.queued_burst()
        elif r < 0.95:
            self.time_jump()
        else:
            self.emit("pace %d" % rng.choice([16, 17, 16, 17, 0, 1, 33]))

    def results_turn(self):
        rng = self.rng
        self.steps(rng.randint(1, 30))
        if rng.random() < 0.4:
            self.click(*self.random_point(), hold=rng.randint(1, 4))
        else:
            self.click(*self.point_in_area(self.world.playButtonRect, self.sizes["playButton"]),
                       hold=rng.randint(1, 4))

    def write(self, budget):
        rng = self.rng
        self.emit("pace %d" % rng.choice([16, 17]))
        self.emit("time %d" % rng.choice([0, 0, 2500, 59999, 75000, 185000]))
        self.steps(rng.randint(1, 40))
        if rng.random() < 0.05:
            return self.escape()
        self.click(*self.random_point(), hold=rng.randint(1, 3))
        while self.passes < budget and not self.world.exited:
            if self.world.matchOver:
                self.results_turn()
            else:
                self.play_turn()
        if rng.random() < 0.5:
            self.escape()

    def escape(self):
        self.emit("keydown 27")
        self.steps(self.rng.randint(1, 3))


# ---- running and comparing -----------------------------------------------------

def run_trace(binary, set_dir, script_path):
    """The lines the trace printed, and what went wrong, if anything: a game whose clock ran ahead
    of the model's can make a later `time` line go backwards, so the lines are compared first."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    done = subprocess.run([binary, script_path], cwd=set_dir, env=env, capture_output=True, text=True)
    lines = []
    for text in done.stdout.splitlines():
        try:
            lines.append(json.loads(text))
        except json.JSONDecodeError as error:
            return lines, "tarvolo-trace printed a line that is not JSON: %s: %r" % (error, text[:200])
    if done.returncode != 0:
        return lines, "tarvolo-trace exited %d: %s" % (done.returncode, done.stderr.strip()[-500:])
    return lines, None


def differences(expected, actual, path=""):
    """Yields (field, expected, actual) for each leaf that differs."""
    if isinstance(expected, dict) and isinstance(actual, dict):
        for key in list(expected) + [k for k in actual if k not in expected]:
            yield from differences(expected.get(key, "<absent>"), actual.get(key, "<absent>"),
                                   path + "." + key if path else key)
    elif isinstance(expected, list) and isinstance(actual, list) and len(expected) == len(actual):
        for i, (e, a) in enumerate(zip(expected, actual)):
            yield from differences(e, a, "%s[%d]" % (path, i))
    elif isinstance(expected, float) and isinstance(actual, (int, float)) and not isinstance(actual, bool):
        if expected != float(actual):
            yield path, "%.17g" % expected, "%.17g" % actual
    elif expected != actual or type(expected) is not type(actual):
        yield path, expected, actual


def run_line(world, commands, text):
    """The model's lines for one script line, read by the game's own command table."""
    command = script_commands.parse(commands, text)
    return model.run_command(world, *command) if command else []


def predicted_lines(sizes, first_line, script, commands):
    world = model.world_from_trace_line(sizes, first_line)
    model.reseed_like_a_fresh_process()
    lines = []
    for text in script:
        lines.extend(run_line(world, commands, text))
    return lines, world.coverage


def first_mismatch(sizes, actual, script, commands):
    if len(actual) < 2:
        return 0, "line count", "a header and the start", len(actual), Counter()
    header = {"sizes": {name: list(size) for name, size in sizes.items()}}
    for field, e, a in differences(header, actual[0]):
        return 0, "header " + field, e, a, Counter()
    own_start = model.state_line(model.world_at_start_up(sizes))
    for field, e, a in differences(own_start, actual[1]):
        return 0, field, e, a, Counter()
    expected, coverage = predicted_lines(sizes, actual[1], script, commands)
    for e_line, a_line in zip(expected, actual[2:]):
        for field, e, a in differences(e_line, a_line):
            return e_line.get("step"), field, e, a, coverage
    if len(expected) != len(actual) - 2:
        return len(expected), "line count", len(expected) + 2, len(actual), coverage
    return None, None, None, None, coverage


def run_scenario(args):
    index, binary, set_dirs, commands = args
    rng = random.Random(1000 + index)
    set_index = index % len(SIZE_SETS)
    sizes = SIZE_SETS[set_index]
    model.reseed_like_a_fresh_process()
    writer = ScenarioWriter(rng, sizes, commands)
    writer.write(budget=rng.randint(1500, 4000))
    script_path = os.path.join(set_dirs[set_index], "scenario%d.script" % index)
    with open(script_path, "w") as f:
        f.write("\n".join(writer.lines) + "\n")
    actual, failure = run_trace(binary, set_dirs[set_index], script_path)
    step, field, expected, got, coverage = first_mismatch(sizes, actual, writer.lines, commands)
    if failure and (step is None or field == "line count"):
        return index, "scenario %d (picture sizes %d): %s" % (index, set_index, failure), Counter(), 0
    if step is None:
        return index, None, coverage, writer.passes
    line = writer.line_of_pass[min(step, len(writer.line_of_pass) - 1)]
    report = ["scenario %d (picture sizes %d): mismatch at step %s, field %s" % (index, set_index, step, field),
              "  expected: %r" % (expected,),
              "  actual:   %r" % (got,),
              "  last script lines up to that step:"]
    report += ["    %4d: %s" % (n + 1, writer.lines[n]) for n in range(max(0, line - 8), line + 1)]
    return index, "\n".join(report), coverage, writer.passes


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("trace_binary")
    parser.add_argument("picture_list", help="prints the game's pictures: file, trace key, keyed or opaque")
    parser.add_argument("command_list", help="prints the game's script commands and their arguments")
    parser.add_argument("--scenarios", type=int, default=DEFAULT_SCENARIOS)
    options = parser.parse_args()
    binary = os.path.abspath(options.trace_binary)
    listed = subprocess.run([options.picture_list], check=True, capture_output=True, text=True).stdout
    FILE_NAMES.update((key, name) for name, key, _ in (line.split() for line in listed.splitlines()))
    for i, sizes in enumerate(SIZE_SETS):
        if not set(sizes) <= set(FILE_NAMES):
            print("size set %d names %s, the game's pictures are %s" % (i, sorted(sizes), sorted(FILE_NAMES)))
            return 1
        SIZE_SETS[i] = {key: sizes.get(key, OTHER_PICTURE_SIZE) for key in FILE_NAMES}  # in the header's order
    commands = script_commands.load(options.command_list)
    unlike = model.commands_unlike_the_games(commands)
    if unlike:
        print("\n".join(unlike))
        return 1
    with tempfile.TemporaryDirectory(prefix="tarvolo-model-") as root:
        set_dirs = []
        for i, sizes in enumerate(SIZE_SETS):
            set_dirs.append(os.path.join(root, "set%d" % i))
            write_data_dir(set_dirs[-1], sizes)
        jobs = [(i, binary, set_dirs, commands) for i in range(options.scenarios)]
        coverage, passes = Counter(), 0
        with ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
            for index, report, scenario_coverage, scenario_passes in pool.map(run_scenario, jobs):
                if report:
                    print(report)
                    keep = os.path.join(tempfile.gettempdir(), "tarvolo-model-failure")
                    shutil.copytree(set_dirs[index % len(SIZE_SETS)], keep, dirs_exist_ok=True)
                    print("  replay: cd %s && %s scenario%d.script" % (keep, binary, index))
                    pool.shutdown(cancel_futures=True)
                    return 1
                coverage.update(scenario_coverage)
                passes += scenario_passes
    print("%d scenarios, %d passes, every line agrees with the model" % (options.scenarios, passes))
    for name in sorted(set(REQUIRED_COVERAGE) | set(coverage)):
        print("  %-34s %d" % (name, coverage[name]))
    required = REQUIRED_COVERAGE + ["command " + name for name in commands if name not in UNWRITTEN_COMMANDS]
    missing = [name for name in required if coverage[name] == 0]
    if missing:
        print("not reached: " + ", ".join(missing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
