#!/usr/bin/env bash
# window_scaled_test.sh GAME DATA_ROOT COMPAT_DIR: over sdl12-compat with SDL12COMPAT_WINDOW_SCALING=2
# the window opens at twice the game's size and a click lands on the point of the game under the pointer
# (run under with-xvfb.sh with a screen of at least 1200 x 1340).
set -euo pipefail
game=$1
root=$2
compat=$3
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/e2e/installed_game.sh"
begin_window_test
data=$root/data
scale=2

# The window smooths what it doubles, so the pictures looked for are doubled smoothly too.
doubled() {
  local key
  key=$(convert "bmp:$data/$1" -format '%[pixel:p{0,0}]' info:)
  convert "bmp:$data/$1" ${2:+-transparent "$key"} -filter triangle -resize "$((scale * 100))%" "$scratch/$1.png"
}

# misfit SHOT PICTURE X Y: how far the window's pixels at (X, Y) are from the doubled picture.
misfit() {
  convert "$scratch/$1.png" -crop "$(identify -format '%wx%h' "$scratch/$2.png")+$3+$4" +repage "$scratch/crop.png"
  convert "$scratch/crop.png" "$scratch/$2.png" -composite "$scratch/over.png"
  compare -metric RMSE "$scratch/crop.png" "$scratch/over.png" null: 2>&1 | cut -d' ' -f1 || true
}

# found_at SHOT PICTURE X Y FACTOR: the picture is at (X, Y): placed two pixels
# off in any direction it fits FACTOR times worse (a picture of a repeating
# pattern, like the goal's net, fits less badly off its place).
found_at() {
  local here there dx dy
  here=$(misfit "$1" "$2" "$3" "$4")
  for dx in -2 0 2; do
    for dy in -2 0 2; do
      (( dx == 0 && dy == 0 )) && continue
      there=$(misfit "$1" "$2" $(($3 + dx)) $(($4 + dy)))
      awk -v here="$here" -v there="$there" -v factor="$5" 'BEGIN { exit !(factor * here < there) }' || return 1
    done
  done
}

doubled isport keyed
doubled target keyed
(cd "$root" && SDL_AUDIODRIVER=dummy LD_LIBRARY_PATH=$compat SDL12COMPAT_WINDOW_SCALING=$scale exec "$game") &
pid=$!
wait_for_window "the game over sdl12-compat"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ ${WIDTH}x$HEIGHT == "$((600 * scale))x$((670 * scale))" ]] || fail "the window is ${WIDTH}x$HEIGHT, not doubled"

goal_x=$((scale * $(top_goal_x)))
for _ in $(seq 50); do
  shot first
  found_at first isport "$goal_x" $((scale * 5)) 1.5 && break
  sleep 0.1
done
found_at first isport "$goal_x" $((scale * 5)) 1.5 || fail "the doubled window shows no top goal"

click $((scale * 120)) $((scale * 560))
sleep 0.5
shot play
found_at play target $((scale * 120)) $((scale * 560)) 3 || fail "the click at the game's (120, 560) put no marker there"
quit_with_escape
echo "window_scaled_test: the window is doubled and the click lands where it was made"
