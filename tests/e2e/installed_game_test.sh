#!/usr/bin/env bash
# installed_game_test.sh BUILD_DIR PROJECT_DIR VERSION: the installed tree holds exactly the game, the installed command starts it from anywhere, and the installed replay command replays its recording with the installed data (run under with-xvfb.sh).
set -euo pipefail
build=$1
project=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true' EXIT
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/installed_game.sh"

expected_files "$project" >"$scratch/expected"
install_game "$build"
(cd "$installed" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$scratch/installed"
diff "$scratch/expected" "$scratch/installed" >&2 || fail "the installed files are not the game's files (< missing, > extra)"
for program in games/tarvolo games/tarvolo-trace lib/games/tarvolo/tarvolo; do
  [[ -x $installed/$program ]] || fail "$program is not executable"
done
# The desktop entry names the icon installed for it.
grep -qx "Icon=$app_id" "$installed/share/applications/$app_id.desktop" || fail "the desktop entry does not name the icon $app_id"

# The command straight from the tree, and through a relative link elsewhere,
# each started from a directory that holds no data/.
mkdir "$scratch/links"
ln -s ../root/usr/games/tarvolo "$scratch/links/tarvolo"
launches=("$installed/games/tarvolo|/" "$scratch/links/tarvolo|/tmp")
for launch in "${launches[@]}"; do
  start_game "${launch#*|}" "${launch%|*}"
  read -r x y < <(centred_at intro)
  picture_shown first intro "$x" "$y" plain || fail "${launch%|*} does not show the intro"
  quit_with_escape
done

# The window has the game's icon, and its class is the one the desktop entry names, so a desktop matches
# the running game to its entry.
start_game / "$installed/games/tarvolo"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$installed/share/applications/$app_id.desktop")
[[ -n $wm_class ]] || fail "the desktop entry has no StartupWMClass"
xprop -id "$window" WM_CLASS | grep -q "= \"$wm_class\", \"$wm_class\"\$" ||
  fail "the window's class is not $wm_class: $(xprop -id "$window" WM_CLASS)"
xprop -id "$window" WM_HINTS _NET_WM_ICON | grep -Eq 'bitmap id # to use for icon|_NET_WM_ICON\(CARDINAL\)' ||
  fail "the window has no icon: $(xprop -id "$window" WM_HINTS _NET_WM_ICON)"
quit_with_escape

# The command hands the game its arguments: --version answers without a window.
[[ $(env -u DISPLAY "$installed/games/tarvolo" --version) == "tarvolo $version" ]] ||
  fail "the installed command does not answer --version"

# A recording named relative to where the command is started is made there, not in the data directory.
mkdir "$scratch/here"
start_game "$scratch/here" env TARVOLO_RECORD=session.trace "$installed/games/tarvolo"
quit_with_escape
[[ $(tail -n 2 "$scratch/here/session.trace") == $'keydown 27\nstep' ]] ||
  fail "the installed command did not record into the directory it was started from"

# The installed replay command, started where the recording is (no data/ there) and through a link,
# replays it to its end with the installed data, and saves a relative snap where it was started: the
# last frame the game showed.
ln -s ../root/usr/games/tarvolo-trace "$scratch/links/tarvolo-trace"
sed '$d' "$scratch/here/session.trace" | sed '$d' >"$scratch/here/last.trace"
printf 'snap last frame.bmp\nkeydown 27\nstep\n' >>"$scratch/here/last.trace"
for replay in "$installed/games/tarvolo-trace" "$scratch/links/tarvolo-trace"; do
  rm -f "$scratch/here/last frame.bmp"
  (cd "$scratch/here" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$replay" last.trace >"$scratch/replay.jsonl") ||
    fail "$replay did not replay the recording"
  [[ $(tail -n 1 "$scratch/replay.jsonl") == '{"exit":0,'* ]] || fail "$replay did not replay the recording to Escape"
  wrong=$(compare -metric AE -fuzz 6% "bmp:$scratch/here/last frame.bmp" "$scratch/first.png" null: 2>&1 || true)
  (( wrong * 100 <= 600 * 670 )) || fail "$replay's last frame differs from the game's window in $wrong pixels"
done
echo "installed_game_test: the installed tree holds the game, it starts from anywhere, records where it was started," \
  "and the installed replay command replays the recording with the installed data"
