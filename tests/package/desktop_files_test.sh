#!/usr/bin/env bash
# desktop_files_test.sh CHECK ARGS...: the files a desktop and a software centre read, checked with their own validators.
#   metainfo FILE VERSION    AppStream's validator at its most pedantic finds nothing; the id, licence and newest release are the game's
#   desktop-entry FILE       desktop-file-validate finds nothing
#   icons DIR SIZE...        DIR/NxN/tarvolo.png is a sound PNG of N x N pixels for each SIZE, and there are no others
#   scalable-icon DIR        DIR/scalable/tarvolo.svg, rendered at 128 pixels, is the 128-pixel icon
set -euo pipefail
check=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "desktop_files_test $check: $*" >&2; exit 1; }

# No address may be a stand-in from the domains reserved for examples.
no_placeholder_address() {
  ! grep -nE '[[:alnum:].-]*example\.(org|com|net)' "$1" >&2 || fail "$1 holds a placeholder address"
}

xpath() { xmllint --xpath "$1" "$2" 2>/dev/null || true; }

# AppStream before 1.0 does not know the <developer> element that 1.0 puts in
# place of <developer_name>, and says so; its validator gets the file without it.
appstream_knows_developer() {
  local version
  version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
  [[ ${version%%.*} -ge 1 ]]
}

check_metainfo() {
  local file=$1 version=$2 id validated=$1
  no_placeholder_address "$file"
  id=$(xpath 'string(/component/id)' "$file")
  [[ $(basename "$file") == "$id.metainfo.xml" ]] || fail "the file is not named after its id '$id'"
  [[ $id =~ ^[a-z][a-z0-9]*(\.[a-z][a-z0-9_]*){2,}$ && $id != *example* ]] || fail "'$id' is no reverse-DNS id of the game's own"
  [[ $(xpath 'string(/component/project_license)' "$file") == MIT ]] || fail "the project licence is not MIT"
  [[ -n $(xpath 'string(/component/developer[@id]/name)' "$file") ]] || fail "no developer with an id and a name"
  [[ $(xpath 'string(/component/releases/release[1]/@version)' "$file") == "$version" ]] ||
    fail "the newest release is not $version"
  [[ $(xpath 'string(/component/releases/release[1]/@date)' "$file") =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] ||
    fail "the newest release has no date"
  for kind in homepage bugtracker; do
    [[ $(xpath "string(/component/url[@type='$kind'])" "$file") =~ ^https:// ]] || fail "no $kind address over https"
  done
  [[ $(xpath 'string(/component/screenshots/screenshot[@type="default"]/image)' "$file") =~ ^https://.*\.png$ ]] ||
    fail "no default screenshot over https"
  if ! appstream_knows_developer; then
    validated=$scratch/$(basename "$file")
    xmllint --noblanks "$file" | sed 's|<developer id="[^"]*"><name>[^<]*</name></developer>||' >"$validated"
  fi
  appstreamcli validate --pedantic --no-net "$validated" >"$scratch/validate.log" 2>&1 ||
    { cat "$scratch/validate.log" >&2; fail "the metainfo is not valid AppStream"; }
  [[ $(grep -cv '^$' "$scratch/validate.log") -eq 1 ]] && grep -qx '✔ Validation was successful.' "$scratch/validate.log" ||
    { cat "$scratch/validate.log" >&2; fail "the validator has remarks"; }
}

check_desktop_entry() {
  no_placeholder_address "$1"
  desktop-file-validate "$1" >"$scratch/validate.log" 2>&1 || true
  [[ ! -s $scratch/validate.log ]] || { cat "$scratch/validate.log" >&2; fail "desktop-file-validate finds fault"; }
}

check_icons() {
  local folder=$1 size found expected
  shift
  for size in "$@"; do
    found=$(identify -regard-warnings -format '%m %wx%h' "$folder/${size}x$size/tarvolo.png" 2>&1) ||
      fail "${size}x$size/tarvolo.png is not a sound picture: $found"
    [[ $found == "PNG ${size}x$size" ]] || fail "${size}x$size/tarvolo.png is $found"
  done
  expected=$(for size in "$@"; do echo "${size}x$size"; done | sort)
  found=$(cd "$folder" && ls -d [0-9]*x[0-9]* | sort)
  [[ $found == "$expected" ]] || fail "the icon sizes are ${found//$'\n'/ }, not $*"
}

# The SVG is the same drawing as the pictures: rendered at 128 pixels it may
# differ from the 128-pixel picture a little all over, where gradients stand
# for the ball's shading, but hardly a pixel may differ much (a missing line
# or patch fails).
check_scalable_icon() {
  local folder=$1 picture=$1/128x128/tarvolo.png mean far
  xmllint --noout "$folder/scalable/tarvolo.svg" || fail "the SVG is not well-formed"
  rsvg-convert -w 128 -h 128 "$folder/scalable/tarvolo.svg" -o "$scratch/svg.png" || fail "the SVG cannot be rendered"
  mean=$(compare -metric MAE "$scratch/svg.png" "$picture" null: 2>&1 | sed 's/.*(\(.*\))/\1/') || true
  far=$(compare -metric AE -fuzz 20% "$scratch/svg.png" "$picture" null: 2>&1) || true
  awk -v mean="$mean" -v far="$far" 'BEGIN { exit !(mean < 0.01 && far <= 40) }' ||
    fail "rendered at 128 pixels the SVG differs from the 128-pixel icon by $mean on average, in $far pixels by more than 20%"
}

case $check in
  metainfo) check_metainfo "$@" ;;
  desktop-entry) check_desktop_entry "$@" ;;
  icons) check_icons "$@" ;;
  scalable-icon) check_scalable_icon "$@" ;;
  *) fail "no such check" ;;
esac
echo "desktop_files_test $check: clean"
