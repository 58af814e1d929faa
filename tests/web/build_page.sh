#!/usr/bin/env bash
# build_page.sh SOURCE BUILD: the pages (the game, the watch), configured by the web preset and built into BUILD.
set -euo pipefail
cd "$1"
cmake --preset web -B "$2" >/dev/null
cmake --build "$2" -j8
for file in {index,trace,watch}.html stage.{css,js} play.js offline.js clip.js service-worker.js tarvolo.webmanifest {trace,watch}_page.js tarvolo{,-trace}.{js,wasm,data} watch.{js,wasm,data}; do
  [[ -s $2/$file ]] || { echo "build_page: no $2/$file" >&2; exit 1; }
done
