# installed_game.sh: helpers, sourced by the window and package tests, to install the game into a scratch tree, watch its
# window and judge its package.
# shellcheck shell=bash disable=SC2154
# The caller sets `scratch` (a temporary directory it removes) and runs under with-xvfb.sh.

source "$(dirname "${BASH_SOURCE[0]}")/../windows.sh"

fail() { echo "${0##*/}: $*" >&2; exit 1; }

app_id=io.github.tarvolo.tarvolo
icon_sizes=(16 32 48 64 128 256)

# install_game BUILD_DIR: the `cmake --install` tree under $scratch/root, as a
# package would lay it out below /usr; sets `installed` to that prefix.
install_game() {
  DESTDIR=$scratch/root cmake --install "$1" --prefix /usr >/dev/null || fail "cmake --install failed"
  installed=$scratch/root/usr
  data=$installed/share/games/tarvolo/data
}

# expected_files PROJECT_DIR: every file of the install below its prefix, sorted:
# the game's command, the game and its data by Debian's layout for games, the
# replay command, the desktop integration, the manual pages, the README, the
# release notes and the licences; no tests, no other tools.
expected_files() {
  {
    printf '%s\n' games/tarvolo games/tarvolo-trace lib/games/tarvolo/tarvolo \
      "share/applications/$app_id.desktop" \
      "share/icons/hicolor/scalable/apps/$app_id.svg" \
      "share/metainfo/$app_id.metainfo.xml" \
      share/man/man6/tarvolo.6.gz share/man/man6/tarvolo-trace.6.gz \
      share/doc/tarvolo/README.md.gz share/doc/tarvolo/NEWS.md.gz \
      share/doc/tarvolo/copyright share/doc/tarvolo/changelog.Debian.gz \
      share/lintian/overrides/tarvolo
    for size in "${icon_sizes[@]}"; do
      echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
    (cd "$1" && find data -type f ! -name LICENSE | sed 's|^|share/games/tarvolo/|')
  } | sort
}

# start_game DIRECTORY COMMAND...: runs COMMAND from DIRECTORY, with the
# dummy sound device; sets `pid` (the game's own, through every exec) and
# `window` once the window shows its first frame.
start_game() {
  local directory=$1
  shift
  (cd "$directory" && SDL_AUDIODRIVER=dummy exec "$@") &
  pid=$!
  wait_for_window "$*"
  # The window is mapped before start-up has drawn anything into it; every
  # frame has the top goal.
  for _ in $(seq 50); do
    shot first
    picture_shown first isport "$(top_goal_x)" 5 keyed && return 0
    sleep 0.1
  done
  fail "the window of $* stays blank"
}

# wait_for_window NAME: sets `window` once the game started as `pid` (NAME in messages) has opened its window
# (or tarvolo-trace --show its own, whose caption tells the watch's position).
wait_for_window() {
  window=
  for _ in $(seq 100); do
    window=$(window_ids '^Tarvolo( - Mendrix$| replay )' | head -n 1)
    [[ -n $window ]] && return 0
    kill -0 "$pid" 2>/dev/null || fail "$1 ended before it opened its window"
    sleep 0.1
  done
  fail "$1 opened no window titled 'Tarvolo - Mendrix' or 'Tarvolo replay ...'"
}

shot() { import -window "$window" "$scratch/$1.png"; }

# misfit SHOT PICTURE X Y plain|keyed: how many of the picture's drawn pixels
# differ from the screenshot at (X, Y). A keyed picture's pixels of its
# top-left colour are transparent, so they are not compared. The window is
# 16 bits deep, hence the tolerance.
misfit() {
  local picture=bmp:$data/$2 crop=$scratch/crop.png over=$scratch/over.png
  local size key
  size=$(identify -format '%wx%h' "$picture")
  convert "$scratch/$1.png" -crop "$size+$3+$4" +repage "$crop"
  if [[ $5 == keyed ]]; then
    key=$(convert "$picture" -format '%[pixel:p{0,0}]' info:)
    convert "$crop" \( "$picture" -transparent "$key" \) -composite "$over"
  else
    convert "$crop" "$picture" -composite "$over"
  fi
  compare -metric AE -fuzz 6% "$crop" "$over" null: 2>&1 || true
}

# picture_shown SHOT PICTURE X Y plain|keyed: true when (nearly) every drawn
# pixel of the picture is on the screenshot there.
picture_shown() {
  local wrong total
  wrong=$(misfit "$@")
  total=$(identify -format '%[fx:w*h]' "bmp:$data/$2")
  (( wrong * 100 <= total ))
}

# picture_gone SHOT PICTURE X Y plain|keyed: true when most of the picture's
# pixels are missing there.
picture_gone() {
  local wrong total
  wrong=$(misfit "$@")
  total=$(identify -format '%[fx:w*h]' "bmp:$data/$2")
  (( wrong * 4 >= total ))
}

# centred_at PICTURE: the x and y at which the game centres the picture on its 600 x 670 window.
centred_at() {
  local w h
  read -r w h <<<"$(identify -format '%w %h' "bmp:$data/$1")"
  echo "$((600 / 2 - w / 2)) $((670 / 2 - h / 2))"
}

# top_goal_x: the goal is centred on the pitch picture, 5 pixels below its top.
top_goal_x() {
  echo $(( $(identify -format '%w' "bmp:$data/campo") / 2 - $(identify -format '%w' "bmp:$data/isport") / 2 ))
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# quit_with_escape: Escape must end the game within five seconds, with status 0.
quit_with_escape() {
  local status=0 found
  # Sent again each half second, to the window the title names then: SDL may replace its window while it
  # starts, and an Escape sent to the one it left is lost.
  for _ in $(seq 10); do
    found=$(window_ids '^Tarvolo( - Mendrix$| replay )' | head -n 1)
    [[ -n $found ]] && window=$found
    press_escape "$window"
    for _ in $(seq 5); do
      kill -0 "$pid" 2>/dev/null || break 2
      sleep 0.1
    done
  done
  kill -0 "$pid" 2>/dev/null && fail "the game did not end on Escape"
  wait "$pid" || status=$?
  pid=
  [[ $status -eq 0 ]] || fail "the game ended with status $status"
  # The X server takes the window away a little after the process ends; the
  # next game's window must not be confused with this one.
  for _ in $(seq 50); do
    xwininfo -id "$window" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window of the ended game stays"
}

# lintian_finds_nothing LINTIAN DEB: lintian, informational tags included, has nothing to say of DEB. Lintian
# leaves temporary files behind in TMPDIR: here they go with the scratch directory.
lintian_finds_nothing() {
  local as_root=()
  [[ $(id -u) -ne 0 ]] || as_root=(--allow-root)
  mkdir -p "$scratch/tmp"
  TMPDIR=$scratch/tmp "$1" "${as_root[@]}" --info --display-info "$2" >"$scratch/lintian.log" 2>&1 || true
  [[ ! -s $scratch/lintian.log ]] || { cat "$scratch/lintian.log" >&2; fail "lintian finds fault with the package"; }
}
