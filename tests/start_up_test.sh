#!/usr/bin/env bash
# start_up_test.sh GAME ROOT: without a working audio device the game still
# starts and runs, silent; arguments change nothing; the game writes no files;
# without a window it stops with one line saying so and status 1.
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
  local label=$1; shift
  SDL_VIDEODRIVER=dummy "$@" 2>"$work/stderr" &
  local pid=$!
  sleep 1.5
  kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "$label: the game stopped: $(cat "$work/stderr")"; }
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  [[ ! -s $work/stderr ]] || fail "$label: the game printed: $(cat "$work/stderr")"
}

before=$(find "$work" -type f ! -name stderr | sort)
runs_quietly "dummy audio" env SDL_AUDIODRIVER=dummy "$game"
runs_quietly "no such audio driver" env SDL_AUDIODRIVER=no-such-driver "$game"
runs_quietly "with arguments" env SDL_AUDIODRIVER=dummy "$game" --help -x data/nothing
after=$(find "$work" -type f ! -name stderr | sort)
[[ $before == "$after" ]] || fail "the game wrote files: $(diff <(echo "$before") <(echo "$after"))"

status=0
env -u DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr" || status=$?
[[ $status -eq 1 ]] || fail "without a display the game ended with status $status"
[[ $(wc -l < "$work/stderr") -eq 1 ]] && grep -q '^tarvolo: cannot ' "$work/stderr" ||
  fail "without a display the game printed: $(cat "$work/stderr")"

echo "start_up_test: runs without audio, ignores arguments, writes nothing, stops without a window"
