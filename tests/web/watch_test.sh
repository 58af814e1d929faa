#!/usr/bin/env bash
# watch_test.sh GAME TRACE ROOT BUILD_WEB OUT_DIR: (under with-xvfb.sh) a session played in the desktop's
# window with TARVOLO_RECORD set, some seconds of clicks and shots ended with Escape, then watched on the
# page (watch_test.js) against the desktop tool's snaps of the same passes.
set -euo pipefail
game=$1
trace=$2
root=$3
build_web=$4
out=$5
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap '[[ -n ${KEEP:-} ]] || rm -rf "$scratch"; [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true' EXIT
# shellcheck source-path=SCRIPTDIR/..
source "$here/../e2e/installed_game.sh"
data=$root/data
mkdir -p "$out"
recording=$out/desktop.trace
rm -f "$recording"
start_game "$root" env TARVOLO_RECORD="$recording" "$game"
click 150 500
python3 "$here/../replay/mouse_stream.py" "$window" 6 | xdotool -
sleep 1 # the game takes one event a pass: what is still queued reaches it first
quit_with_escape
pid=
[[ $(tail -n 2 "$recording") == $'keydown 27\nstep' ]] || fail "the recording does not end with Escape's pass"
node "$here/watch_test.js" "$build_web" "$trace" "$out" "$recording"
