#!/usr/bin/env bash
# setup_without_sudo_test.sh SETUP: tools/setup.sh, run by a user who is not root and has no sudo, with packages
# missing, says in one line on stderr what to run as root instead, and installs nothing.
set -euo pipefail
setup=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "${0##*/}: $*" >&2; exit 1; }

# A machine where nothing is installed, the user is uid 1000, and there is no sudo: only these commands.
mkdir "$scratch/bin"
printf '#!/bin/bash\nexit 1\n' >"$scratch/bin/dpkg-query"
printf '#!/bin/bash\necho 1000\n' >"$scratch/bin/id"
printf '#!/bin/bash\ntouch %q/apt-get-ran\n' "$scratch" >"$scratch/bin/apt-get"
chmod +x "$scratch"/bin/*

for mode in "" --play; do
  rc=0
  PATH=$scratch/bin /bin/bash "$setup" $mode >"$scratch/out" 2>"$scratch/err" || rc=$?
  [[ $rc -eq 1 && ! -s $scratch/out && $(wc -l <"$scratch/err") -eq 1 ]] ||
    fail "setup.sh $mode: status $rc, said: $(cat "$scratch/out" "$scratch/err")"
  grep -qx "setup: installing cmake .*libsdl1.2-dev.* needs root, and there is no sudo: run as root bash $setup${mode:+ $mode}" "$scratch/err" ||
    fail "setup.sh $mode does not say what to run as root: $(cat "$scratch/err")"
  [[ ! -e $scratch/apt-get-ran ]] || fail "setup.sh $mode ran apt-get"
done
echo "setup_without_sudo_test: without sudo, setup.sh says what to run as root"
