#!/usr/bin/env bash
# installed_game_test.sh BUILD_DIR PROJECT_DIR: the installed tree holds exactly the game, and the installed command starts it from anywhere (run under with-xvfb.sh).
set -euo pipefail
build=$1
project=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true' EXIT
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/installed_game.sh"

expected_files "$project" >"$scratch/expected"
install_game "$build"
(cd "$installed" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$scratch/installed"
diff "$scratch/expected" "$scratch/installed" >&2 || fail "the installed files are not the game's files (< missing, > extra)"
for program in games/tarvolo lib/games/tarvolo/tarvolo; do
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

# A recording named relative to where the command is started is made there, not in the data directory.
mkdir "$scratch/here"
start_game "$scratch/here" env TARVOLO_RECORD=session.trace "$installed/games/tarvolo"
quit_with_escape
[[ $(tail -n 2 "$scratch/here/session.trace") == $'keydown 27\nstep' ]] ||
  fail "the installed command did not record into the directory it was started from"
echo "installed_game_test: the installed tree holds the game, it starts from anywhere, and records where it was started"
