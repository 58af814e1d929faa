#!/usr/bin/env bash
# held_click_test.sh TRACE: (from the project root) a click held in the top goal shoots once Red has the ball,
# and every command a recording uses for an event the rules ignore ends that hold in the replay, as the
# arrival of such an event ends it in the game.
set -euo pipefail
trace=$1

fail() { echo "held_click_test: $*" >&2; exit 1; }

# shots AFTER: the passes with a Red shot in flight when AFTER follows the click held in the goal.
shots() { printf 'press 300 30\nstep\n%s\nstep 80\n' "$1" | "$trace" | grep -c '"ballFlight":1' || true; }

(($(shots "") > 0)) || fail "a click held in the goal never shoots"
for after in "event 1" "event 17" "event 24" quit "release 300 30" "motion 300 30" "keydown 97" "keyup 27"; do
  (($(shots "$after") == 0)) || fail "\"$after\" does not end the held click"
done
echo "held_click_test: a held click shoots; every ignored event ends the hold"
