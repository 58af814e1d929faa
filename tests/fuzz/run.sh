#!/usr/bin/env bash
# run.sh SECONDS: builds the loader fuzz targets with clang and fuzzes each for SECONDS; a crash, leak,
# hang or broken loader promise fails, with its input kept under the printed directory.
set -euo pipefail
seconds=${1:?usage: run.sh SECONDS}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TARVOLO_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DTARVOLO_FUZZ=ON \
  -DTARVOLO_BENCHMARKS=OFF -DTARVOLO_TOOLS=OFF > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
rm -f "$build.configure.log"
cmake --build "$build" -j"$(nproc)" --target tarvolo_fuzz_picture tarvolo_fuzz_font > /dev/null

# The committed seeds are read, never written: new inputs go to a scratch corpus.
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvolo-fuzz-run-XXXXXX")
status=0
for target in picture font; do
  mkdir -p "$work/$target/corpus" "$work/$target/found"
  if ! "$build/tests/fuzz/tarvolo_fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$work/$target/found/" "$work/$target/corpus" "$root/tests/fuzz/corpus/$target" \
      > "$work/$target/log" 2>&1; then
    tail -n 60 "$work/$target/log"
    echo "fuzz $target: FAILED; the input is in $work/$target/found" >&2
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
  echo "fuzz $target: $runs executions in ${seconds} s, clean"
done
[[ $status -eq 0 ]] && rm -rf "$work"
exit "$status"
