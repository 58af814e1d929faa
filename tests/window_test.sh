#!/usr/bin/env bash
# window_test.sh GAME DATA_ROOT: the real game in a real window (run under with-xvfb.sh).
# Checks the caption, that a click ends the intro and moves the target marker,
# and that Escape ends the game with status 0.
set -euo pipefail
game=$1
root=$2
shots=$(mktemp -d)
trap 'rm -rf "$shots"; [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true' EXIT

fail() { echo "window_test: $*" >&2; exit 1; }

cd "$root"
SDL_AUDIODRIVER=dummy "$game" &
pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Tarvolo - Mendrix$' 2>/dev/null | head -n 1 || true)
  [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || fail "no window titled 'Tarvolo - Mendrix'"
sleep 0.5

# Colour of the pixel at x,y of a screenshot, as ImageMagick's "srgb(r,g,b)".
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
shot() { import -window "$window" "$shots/$1.png"; }

shot intro
# The intro panel covers the middle of the window; the pitch shows at its edge.
intro_centre=$(pixel "$shots/intro.png" 300 335)

xdotool mousemove --window "$window" 120 560 click 1
sleep 0.5
shot play
play_centre=$(pixel "$shots/play.png" 300 335)
[[ $intro_centre != "$play_centre" ]] || fail "the intro is still shown after a click ($play_centre)"
# The marker's top-left corner lies on the clicked point: the pixels there changed.
before=$(convert "$shots/intro.png" -crop 12x12+120+560 +repage -format '%#' info:)
after=$(convert "$shots/play.png" -crop 12x12+120+560 +repage -format '%#' info:)
[[ $before != "$after" ]] || fail "no target marker at the clicked point"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
status=0
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end on Escape"
wait "$pid" || status=$?
pid=
[[ $status -eq 0 ]] || fail "the game ended with status $status"
echo "window_test: caption, click and Escape behave"
