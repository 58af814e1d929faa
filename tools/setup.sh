#!/usr/bin/env bash
# setup.sh [--play]: installs the Debian packages Tarvolo needs to build, test and run it, and the
# browser tests' playwright-core and selenium-webdriver (pinned by tests/web/package-lock.json, from the
# npm registry), or with --play only the packages that build, package and run the game. Skips what is already installed.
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

case ${1:-} in
  "") packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  --play) packages=("${play_packages[@]}") ;;
  *) echo "usage: bash tools/setup.sh [--play]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null ||
      { echo "setup: installing ${missing[*]} needs root, and there is no sudo: run as root bash $0${1:+ $1}" >&2; exit 1; }
    sudo=(sudo)
  fi
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' node modules, exactly as the lock file pins them, unless they are there already.
[[ ${1:-} == --play ]] && exit 0
web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
pinned() { node -p "const p = require('$1').packages; [p['node_modules/playwright-core'], p['node_modules/selenium-webdriver']].map((m) => m && m.version).join(' ')" 2>/dev/null; }
if [[ $(pinned "$web_tests/package-lock.json") != "$(pinned "$web_tests/node_modules/.package-lock.json")" ]]; then
  echo "setup: installing the browser tests' node modules"
  npm ci --prefix "$web_tests" --no-audit --no-fund
fi
