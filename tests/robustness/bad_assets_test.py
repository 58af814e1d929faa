#!/usr/bin/env python3
"""bad_assets_test.py: the real game started over a copy of data/ with one asset broken, once per case.

Usage: bad_assets_test.py GAME DATA_DIR PICTURE_LIST [--window]

Each case must end in one of two ways: the game runs (still alive after a
while, nothing on stderr), or it stops at start-up, within seconds, with status
1 and one line on stderr naming the file (or saying what a case expects). Where
the outcome is certain the case also says which one. Nothing is ever written to
stdout. A few cases change the start instead of a file: no data/ at all, no
display. With --window (under tests/with-xvfb.sh) a few running cases are
played in a real window instead and must end with status 0 on Escape.
The pictures are the game's own list (PICTURE_LIST prints it), and a file in
DATA_DIR that no case breaks fails, so a new asset cannot go untried.
"""
import collections
import concurrent.futures
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from screens import press_escape, window_ids  # noqa: E402

PICTURES = []  # the game's picture table, read in main
SOUNDS = ["chute", "pito", "final"]
ICON = "data/icon"
FONT = "data/font1"
RUN_SECONDS = 1.5
EXIT_SECONDS = 10

RUNS, FAILS, EITHER = "runs", "fails", "either"

# PATH is the file HOW breaks (HOW None: no file); SAYS, if given, is what the
# message must contain ({workdir} is the case's directory); SETTING changes the
# environment (a value of None removes the variable).
Case = collections.namedtuple("Case", "path label how expected says setting", defaults=(None, None))


class CaseError(Exception):
    pass


# ---- ways to break one file; each gets the file's path in the case's data copy

def replace(path, data):
    """Writes a new file rather than changing the old one in place."""
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.unlink(path)
    with open(path, "wb") as out:
        out.write(data)


def read(path):
    with open(path, "rb") as source:
        return source.read()


def missing(path):
    os.unlink(path)


def empty(path):
    replace(path, b"")


def garbage(path):
    size = os.path.getsize(path)
    replace(path, random.Random(path.encode()).randbytes(max(size, 64)))


def directory(path):
    os.unlink(path)
    os.mkdir(path)
    open(os.path.join(path, "inside"), "wb").close()


def unreadable(path):
    os.chmod(path, 0)


def named_pipe(path):
    """Opened for reading without a writer, a named pipe waits for one for ever."""
    missing(path)
    os.mkfifo(path)


def read_error(path):
    """A regular file by its mode whose every read fails: the first page of memory is never mapped."""
    missing(path)
    os.symlink("/proc/self/mem", path)


# The ways to put something other than a readable regular file in a file's place, and what the message says.
NOT_FILES = [("a directory", directory, "not a regular file (a directory)"),
             ("a named pipe", named_pipe, "not a regular file (a named pipe)"),
             ("a read error", read_error, "Input/output error")]


def garbage_pixels(path):
    """Header and palette kept, every pixel byte random: any index of a full palette is a colour."""
    data = read(path)
    offset = bmp_fields(data)["offset"]
    replace(path, data[:offset] + random.Random(path.encode()).randbytes(len(data) - offset))


def truncate_at(offset):
    """Keeps the first OFFSET bytes; a negative OFFSET counts from the end."""
    def truncate(path):
        data = read(path)
        replace(path, data[:offset if offset >= 0 else len(data) + offset])
    return truncate


def bmp_fields(data):
    offset, header_size = struct.unpack_from("<I I", data, 10)
    width, height = struct.unpack_from("<i i", data, 18)
    depth, = struct.unpack_from("<H", data, 28)
    return {"offset": offset, "header": header_size, "width": width, "height": height, "depth": depth}


def truncate_mid(part):
    """Cuts a picture in the middle of its palette or of its pixel rows."""
    def truncate(path):
        data = read(path)
        fields = bmp_fields(data)
        palette_start = 14 + fields["header"]
        if part == "palette":
            if fields["offset"] <= palette_start:
                raise CaseError(f"{path} has no palette to cut")
            cut = (palette_start + fields["offset"]) // 2
        else:
            cut = (fields["offset"] + len(data)) // 2
        replace(path, data[:cut])
    return truncate


def patch_field(offset, fmt, value):
    def patch(path):
        data = bytearray(read(path))
        struct.pack_into(fmt, data, offset, value)
        replace(path, bytes(data))
    return patch


def converted(*arguments, output="BMP3", depth=None):
    """The same picture rewritten by ImageMagick as OUTPUT; DEPTH is checked in the result."""
    def convert(path):
        target = path + ".new"
        subprocess.run(["convert", "bmp:" + path, *arguments, f"{output}:{target}"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        data = read(target)
        os.unlink(target)
        if depth is not None and bmp_fields(data)["depth"] != depth:
            raise CaseError(f"convert made a {bmp_fields(data)['depth']}-bit picture, not {depth}-bit")
        replace(path, data)
    return convert


def resized(width, height):
    def resize(path):
        keep = "truecolor" if bmp_fields(read(path))["depth"] > 8 else "palette"
        converted("-resize", f"{width}x{height}!", "-type", keep, "-compress", "none")(path)
    return resize


def stretched_row(width):
    """One row WIDTH pixels long, of the picture's own depth and palette: wider than ImageMagick allows."""
    def stretch(path):
        data = read(path)
        fields = bmp_fields(data)
        depth = 24 if fields["depth"] > 8 else 8
        palette_bytes = data[14 + fields["header"]:fields["offset"]] if depth == 8 else b""
        palette = [(c[2], c[1], c[0]) for c in zip(*[iter(palette_bytes)] * 4)]
        first_row = data[fields["offset"]:fields["offset"] + fields["width"] * depth // 8]
        row = (first_row * (width // max(1, fields["width"]) + 1))[:width * depth // 8]
        replace(path, bmp_file(width, 1, depth, palette, row.ljust((width * depth + 31) // 32 * 4, b"\0")))
    return stretch


def bmp_file(width, height, depth, palette, pixels, header_size=40):
    """A Windows BMP whose header says what the arguments say, pixels as given."""
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + header_size + len(colours)
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, depth, 0, len(pixels),
                       2835, 2835, len(palette), 0).ljust(header_size, b"\0")
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + colours + pixels


def written(data):
    return lambda path: replace(path, data)


def sound_resampled(path):
    target = path + ".wav"
    subprocess.run(["sox", "-t", "wav", path, "-r", "11025", "-c", "1", "-b", "8", target], check=True)
    replace(path, read(target))
    os.unlink(target)


def font_ini(text):
    return written(text.encode())


# ---- the table

def picture_cases(name):
    path = "data/" + name
    depths = [(1, ["-type", "bilevel"], "BMP3"),
              (4, ["-colors", "16", "-type", "palette", "-depth", "4"], "BMP3"),
              (8, ["-colors", "200", "-type", "palette"], "BMP3"),
              (16, ["-type", "truecolor", "-define", "bmp:subtype=RGB565"], "BMP"),
              (24, ["-type", "truecolor"], "BMP3"),
              (32, ["-alpha", "set", "-define", "bmp3:alpha=true"], "BMP3")]
    own_depth = 24 if name in ("campo", "intro") else 8
    cases = [
        ("missing", missing, FAILS),
        ("empty", empty, FAILS),
        ("garbage", garbage, FAILS),
        ("unreadable", unreadable, FAILS),
        ("cut in the file header", truncate_at(10), FAILS),
        ("cut in the info header", truncate_at(30), FAILS),
        ("cut in the pixels", truncate_mid("pixels"), FAILS),
        ("last byte missing", truncate_at(-1), FAILS),
        ("width 0", patch_field(18, "<i", 0), FAILS),
        ("height 0", patch_field(22, "<i", 0), FAILS),
        ("depth 7", patch_field(28, "<H", 7), FAILS),
        ("run-length compressed", converted("-colors", "200", "-type", "palette", "-compress", "RLE"), FAILS),
        ("garbage pixels", garbage_pixels, RUNS),
        ("rows top down", lambda p: patch_field(22, "<i", -bmp_fields(read(p))["height"])(p), RUNS),
        ("1 x 1", resized(1, 1), RUNS),
        # SDL 1.2 has a 16-bit pitch; whether it takes such a picture is its own choice.
        ("20000 x 1", stretched_row(20000), EITHER),
        ("claims 30000 x 30000 in 100 bytes",
         written(bmp_file(30000, 30000, 24, [], bytes(46))), FAILS),
        # Sizes whose product overflows 64 bits if multiplied carelessly.
        ("claims 2147483647 x -2147483647 at 32 bits",
         written(bmp_file(2147483647, -2147483647, 32, [], bytes(46))), FAILS),
        # Palette indices beyond a two-colour palette: refused, or drawn, but never read past it.
        ("indices beyond the palette",
         written(bmp_file(16, 16, 8, [(0, 0, 0), (255, 255, 255)], bytes(range(256)))), EITHER),
    ]
    if name not in ("campo", "intro"):
        cases.append(("cut in the palette", truncate_mid("palette"), FAILS))
    cases += [(f"{depth}-bit", converted(*arguments, "-compress", "none", output=output, depth=depth), RUNS)
              for depth, arguments, output in depths if depth != own_depth]
    return ([Case(path, label, how, expected) for label, how, expected in cases] +
            [Case(path, label, how, FAILS, f"{path}: {says}") for label, how, says in NOT_FILES])


ODD_SIZES = [
    ("data/campo", "pitch 100 x 100", resized(100, 100)),
    ("data/campo", "pitch 1200 x 1400", resized(1200, 1400)),
    ("data/isport", "top goal 800 x 60, wider than the pitch", resized(800, 60)),
    ("data/import", "bottom goal 800 x 700, larger than the pitch", resized(800, 700)),
    ("data/pelota", "ball 1 x 1", resized(1, 1)),
    ("data/implayer", "red player 300 x 300", resized(300, 300)),
    ("data/bplay", "play button 2000 x 2000", resized(2000, 2000)),
]


def sound_cases(name):
    """A sound that cannot be had leaves the game silent: every case runs."""
    path = "data/" + name
    cases = [("missing", missing), ("empty", empty), ("garbage", garbage), ("unreadable", unreadable),
             ("cut in the header", truncate_at(20)), ("cut in the samples", truncate_at(-1000)),
             ("8-bit mono 11025 Hz", sound_resampled)]
    cases += [(label, how) for label, how, _ in NOT_FILES]
    return [Case(path, label, how, RUNS) for label, how in cases]


def icon_cases():
    """The window's icon is optional: whatever is wrong with it, the game runs, and says nothing."""
    cases = [("missing", missing), ("empty", empty), ("garbage", garbage), ("unreadable", unreadable),
             ("cut in the pixels", truncate_mid("pixels")), ("width 0", patch_field(18, "<i", 0)),
             ("claims 30000 x 30000 in 100 bytes", written(bmp_file(30000, 30000, 24, [], bytes(46)))),
             ("24-bit", converted("-type", "truecolor", "-compress", "none", output="BMP3"))]
    cases += [(label, how) for label, how, _ in NOT_FILES]
    return [Case(ICON, label, how, RUNS) for label, how in cases]


def font_cases():
    ini, raw, dat = FONT + "/font.ini", FONT + "/font.raw", FONT + "/font.dat"
    cases = [
        Case(ini, "missing", missing, FAILS, f"{ini}: No such file or directory"),
        Case(ini, "empty", empty, FAILS),
        Case(ini, "no number", font_ini("sixteen\n"), FAILS, f"{ini}: line 1: "),
        Case(ini, "no number on line 2", font_ini("\nsixteen\n"), FAILS, f"{ini}: line 2: "),
        Case(ini, "0", font_ini("0\n"), FAILS),
        Case(ini, "-5", font_ini("-5\n"), FAILS),
        Case(ini, "17 (cells of 1 pixel)", font_ini("17\n"), RUNS),
        Case(ini, "100 (not a multiple of 16)", font_ini("100\n"), RUNS),
        Case(ini, "4096 (the largest taken)", font_ini("4096\n"), RUNS),
        Case(ini, "4097", font_ini("4097\n"), FAILS),
        Case(ini, "99999999", font_ini("99999999\n"), FAILS),
        Case(ini, "99999999999999999999 (beyond 64 bits)", font_ini("99999999999999999999\n"), FAILS),
        Case(ini, "unreadable", unreadable, FAILS),
        Case(raw, "missing", missing, FAILS, f"{raw}: No such file or directory"),
        Case(raw, "unreadable", unreadable, FAILS),
        Case(raw, "short", truncate_at(1000), RUNS),
        Case(raw, "empty", empty, RUNS),
        # Without font.dat every glyph is one cell wide; one that cannot be opened counts as absent.
        Case(dat, "missing", missing, RUNS),
        Case(dat, "short", truncate_at(10), RUNS),
        Case(dat, "empty", empty, RUNS),
        Case(dat, "unreadable", unreadable, RUNS),
        Case(FONT, "missing directory", shutil.rmtree, FAILS, f"{ini}: No such file or directory"),
    ]
    return cases + [Case(path, label, how, FAILS, f"{path}: {says}")
                    for path in (ini, raw, dat) for label, how, says in NOT_FILES]


def dead_display():
    """A display number no server listens on: its socket is not there."""
    for number in range(600, 1000):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return f":{number}"
    raise CaseError("every display from :600 to :999 is taken")


NO_DISPLAY = "cannot open the window: no display (is DISPLAY set?)"
UNSET_VIDEO = {"SDL_VIDEODRIVER": None, "WAYLAND_DISPLAY": None}


def start_cases():
    """Starts that break no file: where there is no data/, and where there is no display to open a window on."""
    dead = dead_display()
    return [
        Case("data", "started in a directory without data/", shutil.rmtree, FAILS,
             "no data/ directory in {workdir}: start the game from the directory that holds data/, "
             "or with the installed tarvolo command"),
        # Left to choose, SDL would draw the game as text on the terminal, or in no window at all.
        Case("", "no display: DISPLAY unset", None, FAILS, NO_DISPLAY, dict(UNSET_VIDEO, DISPLAY=None)),
        # SDL's own reason follows the display's name: a typo and a dead server are told apart by it.
        Case("", "no display: DISPLAY names a dead server", None, FAILS, f"cannot open the window on DISPLAY={dead}: ",
             dict(UNSET_VIDEO, DISPLAY=dead)),
        # A driver the user names is the one used: the dummy needs no display.
        Case("", "no display, SDL_VIDEODRIVER=dummy asked for", None, RUNS, None, {"DISPLAY": None}),
    ]


def all_cases():
    cases = [case for name in PICTURES for case in picture_cases(name)]
    cases += [Case(path, label, how, RUNS) for path, label, how in ODD_SIZES]
    cases += [case for name in SOUNDS for case in sound_cases(name)]
    return cases + icon_cases() + font_cases() + start_cases()


# ---- running one case

def privilege_drop():
    """How to start the game so that a file's mode counts: root reads a mode-000 file."""
    if os.geteuid() != 0:
        return []
    probe = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "true"]
    if shutil.which("setpriv") and subprocess.run(probe, capture_output=True).returncode == 0:
        return probe[:-1]
    return None


def open_to_all(root):
    for place, directories, files in os.walk(root):
        os.chmod(place, 0o755)
        for name in files:
            os.chmod(os.path.join(place, name), 0o644)


def stderr_verdict(stderr, expected_text):
    lines = stderr.decode(errors="replace").splitlines()
    if len(lines) != 1:
        return f"{len(lines)} lines on stderr: {lines[:3]}"
    if not lines[0].startswith("tarvolo: ") or expected_text not in lines[0]:
        return f"the message does not say {expected_text!r}: {lines[0]}"
    return None


def run_game(command, workdir, environment, patience):
    """The outcome, what the game wrote to stdout and how long it took to end or be judged running.
    Outcomes: ('runs',), ('noisy', stderr) if alive but talking, ('unstoppable',) if SIGTERM is
    ignored, ('exit', status, stderr) or ('signal', n, stderr)."""
    with tempfile.TemporaryFile() as output, tempfile.TemporaryFile() as errors:
        started = time.monotonic()
        game = subprocess.Popen(command, cwd=workdir, env=environment, stdin=subprocess.DEVNULL,
                                stdout=output, stderr=errors)
        outcome = wait_for_game(game, errors, patience)
        seconds = time.monotonic() - started
        output.seek(0)
        return outcome, output.read(), seconds


def wait_for_game(game, errors, patience):
    try:
        status = game.wait(timeout=patience)
    except subprocess.TimeoutExpired:
        status = None
    errors.seek(0)
    text = errors.read()
    if status is not None:
        return ("signal", -status, text) if status < 0 else ("exit", status, text)
    if text:
        game.kill()
        game.wait()
        return ("noisy", text)
    game.send_signal(signal.SIGTERM)
    try:
        game.wait(timeout=EXIT_SECONDS)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
        return ("unstoppable",)
    return ("runs",)


def judge(outcome, output, case, workdir):
    if output:
        return f"wrote {len(output)} bytes to stdout"
    if outcome[0] == "runs":
        return None if case.expected in (RUNS, EITHER) else "the game runs"
    if outcome[0] == "noisy":
        return "runs but wrote to stderr"
    if outcome[0] == "unstoppable":
        return "runs, but SIGTERM did not stop it"
    kind, value, stderr = outcome
    if kind == "signal":
        return f"killed by signal {value}: {stderr.decode(errors='replace').strip()[:300]}"
    if value != 1:
        return f"ended with status {value}: {stderr.decode(errors='replace').strip()[:300]}"
    if case.expected == RUNS:
        return f"stopped: {stderr.decode(errors='replace').strip()}"
    return stderr_verdict(stderr, case.says.format(workdir=workdir) if case.says else case.path)


def describe(outcome):
    if outcome[0] in ("runs", "unstoppable"):
        return "runs"
    if outcome[0] == "noisy":
        return f"runs, saying: {outcome[1].decode(errors='replace').strip()[:300]}"
    if outcome[0] == "signal":
        return f"signal {outcome[1]}"
    return f"status {outcome[1]}: {outcome[2].decode(errors='replace').strip()}"


def case_environment(case):
    environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    for name, value in (case.setting or {}).items():
        if value is None:
            environment.pop(name, None)
        else:
            environment[name] = value
    return environment


def case_title(case):
    return f"{case.path}: {case.label}" if case.path else case.label


def run_case(case, game, data, drop):
    title = case_title(case)
    if case.how is unreadable and drop is None:
        return title, "skipped", "running as root and cannot drop privileges, so mode 000 is no barrier", 0
    # The message names the directory as the game sees it, symbolic links resolved.
    workdir = os.path.realpath(tempfile.mkdtemp(prefix="tarvolo-assets-"))
    try:
        shutil.copytree(data, os.path.join(workdir, "data"))
        if case.how:
            case.how(os.path.join(workdir, case.path))
        command = [game]
        if case.how is unreadable and drop:
            open_to_all(workdir)
            os.chmod(os.path.join(workdir, case.path), 0)
            command = drop + [game]
        # A case that should stop gets time to do so on a loaded machine before it counts as running.
        patience = EXIT_SECONDS if case.expected == FAILS else RUN_SECONDS
        outcome, output, seconds = run_game(command, workdir, case_environment(case), patience)
        return title, describe(outcome), judge(outcome, output, case, workdir), seconds
    except (CaseError, OSError, subprocess.SubprocessError) as error:
        return title, "could not be set up", str(error), 0
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


# ---- a few running cases in a real window, ended by Escape

# Headless, a game that hangs at start-up looks like one that runs: here it must answer Escape,
# so a named pipe in place of each sound shows that it is passed over, not waited on.
WINDOW_CASES = [("data/campo", "1-bit"), ("data/campo", "pitch 100 x 100"), ("data/pelota", "1 x 1"),
                ("data/isport", "top goal 800 x 60, wider than the pitch"), ("data/font1/font.ini", "17 (cells of 1 pixel)"),
                ("data/font1/font.dat", "missing"), ("data/chute", "garbage")]
WINDOW_CASES += [("data/" + name, "a named pipe") for name in SOUNDS + ["icon"]]
WINDOW_CASES += [(ICON, "garbage"), (ICON, "missing")]


def find_window(game):
    for _ in range(100):
        found = window_ids("^Tarvolo - Mendrix$")
        if found:
            return found[0]
        if game.poll() is not None:
            return None
        time.sleep(0.1)
    return None


def press_escape_until_gone(game):
    """Escape on the window the title names now: SDL may replace its window while it starts."""
    for _ in range(20):
        window = find_window(game)
        if window is None:
            break
        press_escape(window)
        try:
            return game.wait(timeout=0.5)
        except subprocess.TimeoutExpired:
            continue
    return game.poll()


def run_in_window(case, game_path, data):
    workdir = tempfile.mkdtemp(prefix="tarvolo-assets-")
    try:
        shutil.copytree(data, os.path.join(workdir, "data"))
        case.how(os.path.join(workdir, case.path))
        environment = dict(os.environ, SDL_AUDIODRIVER="dummy")
        environment.pop("SDL_VIDEODRIVER", None)
        game = subprocess.Popen([game_path], cwd=workdir, env=environment, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if find_window(game) is None:
            game.kill()
            return f"no window (status {game.wait()}): {game.stderr.read().decode(errors='replace').strip()}"
        time.sleep(0.5)
        status = press_escape_until_gone(game)
        if status is None:
            game.kill()
            game.wait()
            return "still running after Escape"
        return None if status == 0 else f"ended with status {status} on Escape"
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def window_main(game, data):
    table = {(case.path, case.label): case for case in all_cases()}
    failures = 0
    for key in WINDOW_CASES:
        problem = run_in_window(table[key], game, data)
        print(f"{'FAIL' if problem else 'ok  '} {key[0]}: {key[1]} (window, Escape){': ' + problem if problem else ''}")
        failures += bool(problem)
    return 1 if failures else 0


def table_main(game, data):
    drop = privilege_drop()
    if drop is None:
        print("note: running as root without setpriv; the mode-000 cases are skipped")
    cases = all_cases()
    # Most cases spend their time waiting for the game, so more of them run than there are cores.
    workers = max(8, 2 * (os.cpu_count() or 2))
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        results = list(pool.map(lambda case: run_case(case, game, data, drop), cases))
    failures = 0
    for title, what, problem, seconds in results:
        if what == "skipped":
            print(f"skip {title}: {problem}")
            continue
        verdict = f"  [{problem}]" if problem else ""
        print(f"{'FAIL' if problem else 'ok  '} {title} -> {what} ({seconds:.2f} s){verdict}")
        failures += bool(problem)
    print(f"{len(cases)} cases, {failures} failed")
    return 1 if failures else 0


def unbroken_files(data):
    """The files below DATA_DIR that no case breaks."""
    tried = {os.path.join("data", name) for name in PICTURES + SOUNDS} | {ICON}
    found = []
    for folder, _, files in os.walk(data):
        for name in files:
            path = os.path.join("data", os.path.relpath(os.path.join(folder, name), data))
            if path not in tried and not path.startswith(FONT + os.sep):
                found.append(path)
    return sorted(found)


def main(argv):
    if len(argv) not in (4, 5) or (len(argv) == 5 and argv[4] != "--window"):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    game, data = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    listed = subprocess.run([argv[3]], check=True, capture_output=True, text=True).stdout
    PICTURES.extend(line.split()[0] for line in listed.splitlines())
    if len(argv) == 5:
        return window_main(game, data)
    unbroken = unbroken_files(data)
    for path in unbroken:
        print(f"FAIL {path}: in data/ but no case breaks it")
    return table_main(game, data) or (1 if unbroken else 0)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
