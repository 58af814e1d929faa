#!/usr/bin/env bash
# measure.sh BUILD_DIR: start-up time, memory, CPU use and frame pace of the installed game, measured from outside (run under with-xvfb.sh).
#
#   tests/with-xvfb.sh tests/e2e/measure.sh build
#
# Frames are timed by tools/flip_clock, an LD_PRELOAD shim that logs the time
# at which each present (SDL_Flip or SDL_UpdateRects) returns; in play nearly
# every step presents, a still intro presents nothing. CPU use
# comes from /proc/PID/stat (user + system ticks), memory from ps. Sound goes
# to SDL's dummy device, which still runs the mixer. The whole run takes about
# two minutes and stays inside the first match.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [[ -n ${clicker:-} ]] && kill "$clicker" 2>/dev/null; [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null || true' EXIT
# shellcheck source-path=SCRIPTDIR
source "$here/installed_game.sh"

cpuWindow=20
paceWindow=60

# cpu_percent SECONDS: the game's CPU use over that many seconds, in percent of one core.
cpu_percent() {
  local before after
  before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  sleep "$1"
  after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  awk -v ticks="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$1" 'BEGIN { printf "%.1f\n", 100 * ticks / (hz * s) }'
}

# Clicks like a player's, about one a second, on the pitch and in the top goal.
keep_clicking() {
  local spots=("300 200" "300 35" "150 260" "240 20" "450 260" "360 60")
  local round=0 x y
  while :; do
    read -r x y <<<"${spots[round % ${#spots[@]}]}"
    click "$x" "$y"
    round=$((round + 1))
    sleep 1
  done
}

# frame_pace FROM_NS TO_NS: steps per second and the spread of the intervals
# between frames shown in that wall-clock window. Pauses of half a second or
# more (a goal stalls the game for one second) are counted apart.
frame_pace() {
  python3 - "$scratch/flips" "$1" "$2" <<'EOF'
import statistics, sys
path, start, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
times = [int(m) for r, m in (line.split() for line in open(path)) if start <= int(r) <= end]
gaps = [(b - a) / 1e6 for a, b in zip(times, times[1:])]
pauses = [g for g in gaps if g >= 500]
steady = sorted(g for g in gaps if g < 500)
def pct(p): return steady[min(len(steady) - 1, int(p / 100 * len(steady)))]
span = (times[-1] - times[0]) / 1e9
print(f"steps per second: {(len(times) - 1) / span:.2f} over {span:.1f} s ({len(times)} frames)")
print(f"  without {len(pauses)} pause(s) of {', '.join(f'{p:.0f}' for p in pauses) or '-'} ms: "
      f"{len(steady) / (sum(steady) / 1000):.2f} steps per second")
print(f"  interval ms: mean {statistics.mean(steady):.3f}, stdev {statistics.pstdev(steady):.3f}, "
      f"min {steady[0]:.3f}, p1 {pct(1):.3f}, p50 {pct(50):.3f}, p99 {pct(99):.3f}, max {steady[-1]:.3f}")
late = sum(1 for g in steady if g > 1000 / 60 * 1.5)
print(f"  intervals over 25 ms (a missed 60 Hz tick): {late}")
EOF
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
install_game "$build"
c++ -std=c++20 -shared -fPIC -O2 -Wall -Wextra -Wl,--as-needed \
  -o "$scratch/flip_clock.so" "$here/../../tools/flip_clock/flip_clock.cpp" -ldl

launched=$(date +%s%N)
start_game / env LD_PRELOAD="$scratch/flip_clock.so" FLIP_CLOCK_LOG="$scratch/flips" "$installed/games/tarvolo"
seen=$(date +%s%N)
[[ $(cat "/proc/$pid/comm") == tarvolo ]] || fail "process $pid is not the game"
read -r first _ <"$scratch/flips"
echo "first frame: $(( (first - launched) / 1000000 )) ms after the launch of the command (first present returned)"
echo "  seen in a screenshot after: $(( (seen - launched) / 1000000 )) ms (import polling, an upper bound)"

echo "CPU on the intro: $(cpu_percent "$cpuWindow") % of one core over ${cpuWindow} s"

click 150 560
keep_clicking &
clicker=$!
echo "CPU in play: $(cpu_percent "$cpuWindow") % of one core over ${cpuWindow} s"
echo "resident memory in play: $(ps -o rss= -p "$pid" | tr -d ' ') KiB (ps -o rss), peak $(awk '/VmHWM/ { print $2 }' "/proc/$pid/status") KiB (VmHWM)"

from=$(date +%s%N)
sleep "$paceWindow"
to=$(date +%s%N)
frame_pace "$from" "$to"

if command -v strace >/dev/null; then
  # Cross-check from the kernel's side: the game sleeps once per frame to its next 60 Hz deadline.
  timeout -s INT 10 strace -c -e trace=clock_nanosleep -p "$pid" 2>"$scratch/strace" || true
  calls=$(awk '$NF == "clock_nanosleep" { print $4 }' "$scratch/strace")
  echo "clock_nanosleep calls in 10 s of play (strace -c): ${calls:-none}"
fi

kill "$clicker"
wait "$clicker" 2>/dev/null || true
clicker=
quit_with_escape
