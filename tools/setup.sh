#!/usr/bin/env bash
# setup.sh: installs the Debian packages Tarvolo needs to build, test and run.
# Skips what is already installed, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev
  libgtest-dev googletest libbenchmark-dev
  libfreetype-dev zlib1g-dev fonts-dejavu-core
  xvfb xdotool x11-utils imagemagick sox python3
  clang libclang-rt-14-dev valgrind libsdl1.2-compat
  dpkg-dev file appstream desktop-file-utils lintian libxml2-utils librsvg2-bin
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
