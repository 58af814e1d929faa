#!/usr/bin/env bash
# window_test.sh GAME DATA_ROOT: the real game in a real window (run under with-xvfb.sh).
# Checks the caption, that a click ends the intro and puts the target marker
# at the clicked point, and that Escape ends the game with status 0.
set -euo pipefail
game=$1
root=$2
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/e2e/installed_game.sh"
begin_window_test
data=$root/data

start_game "$root" "$game" # waits for a window titled "Tarvolo - Mendrix"
read -r introX introY < <(centred_at intro)
shot intro
picture_shown intro intro "$introX" "$introY" plain || fail "no intro panel at the start"

click 120 560
sleep 0.5
shot play
picture_gone play intro "$introX" "$introY" plain || fail "the intro is still shown after a click"
picture_shown play target 120 560 keyed || fail "no target marker at the clicked point"

quit_with_escape
echo "window_test: caption, click and Escape behave"
