#!/usr/bin/env bash
# full_match_test.sh BUILD_DIR [SHOTS_DIR]: the installed game played through a whole match with the mouse alone, then a new match (run under with-xvfb.sh).
# The three minutes of the scoreboard clock count from the start of the
# program, so the match ends about three minutes after the launch, whatever
# was clicked. SHOTS_DIR, when given, keeps the screenshots.
set -euo pipefail
build=$1
keep=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true' EXIT
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/installed_game.sh"

matchSeconds=180
# Clicks stop well before the final whistle, so none lands on the results screen.
playSeconds=170
resultsDeadline=260
targets=("300 200" "150 260" "450 260" "300 120" "200 420" "420 480")
shots=("300 35" "240 20" "360 60" "221 6")

# The scoreboard clock's text: it stands still at 0 : 0 outside play.
clock_changed() {
  local a b
  a=$(convert "$scratch/$1.png" -crop 150x20+10+10 +repage -format '%#' info:)
  b=$(convert "$scratch/$2.png" -crop 150x20+10+10 +repage -format '%#' info:)
  [[ $a != "$b" ]]
}

click_at() {
  local x y
  read -r x y <<<"$1"
  click "$x" "$y"
}

install_game "$build"
launched=$SECONDS
start_game / "$installed/games/tarvolo"
shot intro
read -r introX introY < <(centred_at intro)
picture_shown intro intro "$introX" "$introY" plain || fail "no intro panel at the start"

click 150 560
sleep 2
shot play
picture_gone play intro "$introX" "$introY" plain || fail "the intro panel is still shown after a click"
clock_changed intro play || fail "the clock does not run in play"

round=0
while (( SECONDS - launched < playSeconds )); do
  kill -0 "$pid" 2>/dev/null || fail "the game ended during the match"
  click_at "${targets[round % ${#targets[@]}]}"
  sleep 1.5
  click_at "${shots[round % ${#shots[@]}]}"
  sleep 0.5
  click_at "${shots[(round + 1) % ${#shots[@]}]}"
  sleep 1
  round=$((round + 1))
done

buttonW=$(identify -format '%w' "bmp:$data/bplay")
buttonX=$((600 / 2 - buttonW / 2))
buttonY=$((670 / 2 + 40))
until shot results && picture_shown results bplay "$buttonX" "$buttonY" keyed; do
  (( SECONDS - launched < resultsDeadline )) || fail "no results screen ${resultsDeadline}s after the start"
  sleep 1
done
ended=$((SECONDS - launched))
(( ended >= matchSeconds )) || fail "the match ended after ${ended}s, before the clock's three minutes"
read -r resultX resultY < <(centred_at win)
outcome=
picture_shown results win "$resultX" "$resultY" keyed && outcome=win
picture_shown results lose "$resultX" "$resultY" keyed && outcome=${outcome}lose
[[ $outcome == win || $outcome == lose ]] || fail "the results show neither the win nor the lose picture alone"

click "$((600 / 2))" "$((buttonY + 20))"
sleep 1
shot again
picture_gone again bplay "$buttonX" "$buttonY" keyed || fail "the play button is still shown after a click on it"
picture_gone again "$outcome" "$resultX" "$resultY" keyed || fail "the $outcome picture is still shown after Play again"
sleep 2
shot again_later
clock_changed again again_later || fail "the clock does not run after Play again"

quit_with_escape
if [[ -n $keep ]]; then
  mkdir -p "$keep"
  cp "$scratch"/{intro,play,results,again,again_later}.png "$keep"/
fi
echo "full_match_test: a whole match (${round} rounds of clicks, $outcome) ended after ${ended}s; Play again and Escape behave"
