# windows.sh: sourced by the shell window tests to find X windows by title and send them Escape, and to open a
# window test's scratch directory.

# begin_window_test: a scratch directory in `scratch`, removed when the test ends, which also kills the game
# started as `pid` if it still runs.
begin_window_test() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"; [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true' EXIT
}

# window_ids TITLE: the ids of the windows whose title matches the regular expression TITLE, one a line;
# none is no error.
window_ids() {
    xdotool search --name "$1" 2>/dev/null || true
}

# press_escape WINDOW: Escape for the program in WINDOW, pressed there and always released, by a release
# that names no window: why is said at press_escape in screens.py.
press_escape() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool keydown --window "$1" Escape 2>/dev/null || true
    xdotool keyup Escape 2>/dev/null || true
}
