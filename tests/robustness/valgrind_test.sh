#!/usr/bin/env bash
# valgrind_test.sh TRACE GAME REPLAY_PICTURE REPLAY_FONT ROOT: memcheck over a long headless match,
# a few seconds of the real game, headless and then in a window (run under with-xvfb.sh), and both
# loaders fed the fuzz seeds; any invalid access or use of uninitialised memory fails. Leaks count
# only where the game ends by Escape in its window, and only blocks lost for good: the game keeps
# its assets until exit by design.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../windows.sh"
trace=$1 game=$2 replay_picture=$3 replay_font=$4 root=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
memcheck=(valgrind --error-exitcode=99 --errors-for-leak-kinds=none --suppressions="$root/tests/valgrind.supp")

fail() { echo "valgrind_test: $*" >&2; exit 1; }

# Two whole matches and a restart: clicks all over the window, shots at the top
# goal, the results, a click on the play button, then Escape; snaps of play and
# of the results. (Not of start-up: sdl12-compat leaves the unpainted screen
# uninitialised.)
long_match() {
  echo "pace 50"
  echo "step 3"
  local i
  for i in $(seq 0 59); do
    local x=$(( (i * 137) % 600 )) y=$(( (i * 251) % 670 ))
    printf 'press %d %d\nstep 1\nrelease %d %d\nstep %d\n' "$x" "$y" "$x" "$y" $(( 40 + (i * 53) % 80 ))
    (( i % 5 == 0 )) && printf 'press 300 40\nstep 1\nrelease 300 40\nstep 30\n'
    (( i == 30 )) && echo "snap $work/play.bmp"
  done
  printf 'step 400\nsnap %s/results.bmp\npress 300 395\nstep 1\nrelease 300 395\nstep 300\nkeydown 27\nstep 1\n' "$work"
}

cd "$root"
long_match > "$work/long_match.txt"
"${memcheck[@]}" --log-file="$work/trace.log" "$trace" "$work/long_match.txt" > "$work/trace.out" ||
  fail "tarvolo-trace under memcheck: $(grep -m1 -A8 'ERROR SUMMARY\|Invalid\|uninitialised' "$work/trace.log")"
grep -q '"matchOver":1' "$work/trace.out" || fail "the long match never reached its results"
[[ $(tail -n 1 "$work/trace.out") == '{"exit":0,'* ]] || fail "the long match did not end on Escape"
for snap in play results; do
  [[ $(head -c 2 "$work/$snap.bmp") == BM ]] || fail "the long match left no snap of its $snap"
done
echo "valgrind_test: $(grep -c '"step"' "$work/trace.out") passes of tarvolo-trace are clean"

# The real game cannot be told to stop under the dummy driver, so it gets SIGTERM.
"${memcheck[@]}" --log-file="$work/game.log" "$game" &
pid=$!
sleep 4
kill -0 "$pid" 2>/dev/null || fail "the game ended by itself under memcheck: $(tail -n 20 "$work/game.log")"
kill -TERM "$pid"
wait "$pid" || true
grep -q 'Process terminating with default action of signal 15' "$work/game.log" ||
  fail "the game did not run until stopped: $(tail -n 20 "$work/game.log")"
grep -q 'ERROR SUMMARY: 0 errors' "$work/game.log" || fail "the game under memcheck: $(cat "$work/game.log")"
echo "valgrind_test: four seconds of the real game are clean"

# The window shows once start-up is done, and memcheck makes start-up slow: a minute is allowed.
# The window is looked up anew each time: SDL may replace its window while it starts.
current_window() {
  for _ in $(seq 300); do
    window_ids '^Tarvolo - Mendrix$' | head -n 1 | grep . && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# In a real window the X11 driver starts and shuts down too; ended by Escape, every block lost for
# good counts, but for what the libraries below SDL are known to lose (tests/valgrind.supp).
[[ -n ${DISPLAY:-} ]] || fail "no DISPLAY: run under tests/with-xvfb.sh"
# (Of two --errors-for-leak-kinds, valgrind takes the last.)
env -u SDL_VIDEODRIVER "${memcheck[@]}" --errors-for-leak-kinds=definite --leak-check=full \
  --keep-debuginfo=yes --log-file="$work/window.log" "$game" &
pid=$!
current_window >/dev/null || fail "the game under memcheck opened no window: $(tail -n 20 "$work/window.log")"
for _ in $(seq 60); do
  sleep 1
  window=$(current_window) || break
  press_escape "$window"
done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "the game under memcheck did not end on Escape"; }
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "the game in a window under memcheck ended with status $status: $(cat "$work/window.log")"
echo "valgrind_test: the real game in a window, ended by Escape, is clean and loses no memory"

for target in picture font; do
  replay=replay_$target
  "${memcheck[@]}" --log-file="$work/$target.log" "${!replay}" "$root"/tests/fuzz/corpus/$target/* ||
    fail "the $target loader under memcheck: $(cat "$work/$target.log")"
done
echo "valgrind_test: both loaders are clean over the fuzz seeds"
