#!/usr/bin/env bash
# setup.sh [--play|--cross]: installs the Debian packages Tarvolo needs to build, test and run it, and the
# browser tests' playwright-core and selenium-webdriver (pinned by tests/web/package-lock.json, from the
# npm registry), or with --play only the packages that build, package and run the game, or with --cross
# what builds and runs tarvolo-trace for i386 and arm64 (the i386 and arm64 presets). Skips what is
# already installed.
set -euo pipefail

# The game alone: the compiler, CMake and SDL; dpkg-dev gives the build Debian's hardening flags
# and, with file, lets cpack make the package.
play_packages=(
  cmake g++ make pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev
  dpkg-dev file
)
# The tests, benchmarks, asset generator and checks besides.
test_packages=(
  libgtest-dev googletest libbenchmark-dev
  libfreetype-dev zlib1g-dev fonts-dejavu-core
  xvfb xdotool x11-utils imagemagick sox python3
  clang libclang-rt-14-dev valgrind libsdl1.2-compat
  appstream desktop-file-utils lintian libxml2-utils librsvg2-bin
  emscripten chromium nodejs
  firefox-esr webkit2gtk-driver pulseaudio
)
# npm comes with some builds of nodejs and is a package of its own in Debian's.
command -v npm >/dev/null || test_packages+=(npm)

# Other architectures' trace tool: qemu runs arm64's, i386's runs as it is. Each architecture's C and
# C++ libraries, SDL and SDL_mixer install beside the machine's own; SDL's -dev packages cannot (one
# architecture's at a time), so those are unpacked under build-cross/ARCH for the presets' toolchains.
cross_architectures=(i386 arm64)
cross_packages=(qemu-user-static g++-i686-linux-gnu g++-aarch64-linux-gnu)
cross_libraries=(libc6 libstdc++6 libsdl1.2debian libsdl-mixer1.2)
declare -A cross_sdl_dev=([libsdl1.2debian]=libsdl1.2-dev [libsdl-mixer1.2]=libsdl-mixer1.2-dev)

case ${1:-} in
  "") packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  --play) packages=("${play_packages[@]}") ;;
  --cross)
    packages=("${cross_packages[@]}")
    for architecture in "${cross_architectures[@]}"; do
      packages+=("${cross_libraries[@]/%/:$architecture}")
    done ;;
  *) echo "usage: bash tools/setup.sh [--play|--cross]" >&2; exit 2 ;;
esac

sudo=()
as_root() {
  if [[ $(id -u) -ne 0 && ${#sudo[@]} -eq 0 ]]; then
    command -v sudo >/dev/null ||
      { echo "setup: $1 needs root, and there is no sudo: run as root bash $0${2:+ $2}" >&2; exit 1; }
    sudo=(sudo)
  fi
}

if [[ ${1:-} == --cross ]]; then
  foreign=" $(dpkg --print-foreign-architectures | tr '\n' ' ') "
  for architecture in "${cross_architectures[@]}"; do
    if [[ $foreign != *" $architecture "* ]]; then
      as_root "adding the architecture $architecture" "$1"
      echo "setup: adding the architecture $architecture"
      "${sudo[@]}" dpkg --add-architecture "$architecture"
    fi
  done
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  as_root "installing ${missing[*]}" "${1:-}"
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# unpack_cross_sdl DIRECTORY ARCH: ARCH's SDL libraries and their -dev packages, at the versions
# installed, unpacked in DIRECTORY, unless the same versions are there already.
unpack_cross_sdl() {
  local directory=$1 architecture=$2 library version wanted=()
  for library in "${!cross_sdl_dev[@]}"; do
    version=$(dpkg-query -W -f='${Version}' "$library:$architecture")
    wanted+=("$library:$architecture=$version" "${cross_sdl_dev[$library]}:$architecture=$version")
  done
  [[ $(cat "$directory/unpacked" 2>/dev/null) == "${wanted[*]}" ]] && return
  echo "setup: unpacking SDL's packages for $architecture in $directory"
  rm -rf "$directory" && mkdir -p "$directory/debs"
  (cd "$directory/debs" && apt-get download -qq -o APT::Sandbox::User="$(id -un)" "${wanted[@]}")
  for package in "$directory"/debs/*.deb; do dpkg-deb -x "$package" "$directory"; done
  rm -r "$directory/debs" && echo "${wanted[*]}" >"$directory/unpacked"
}

project=$(cd "$(dirname "$0")/.." && pwd)
if [[ ${1:-} == --cross ]]; then
  for architecture in "${cross_architectures[@]}"; do
    unpack_cross_sdl "$project/build-cross/$architecture" "$architecture"
  done
  exit 0
fi

# The browser tests' node modules, exactly as the lock file pins them, unless they are there already.
[[ ${1:-} == --play ]] && exit 0
web_tests=$project/tests/web
pinned() { node -p "const p = require('$1').packages; [p['node_modules/playwright-core'], p['node_modules/selenium-webdriver']].map((m) => m && m.version).join(' ')" 2>/dev/null; }
if [[ $(pinned "$web_tests/package-lock.json") != "$(pinned "$web_tests/node_modules/.package-lock.json")" ]]; then
  echo "setup: installing the browser tests' node modules"
  npm ci --prefix "$web_tests" --no-audit --no-fund
fi
