#!/usr/bin/env bash
# ci-extra.sh BUILD_DIR [FUZZ_SECONDS]: the whole test suite once more over sdl12-compat (SDL 1.2's
# interface on SDL 2), checked to be the library really loaded; then both loaders fuzzed for
# FUZZ_SECONDS each (default 15) over the classic library and again over sdl12-compat.
set -euo pipefail
build=$(cd "${1:?usage: ci-extra.sh BUILD_DIR [FUZZ_SECONDS]}" && pwd)
fuzz_seconds=${2:-15}
root=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "ci-extra: $*" >&2; exit 1; }

# The compat package installs its libSDL-1.2.so.0 in a directory of its own, beside the classic library.
compat_library=$(dpkg -L libsdl1.2-compat | grep '/libSDL-1\.2\.so\.0$' | head -n 1)
[[ -n $compat_library ]] || fail "libsdl1.2-compat is not installed"
compat_dir=$(dirname "$compat_library")
with_compat() { LD_LIBRARY_PATH=$compat_dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} "$@"; }

# ldd shows where the loader would look; LD_DEBUG shows what a real start-up initialised.
resolved=$(with_compat ldd "$build/tarvolo" | awk '$1 == "libSDL-1.2.so.0" { print $3 }')
[[ $resolved == "$compat_dir/"* ]] || fail "tarvolo resolves libSDL-1.2.so.0 to $resolved, not into $compat_dir"
loaded=$(cd "$root" && printf 'step 1\n' | SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_DEBUG=libs \
  with_compat "$build/tarvolo-trace" 2>&1 >/dev/null | grep 'calling init: .*libSDL' || true)
grep -q "calling init: $compat_dir/libSDL-1.2.so.0" <<< "$loaded" || fail "sdl12-compat was not loaded: $loaded"
grep -q 'calling init: .*libSDL2-2.0.so' <<< "$loaded" || fail "sdl12-compat did not bring SDL 2 with it: $loaded"
echo "ci-extra: libSDL-1.2.so.0 is $compat_library, over $(grep -o '/[^ ]*libSDL2-2.0.so[^ ]*' <<< "$loaded" | head -n 1)"

with_compat ctest --test-dir "$build" -j"$(nproc)" --output-on-failure

echo "ci-extra: fuzzing over the classic SDL 1.2"
"$root/tests/fuzz/run.sh" "$fuzz_seconds"
echo "ci-extra: fuzzing over sdl12-compat"
with_compat "$root/tests/fuzz/run.sh" "$fuzz_seconds"
