#!/usr/bin/env bash
# list_includes.sh [ROOT]: each room of src and tools/trace, and the rooms its files include (SDL for
# SDL's own headers), read from their #include lines. A room is a folder: src/platform/sdl is platform/sdl.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The room a file lies in, named as an include names it.
room_of() {
  local dir
  dir=$(dirname "$1")
  case $dir in
    src/*) echo "${dir#src/}" ;;
    tools/trace) echo trace ;;
  esac
}

# The rooms one file includes: the folder part of each quoted include, and SDL for <SDL...>.
includes_of() {
  sed -nE 's/^#include *"([a-z_]+(\/[a-z_]+)*)\/[^/"]+".*/\1/p; s/^#include *<(SDL)[^>]*>.*/\1/p' "$1"
}

declare -A reaches
while IFS= read -r file; do
  room=$(room_of "$file")
  for target in $(includes_of "$file"); do
    [[ $target == "$room" ]] || reaches[$room]+="$target"$'\n'
  done
  reaches[$room]+=""
done < <(find src tools/trace -name '*.cpp' -o -name '*.h' | sort)

for room in $(printf '%s\n' "${!reaches[@]}" | sort); do
  echo "$room -> $(sort -u <<< "${reaches[$room]}" | grep . | paste -sd ' ' - || true)"
done
