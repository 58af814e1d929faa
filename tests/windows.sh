# windows.sh: sourced by the shell window tests to find X windows by title.

# window_ids TITLE: the ids of the windows whose title matches the regular expression TITLE, one a line;
# none is no error.
window_ids() {
    xdotool search --name "$1" 2>/dev/null || true
}
