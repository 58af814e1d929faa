#!/usr/bin/env bash
# debian_package_test.sh BUILD_DIR PROJECT_DIR [LINTIAN]: the Debian package holds exactly the installed game and its replay command below /usr, with their dependencies and a machine-readable copyright file; given LINTIAN, lintian finds nothing in it, informational tags included.
set -euo pipefail
build=$1
project=$2
lintian=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/../e2e/installed_game.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$scratch"/package/tarvolo_*.deb)

expected_files "$project" >"$scratch/expected"
dpkg-deb -c "$deb" >"$scratch/contents"
awk '$1 !~ /^d/ { print $6 }' "$scratch/contents" | sed 's|^\./usr/||' | sort >"$scratch/packaged"
diff "$scratch/expected" "$scratch/packaged" >&2 || fail "the package does not hold exactly the game's files under /usr (< missing, > extra)"
for program in ./usr/games/tarvolo ./usr/games/tarvolo-trace ./usr/lib/games/tarvolo/tarvolo; do
  grep -q "^-rwxr-xr-x .* $program\$" "$scratch/contents" || fail "$program is not packaged executable"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl1.2 libsdl-mixer1.2; do
  [[ $depends =~ (^|, )${library}[a-z]*( |,|$) ]] || fail "Depends lacks $library: $depends"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in section games"
[[ $(dpkg-deb -f "$deb" Homepage) == https://* ]] || fail "the package names no homepage over https"

# The copyright file in Debian's machine-readable format: every Files paragraph
# has its copyright and licence, every licence it names is given in full, and
# the texts are the project's own licence files, word for word; the sources are named.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tarvolo/copyright >"$scratch/copyright"
python3 - "$scratch/copyright" "$project/LICENSE" "$project/data/font1/LICENSE" <<'PYTHON' || fail "the copyright file is not right"
import re, sys

def paragraphs(text):
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.split("\n"):
            if line.startswith((" ", "\t")):
                fields[name] += "\n" + line[1:]
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        yield fields

def licence_body(path):
    text = open(path).read()
    return text[text.index("Permission is hereby granted"):].strip()

def complain(problem):
    print(f"copyright: {problem}", file=sys.stderr)
    sys.exit(1)

header, *rest = paragraphs(open(sys.argv[1]).read())
if header.get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    complain("the first paragraph does not name the format")
if not header.get("Source", "").startswith("https://"):
    complain("the first paragraph names no source over https")
texts = {p["License"].split("\n")[0]: "\n".join(p["License"].split("\n")[1:]) for p in rest if "Files" not in p}
for p in (p for p in rest if "Files" in p):
    if not p.get("Copyright") or not p.get("License"):
        complain(f"Files: {p['Files']} lacks its copyright or licence")
    if p["License"] not in texts:
        complain(f"the licence {p['License']} is not given in full")
expected = {"Expat": licence_body(sys.argv[2]), "Bitstream-Vera": licence_body(sys.argv[3])}
for name, body in expected.items():
    if texts.get(name, "").replace("\n.\n", "\n\n") != body:
        complain(f"the text of {name} is not the project's")
PYTHON

[[ -z $lintian ]] || lintian_finds_nothing "$lintian" "$deb"
echo "debian_package_test: the package holds the game by Debian's layout for games${lintian:+, and lintian finds nothing}"
