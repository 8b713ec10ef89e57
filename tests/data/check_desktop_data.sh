#!/bin/bash
# The desktop entry and the PDN file type, checked with the freedesktop tools:
# the entry validates and opens files of the type, the type's XML is well
# formed and update-mime-database, run on a folder of its own, maps *.pdn to
# the type.
#     check_desktop_data.sh DATA_DIR
# Exit status 77 (skipped) when a tool is missing.
set -u
data="$1"
for tool in desktop-file-validate xmllint update-mime-database; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }

entry="$data/checkers.desktop"
desktop-file-validate "$entry" || fail "$entry does not validate"
grep -qx 'Exec=checkers %f' "$entry" || fail "$entry does not pass a file to the program"
grep -qx 'MimeType=application/x-pdn;' "$entry" || fail "$entry does not name the PDN type"

types="$data/checkers-pdn.xml"
xmllint --noout "$types" || fail "$types is not well formed"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mime="$work/mime"
mkdir -p "$mime/packages"
cp "$types" "$mime/packages/"
XDG_DATA_HOME="$work" update-mime-database "$mime" 2>"$work/log" ||
    fail "update-mime-database: $(cat "$work/log")"
[ ! -s "$work/log" ] || fail "update-mime-database complains: $(cat "$work/log")"
grep -q '^[0-9]*:application/x-pdn:\*\.pdn$' "$mime/globs2" || fail "*.pdn is not application/x-pdn"
[ -f "$mime/application/x-pdn.xml" ] || fail "no entry for application/x-pdn"
grep -q 'xml:lang="ru"' "$mime/application/x-pdn.xml" || fail "the type has no Russian comment"
echo "ok"
