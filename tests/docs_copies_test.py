#!/usr/bin/env python3
"""docs_copies_test.py keys|how-to-play PROJECT_DIR: the written copies of what the code and the man pages say.

keys: the keys the code takes are the home of the keys (the viewer's `takeKey` switch, found wherever it is
defined, and the key the game ends on, the SDL key the shell holds the rules' `escapeKey` to); every copy written for a reader names the same keys, grouped as the code
groups them: the man page's KEYS, the watch page's line of keys and the keys the page holds back from the watch (web/stage.js), and each
sentence that says which key ends the game or the watch.
how-to-play: the README's How to play says, bullet for bullet and word for word, what the man page's does."""
import html
import os
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from man_page import roman, section, tags  # noqa: E402

# What a reader calls the key of each SDL symbol the code takes: `=` is the unshifted `+`.
# The rules end the game on escapeKey, a number; the shell holds it to the SDL key it is.
ENDING_KEY = r"static_assert\(escapeKey == (SDLK_\w+)\)"
KEY_NAMES = {"SDLK_SPACE": "Space", "SDLK_RIGHT": "Right", "SDLK_LEFT": "Left", "SDLK_UP": "Up",
             "SDLK_DOWN": "Down", "SDLK_PLUS": "+", "SDLK_EQUALS": "+", "SDLK_KP_PLUS": "+", "SDLK_MINUS": "-",
             "SDLK_KP_MINUS": "-", "SDLK_HOME": "Home", "SDLK_END": "End", "SDLK_PAGEUP": "Page Up",
             "SDLK_PAGEDOWN": "Page Down", "SDLK_ESCAPE": "Escape", "SDLK_RETURN": "Enter"}
CLOSE = "the window's close button"
# A browser's name of each key (KeyboardEvent.key) whose name here is not the browser's; a letter is its own.
BROWSER_KEYS = {"Space": " ", "Up": "ArrowUp", "Down": "ArrowDown", "Left": "ArrowLeft", "Right": "ArrowRight",
                "Page Up": "PageUp", "Page Down": "PageDown"}

said = []
project = pathlib.Path(".")


def named(path):
    """A file's name from the project's root."""
    return str(path.relative_to(project))


def fault(text):
    said.append(text)


def key_name(symbol):
    letter = re.fullmatch(r"SDLK_([a-z0-9])", symbol)
    if letter:
        return letter[1].upper()
    if symbol not in KEY_NAMES:
        fault("the code takes %s, which this test has no name for: add it to KEY_NAMES" % symbol)
    return KEY_NAMES.get(symbol, symbol)


def sources(project, pattern):
    """The one file of src/ or tools/ that holds the regular expression `pattern`, and its text."""
    found = [path for folder in ("src", "tools") for path in sorted((project / folder).rglob("*.[ch]*"))
             if re.search(pattern, path.read_text(errors="replace"))]
    if len(found) != 1:
        sys.exit("%d files of src and tools hold %r, where one should" % (len(found), pattern))
    return found[0], found[0].read_text()


def definition(name):
    """A regular expression for the start of the definition of the C++ function `name`."""
    return r"\b%s\([^;{]*\)\s*\{" % name


def function_body(text, name):
    """The body of the C++ function `name`, braces matched."""
    start = re.search(definition(name), text).end() - 1
    depth = 0
    for end in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[end], 0)
        if depth == 0:
            return text[start + 1:end]
    sys.exit("the function %s has no end" % name)


def switch_groups(body):
    """The keys of each run of `case SDLK_...:` labels that share one body, in the switch's order."""
    groups, labels = [], []
    for line in body.splitlines():
        line = line.strip()
        case = re.fullmatch(r"case (SDLK_\w+):", line)
        if case:
            labels.append(key_name(case[1]))
        elif line.startswith("default"):
            labels = []
        elif line and labels:
            groups.append(frozenset(labels))
            labels = []
    return groups


def code_keys(project):
    """The viewer's groups of keys, the end's included, and the key that ends the game."""
    path, text = sources(project, ENDING_KEY)
    ends = {key_name(symbol) for symbol in re.findall(ENDING_KEY, text)}
    if len(ends) != 1:
        sys.exit("%s: the game ends on %s, where this test reads one key" % (named(path), sorted(ends)))
    end = ends.pop()
    path, text = sources(project, definition("takeKey"))
    viewer = switch_groups(function_body(text, "takeKey"))
    closes = re.search(r"SDL_QUIT\s*\|\|\s*endsGame\(", text)
    viewer.append(frozenset({end, CLOSE} if closes else {end}))
    return viewer, end


def tag_keys(tag):
    return frozenset(piece for piece in re.split(r",\s*|\s+or\s+", tag) if piece)


def prose_keys(text, names):
    """The keys each clause of `text` names, one group a clause that names any."""
    groups = []
    for clause in re.split(r"[.;,]\s", text):
        found = {name for name in names if re.search(r"(?<!\S)%s(?!\S)" % re.escape(name), clause)}
        if CLOSE.split()[-2] in clause:
            found.add(CLOSE)
        if found:
            groups.append(frozenset(found))
    return groups


def compare(where, shown, wanted):
    shown_set, wanted_set = set(shown), set(wanted)
    if len(shown) != len(shown_set):
        fault("%s: names a group of keys twice: %s" % (where, show(shown)))
    for group in sorted(wanted_set - shown_set, key=sorted):
        fault("%s: lacks %s, which the code takes together" % (where, " / ".join(sorted(group))))
    for group in sorted(shown_set - wanted_set, key=sorted):
        fault("%s: names %s, which the code does not take together" % (where, " / ".join(sorted(group))))


def show(groups):
    return "; ".join(" / ".join(sorted(group)) for group in groups)


def watch_page_keys(project):
    """The browser's names of the keys the watch page hands the watch (stage.js's keysRead)."""
    stage = (project / "web/stage.js").read_text()
    table = re.search(r"'watch\.js': \[([^\]]*)\]", stage)
    if table is None:
        sys.exit("web/stage.js: no keysRead entry for watch.js")
    return set(re.findall(r"'([^']+)'", table[1]))


def check_keys():
    viewer, end = code_keys(project)
    names = {name for group in viewer for name in group} | set(KEY_NAMES.values())
    names.discard(CLOSE)

    man = project / "dist/tarvolo-trace.6"
    compare("%s KEYS" % named(man), [tag_keys(tag) for tag in tags(man, ".SH KEYS")], viewer)

    # The page hands the watch every key but those it holds back.
    taken = watch_page_keys(project)
    held = {name for group in viewer for name in group
            if name != CLOSE and BROWSER_KEYS.get(name, name.lower() if len(name) == 1 else name) not in taken}
    on_page = [frozenset(group - held - {CLOSE}) for group in viewer if group - held - {CLOSE}]
    watch = (project / "web/watch.html").read_text()
    line = next((html.unescape(re.sub(r"<[^>]*>", "", p)) for p in re.findall(r"<p>(.*?)</p>", watch, re.S)
                 if "pauses" in p), None)
    if line is None:
        fault("web/watch.html: no line of keys (a <p> that says what pauses)")
    else:
        compare("web/watch.html's line of keys", prose_keys(" ".join(line.split()), names), on_page)

    # Each sentence that says which key ends the game or the watch, or which the page holds back: (file, its
    # words, whose blanks match any run of blanks, and the key they name).
    help_path, _ = sources(project, re.escape('"Usage: tarvolo ['))
    held_name = "".join(sorted(held))
    sentences = [
        ("dist/tarvolo.6", r"Press (\S+) to quit", end),
        ("dist/tarvolo.6", r"ended with (\S+), or", end),
        ("dist/tarvolo.6", r"^(\S+) goes ahead of every click", end),
        ("dist/tarvolo.6", r"then press (\S+)\)", end),
        ("dist/tarvolo-trace.6", r"\((\S+) is 27\)", end),
        ("dist/tarvolo-trace.6", r"The step that takes (\S+) prints", end),
        ("dist/tarvolo-trace.6", r"the one that took (\S+)\.", end),
        ("dist/tarvolo-trace.6", r"or (\S+) ended the game\.", end),
        ("README.md", r"Press (\S+) to quit", end),
        ("README.md", r"# play; (\S+) ends game and recording", end),
        ("README.md", r"# watch it again, with sound; (\S+) ends it", end),
        ("HACKING.md", r"\((\S+); `main` names it", end),
        ("docs/web.md", r"(\S+) ends the match, and the page", end),
        ("docs/web.md", r"(\S+), which saves the frame shown as a file beside the recording, does nothing", held_name),
        (named(help_path), r'"  (\S+) quits;', end),
        ("web/index.html", r"(\S+) ends the match\.", end),
    ]
    for name, words, wanted in sentences:
        keys = re.findall(words.replace(" ", r"\s+"), (project / name).read_text(), re.M)
        if not keys:
            fault("%s: no longer says %r: say which key it is, and change this test's table to match" %
                  (name, words))
        for key in keys:
            if key != wanted:
                fault("%s: says %s where the code takes %s (%r)" % (name, key, wanted, words))
    if not said:
        print("every copy names the keys the code takes: %s" % show(viewer))


def man_bullets(path, heading):
    bullets = []
    for line in section(path, heading):
        if line.startswith(".IP"):
            bullets.append([])
        elif bullets and not re.match(r"\.(PP|TP|RS|RE)\b", line):
            bullets[-1].append(roman(line))
    return [" ".join(" ".join(bullet).split()) for bullet in bullets]


def readme_bullets(path, heading):
    lines = path.read_text().splitlines()
    if heading not in lines:
        sys.exit("%s: no section %r" % (named(path), heading))
    bullets = []
    for line in lines[lines.index(heading) + 1:]:
        if line.startswith("#"):
            break
        if line.startswith("- "):
            bullets.append([line[2:]])
        elif line.startswith("  ") and bullets:
            bullets[-1].append(line)
        elif line.strip() and bullets:
            break
    return [" ".join(re.sub(r"[*`]", "", " ".join(bullet)).split()) for bullet in bullets]


def check_how_to_play():
    readme = readme_bullets(project / "README.md", "## How to play")
    man = man_bullets(project / "dist/tarvolo.6", ".SH HOW TO PLAY")
    for number, (ours, theirs) in enumerate(zip(readme, man), 1):
        if ours != theirs:
            fault("How to play, bullet %d:\n  README.md:     %s\n  dist/tarvolo.6: %s" % (number, ours, theirs))
    if len(readme) != len(man):
        fault("How to play: README.md has %d bullets, dist/tarvolo.6 %d" % (len(readme), len(man)))
    if not said:
        print("the README's How to play is the man page's, %d bullets word for word" % len(man))


def main():
    global project
    check, project = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    {"keys": check_keys, "how-to-play": check_how_to_play}[check]()
    for line in said:
        print(line)
    return 1 if said else 0


if __name__ == "__main__":
    sys.exit(main())
