#!/usr/bin/env bash
# readme_examples_test.sh PROJECT_DIR: in a copy of the checkout, the README's first command (the player's) alone,
# then every command block of the README's section "Recording and watching" and of docs/trace-tool.md's
# "Examples", each section as one shell session, as written. Under with-xvfb.sh: each window the blocks open (the
# game, the replay viewer) is sent Escape.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"
project=$1
scratch=$(mktemp -d)
presser=
trap '[[ -z $presser ]] || kill "$presser" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "${0##*/}: $*" >&2; exit 1; }

# The checkout as a clone holds it: its tracked files and any new ones, no build directories.
clone=$scratch/clone
mkdir "$clone" "$scratch/tmp"
if git -C "$project" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$project" ls-files -z --cached --others --exclude-standard | (cd "$project" && tar --null -T - -cf -) |
    tar -xf - -C "$clone"
else
  tar -C "$project" --exclude='./build*' -cf - . | tar -xf - -C "$clone"
fi

# blocks FILE SECTION: the sh blocks of FILE's section so titled (its first block: SECTION empty), as one script.
blocks() {
  [[ -z $2 ]] || grep -qx "## $2" "$clone/$1" || fail "$1 has no section $2"
  awk -v section="$2" '
    /^## / { inside = (substr($0, 4) == section) }
    /^```sh$/ && (inside || (section == "" && !seen)) { copying = 1; seen = 1; next }
    /^```$/ && copying { copying = 0; if (section == "") exit; next }
    copying' "$clone/$1"
}

# Escape, each half second, to every window the game or the viewer has open.
press_escape_forever() {
  while sleep 0.5; do
    for window in $(window_ids '^Tarvolo( - Mendrix$| replay )'); do
      press_escape "$window"
    done
  done
}
press_escape_forever &
presser=$!

# run NAME SCRIPT: the script from the clone's root, with its temporary files in the scratch directory.
run() {
  (cd "$clone" && TMPDIR=$scratch/tmp SDL_AUDIODRIVER=dummy timeout 240 bash -euo pipefail -c "$2") \
    >"$scratch/$1.out" 2>"$scratch/$1.err" || { cat "$scratch/$1.err" >&2; fail "the $1 failed"; }
}

player=$(blocks README.md "")
[[ $player == *"build-play/tarvolo" ]] || fail "the README's first block is not the player's command: $player"
run "README's player's command" "$player"
[[ ! -e $clone/build ]] || fail "the player's command made build/"

examples=$(blocks docs/trace-tool.md Examples)
run "trace tool examples" "$examples"
kickoff=$(ls "$scratch"/tmp/*/kickoff.jsonl)
[[ $(tail -n 1 "$kickoff") == '{"exit":0,'* && -s $(dirname "$kickoff")/frame.bmp ]] ||
  fail "the kick-off example did not run to Escape and its snap"
# The hour on the title screen: twenty final whistles in the third step after each click, then a match of 2:58.
whistles=$scratch/"trace tool examples.out"
[[ $(wc -l <"$whistles") -eq 21 && $(head -n 1 "$whistles") == '"step":3,"ticks":3600032' &&
  $(sed -n 20p "$whistles") == '"step":98,"ticks":3601552' &&
  $(tail -n 1 "$whistles") == '"step":8814,"ticks":3780008' ]] ||
  fail "the idle hour does not end its matches as docs/trace-tool.md says: $(cat "$whistles")"

examples=$(blocks README.md 'Recording and watching')
run "README's recording examples" "$examples"
grep -q '^step' "$clone/match.trace" && [[ $(tail -n 1 "$clone/match.jsonl") == '{"exit":0,'* ]] ||
  fail "the recording made by the replay example does not replay to its Escape"
echo "readme_examples_test: the player's command, then every recording and trace example, as written"
