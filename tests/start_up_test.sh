#!/usr/bin/env bash
# start_up_test.sh GAME ROOT: without a working audio device the game still
# starts and runs, silent, saying so in one line of its own; --help and
# --version answer on stdout without a window; other arguments change nothing;
# the game writes no files; without a window it stops with one line saying so
# and status 1.
set -euo pipefail
game=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/data" "$work/data"
cd "$work"

fail() { echo "start_up_test: $*" >&2; exit 1; }

# Starts the game, checks it is still running after a while with nothing on
# stderr, then stops it.
runs_quietly() {
  runs_saying "" "$@"
}

# runs_saying LINE LABEL COMMAND...: as runs_quietly, but stderr must be LINE
# (a glob) and nothing else.
runs_saying() {
  local line=$1 label=$2; shift 2
  SDL_VIDEODRIVER=dummy "$@" 2>"$work/stderr" &
  local pid=$!
  sleep 1.5
  kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "$label: the game stopped: $(cat "$work/stderr")"; }
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  local said lines=0
  said=$(cat "$work/stderr")
  [[ -z $line ]] || lines=1
  # shellcheck disable=SC2053
  [[ $said == $line && $(wc -l <"$work/stderr") -eq $lines ]] || fail "$label: the game printed: $said"
}

silent="tarvolo: no sound, playing silently: ?*"
before=$(find "$work" -type f ! -name stderr | sort)
runs_quietly "dummy audio" env SDL_AUDIODRIVER=dummy "$game"
runs_saying "$silent" "no such audio driver" env SDL_AUDIODRIVER=no-such-driver "$game"
# ALSA's library prints a page of its own for a device it cannot open.
runs_saying "$silent" "no such ALSA device" env SDL_AUDIODRIVER=alsa AUDIODEV=tarvolo-no-such-device "$game"
runs_quietly "with arguments" env SDL_AUDIODRIVER=dummy "$game" -x data/nothing --helpless
after=$(find "$work" -type f ! -name stderr | sort)
[[ $before == "$after" ]] || fail "the game wrote files: $(diff <(echo "$before") <(echo "$after"))"

# --help and --version answer whatever else is given, before any window (none could open here).
for asked in "--version|^tarvolo [0-9]+\.[0-9]+\.[0-9]+\$" "-x --version|^tarvolo [0-9]" "--help|^Usage: tarvolo "; do
  # shellcheck disable=SC2086
  env -u DISPLAY SDL_VIDEODRIVER=x11 "$game" ${asked%|*} >"$work/stdout" 2>"$work/stderr" ||
    fail "$game ${asked%|*} ended with status $?: $(cat "$work/stderr")"
  [[ ! -s $work/stderr ]] && head -n 1 "$work/stdout" | grep -Eq "${asked#*|}" ||
    fail "$game ${asked%|*} printed: $(cat "$work/stdout" "$work/stderr")"
done
grep -q 'Escape' "$work/stdout" || fail "--help does not say how to quit"

status=0
env -u DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" || status=$?
[[ $status -eq 1 ]] || fail "without a display the game ended with status $status"
[[ $(wc -l < "$work/stderr") -eq 1 ]] && grep -q '^tarvolo: cannot ' "$work/stderr" ||
  fail "without a display the game printed: $(cat "$work/stderr")"

echo "start_up_test: runs without audio, answers --help and --version, ignores other arguments, writes nothing, stops without a window"
