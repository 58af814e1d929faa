#!/usr/bin/env bash
# record_replay_test.sh GAME TRACE SHIM ROOT dummy|default: (under with-xvfb.sh) a session played in the real
# window with TARVOLO_RECORD set, clicks landing while the mouse keeps moving, with at least one goal and ended
# with Escape, replays in tarvolo-trace to the very frame the game showed last, pixel for pixel, and the same
# score. `dummy` plays with SDL's dummy sound device and also checks recordings cut short by SIGKILL and
# SIGTERM and a file that cannot be created; `default` lets SDL pick its sound driver in a fresh home, where
# PulseAudio's client library draws from rand() at start-up.
set -euo pipefail
game=$1
trace=$2
shim=$3
root=$4
audio=$5
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap '[[ -n ${KEEP:-} ]] || rm -rf "$scratch"; [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true' EXIT
# shellcheck source-path=SCRIPTDIR/..
source "$here/../e2e/installed_game.sh"
data=$root/data
mkdir "$scratch/home"
# A runtime directory of its own, with no sound server in it: without one, PulseAudio's client library
# makes one in the system's temporary directory and leaves it there.
mkdir -m 700 "$scratch/runtime"

case $audio in
  dummy) sound=(SDL_AUDIODRIVER=dummy) ;;
  default) sound=(-u SDL_AUDIODRIVER XDG_RUNTIME_DIR="$scratch/runtime") ;;
  *) fail "no such sound setting: $audio" ;;
esac

# record FILE [VARIABLE=VALUE...]: starts the game recording to FILE.
record() {
  local file=$1
  shift
  start_game "$root" env "${sound[@]}" HOME="$scratch/home" TARVOLO_RECORD="$file" "$@" "$game"
}

replay() { (cd "$root" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$trace" "$1"); }

# goal_so_far FILE: whether the passes written so far hold a goal (a pass with the pause after it) and a
# Yellow shot (whose drift is a random draw); the last line is left out, as the game may be writing it.
goal_so_far() {
  head -n -1 "$1" >"$scratch/so-far.trace"
  replay "$scratch/so-far.trace" >"$scratch/so-far.jsonl"
  grep -q '"delayMs":1000' "$scratch/so-far.jsonl" && grep -q '"ballFlight":2' "$scratch/so-far.jsonl"
}

play_until_a_goal() {
  for _ in $(seq 12); do
    python3 "$here/mouse_stream.py" "$window" 5 | xdotool -
    goal_so_far "$1" && return 0
  done
  fail "no goal and Yellow shot in a minute of play"
}

state_field() { grep -o "\"$1\":[0-9-]*" <<<"$2" | head -n 1 | cut -d: -f2; }

# The session, and the last frame the game presented, kept by the preloaded shim.
session=$scratch/session.trace
record "$session" LD_PRELOAD="$shim" TARVOLO_LAST_FRAME="$scratch/game-last.bmp" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
play_until_a_goal "$session"
sleep 2 # the game takes one event a pass: what is still queued reaches it first
quit_with_escape
[[ -s $scratch/game-last.bmp ]] || fail "the shim kept no frame of the game"
[[ $(tail -n 2 "$session") == $'keydown 27\nstep' ]] || fail "the recording does not end with Escape's pass"

# The same recording, with a snap of the frame drawn last before the pass that takes Escape.
awk -v snap="snap $scratch/replay-last.bmp" '{ line[NR] = $0 }
  END { for (i = 1; i <= NR; ++i) { if (i == NR - 1) print snap; print line[i] } }' "$session" >"$scratch/snap.trace"
replay "$scratch/snap.trace" >"$scratch/replay.jsonl" || fail "the replay stopped: $(tail -n 1 "$scratch/replay.jsonl")"
[[ $(tail -n 1 "$scratch/replay.jsonl") == '{"exit":0,'* ]] || fail "the replay did not end with Escape"
different=$(compare -metric AE "bmp:$scratch/game-last.bmp" "bmp:$scratch/replay-last.bmp" null: 2>&1 || true)
[[ $different == 0 ]] || fail "the replay's last frame differs from the game's in $different pixels"
last=$(tail -n 2 "$scratch/replay.jsonl" | head -n 1)
red=$(state_field redScore "$last")
yellow=$(state_field yellowScore "$last")
((red + yellow > 0)) || fail "the replay ends at 0 - 0, but the session had a goal"
passes=$(state_field step "$last")
echo "record_replay_test ($audio): $passes passes, $red - $yellow, last frames equal; $(wc -c <"$session") bytes"

[[ $audio == dummy ]] || exit 0

# Watched in a window: the same last frame presented, at no faster than the recorded pace.
span_ms=$(awk '$1 == "time" { if (first == "") first = $2; last = $2 } END { print last - first }' "$session")
started=$(date +%s%N)
(cd "$root" && SDL_AUDIODRIVER=dummy LD_PRELOAD="$shim" TARVOLO_LAST_FRAME="$scratch/shown-last.bmp" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$trace" --show "$session") ||
  fail "tarvolo-trace --show ended with status $?"
took_ms=$((($(date +%s%N) - started) / 1000000))
((took_ms >= span_ms)) || fail "the recording spans $span_ms ms of ticks but was shown in $took_ms ms"
different=$(compare -metric AE "bmp:$scratch/game-last.bmp" "bmp:$scratch/shown-last.bmp" null: 2>&1 || true)
[[ $different == 0 ]] || fail "the last frame shown by --show differs from the game's in $different pixels"

# The pace is the recording's: two seconds of title at 60 frames a second, then a pass the recording
# has at 3 s, a second later.
printf 'step 120\npress 150 500\nstep\ntime 3000\nstep\n' >"$scratch/pace.trace"
started=$(date +%s%N)
(cd "$root" && SDL_AUDIODRIVER=dummy "$trace" --show "$scratch/pace.trace") || fail "the paced watch ended with status $?"
paced_ms=$((($(date +%s%N) - started) / 1000000))
((paced_ms >= 3000)) || fail "a pass recorded at 3000 ms was shown after $paced_ms ms"

# Escape in the watching window ends a long replay at once.
printf 'step 1000000\n' >"$scratch/long.trace"
start_game "$root" "$trace" --show "$scratch/long.trace"
quit_with_escape
echo "record_replay_test: watched in $took_ms ms (ticks span $span_ms ms), the same last frame; paced; Escape ends it"

# Cut short by a signal: the file replays without error up to the last pass it holds.
for signal in KILL TERM; do
  cut=$scratch/$signal.trace
  record "$cut"
  click 150 500
  python3 "$here/mouse_stream.py" "$window" 3 | xdotool -
  sleep 1.5 # longer than the recorder waits between writes
  kill -"$signal" "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  [[ $(tail -c 1 "$cut") == "" ]] || fail "SIG$signal left half a line"
  grep -q '^press 150 500$' "$cut" || fail "SIG$signal: the first click was never written"
  replay "$cut" >"$scratch/$signal.jsonl" || fail "SIG$signal: the replay stopped: $(tail -n 1 "$scratch/$signal.jsonl")"
done

# A recording that cannot be made: one warning, and the game plays on.
record "$scratch/no/such/folder/session.trace" 2>"$scratch/stderr"
click 150 500
quit_with_escape
[[ $(cat "$scratch/stderr") == "tarvolo: cannot record to $scratch/no/such/folder/session.trace: "* ]] ||
  fail "a recording that cannot be made printed: $(cat "$scratch/stderr")"
[[ $(wc -l <"$scratch/stderr") -eq 1 ]] || fail "more than one line for a recording that cannot be made"
echo "record_replay_test: recordings cut by SIGKILL and SIGTERM replay; an impossible file is one warning"
