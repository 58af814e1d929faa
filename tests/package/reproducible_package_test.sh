#!/usr/bin/env bash
# reproducible_package_test.sh PROJECT_DIR [LINTIAN]: the game's build and `cpack -G DEB` as docs/install.md gives
# them, done twice from the same sources, in two build directories, under two umasks, seconds apart and without
# SOURCE_DATE_EPOCH, make the same .deb byte for byte; given LINTIAN, it finds nothing in that package. cpack
# runs under umask 022, as Debian's package builds do: it gives the archive's members the modes of its own files.
set -euo pipefail
project=$1
lintian=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset SOURCE_DATE_EPOCH

# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/../e2e/installed_game.sh"

# package NAME UMASK: builds the game in $scratch/NAME under UMASK and packs it there; prints the wall clock it
# packed at.
package() {
  local build=$scratch/$1
  (
    umask "$2"
    cmake -S "$project" -B "$build" -DTARVOLO_TESTS=OFF -DTARVOLO_BENCHMARKS=OFF -DTARVOLO_TOOLS=OFF &&
      cmake --build "$build" -j"$(nproc)" && cd "$build" && umask 022 && cpack -G DEB
  ) >"$scratch/$1.log" 2>&1 || { cat "$scratch/$1.log" >&2; fail "building or packing in $1 failed"; }
  date +%s
}

first_time=$(package first 022)
sleep 1
second_time=$(package second-build 002)
[[ $first_time != "$second_time" ]] || fail "the two packages were made in the same second"
first=$(ls "$scratch"/first/tarvolo_*.deb)
second=$(ls "$scratch"/second-build/tarvolo_*.deb)
cmp "$first" "$second" >&2 || {
  for deb in "$first" "$second"; do dpkg-deb -c "$deb" >"$deb.contents"; done
  diff "$first.contents" "$second.contents" >&2 || true
  fail "two builds of the same sources make different packages"
}
# Whatever the umask, the modes are Debian's usual ones.
dpkg-deb -c "$first" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/ { print; bad = 1 } END { exit bad }' >&2 ||
  fail "the package holds modes other than 755 and 644"

[[ -z $lintian ]] || lintian_finds_nothing "$lintian" "$first"
echo "reproducible_package_test: two builds make one package, $(stat -c %s "$first") bytes${lintian:+, and lintian finds nothing}"
