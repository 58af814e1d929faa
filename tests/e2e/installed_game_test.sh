#!/usr/bin/env bash
# installed_game_test.sh BUILD_DIR PROJECT_DIR: the installed tree and the Debian package hold exactly the game, and the installed command starts it from anywhere (run under with-xvfb.sh).
set -euo pipefail
build=$1
project=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true' EXIT
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/installed_game.sh"

# Every file of the package, below /usr: the game, its data and its desktop integration; no tests, no tools.
expected_files() {
  printf '%s\n' bin/tarvolo libexec/tarvolo/tarvolo \
    share/applications/tarvolo.desktop \
    share/icons/hicolor/128x128/apps/tarvolo.png \
    share/metainfo/org.example.tarvolo.metainfo.xml \
    share/man/man6/tarvolo.6.gz
  (cd "$project" && find data -type f | sed 's|^|share/tarvolo/|')
}
expected_files | sort >"$scratch/expected"

install_game "$build"
(cd "$installed" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$scratch/installed"
diff "$scratch/expected" "$scratch/installed" >&2 || fail "the installed files are not the game's files (< missing, > extra)"
for program in bin/tarvolo libexec/tarvolo/tarvolo; do
  [[ -x $installed/$program ]] || fail "$program is not executable"
done
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$installed"/share/metainfo/*.xml >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log" >&2; fail "the metainfo is not valid AppStream"; }
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$installed/share/applications/tarvolo.desktop" || fail "the desktop entry is not valid"
fi

# The command straight from the tree, and through a relative link elsewhere,
# each started from a directory that holds no data/.
mkdir "$scratch/links"
ln -s ../root/usr/bin/tarvolo "$scratch/links/tarvolo"
launches=("$installed/bin/tarvolo|/" "$scratch/links/tarvolo|/tmp")
for launch in "${launches[@]}"; do
  start_game "${launch#*|}" "${launch%|*}"
  read -r x y < <(centred_at intro)
  picture_shown first intro "$x" "$y" plain || fail "${launch%|*} does not show the intro"
  quit_with_escape
done

if command -v dpkg-deb >/dev/null; then
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
  deb=$(ls "$scratch"/package/tarvolo_*.deb)
  dpkg-deb -c "$deb" >"$scratch/contents"
  awk '$1 !~ /^d/ { print $6 }' "$scratch/contents" | sed 's|^\./usr/||' | sort >"$scratch/packaged"
  diff "$scratch/expected" "$scratch/packaged" >&2 || fail "the package does not hold exactly the game's files under /usr (< missing, > extra)"
  for program in ./usr/bin/tarvolo ./usr/libexec/tarvolo/tarvolo; do
    grep -q "^-rwxr-xr-x .* $program\$" "$scratch/contents" || fail "$program is not packaged executable"
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libsdl1.2 libsdl-mixer1.2; do
    [[ $depends =~ (^|, )${library}[a-z]*( |,|$) ]] || fail "Depends lacks $library: $depends"
  done
  [[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in section games"
fi
echo "installed_game_test: the installed tree and the package hold the game, and it starts from anywhere"
