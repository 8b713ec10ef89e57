#!/usr/bin/env bash
# Checks the translation catalogues.
#   check_catalogue.sh translated PO
#     every message of PO is translated and none is fuzzy, and the formats
#     and plural forms agree (msgfmt --check)
#   check_catalogue.sh complete SOURCE_DIR WORK_DIR XGETTEXT_OPTION...
#     the texts marked in the sources of SOURCE_DIR/ui are all in
#     po/checkers.pot and in every po/LANG.po
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

case "${1:-}" in
    translated)
        po=$2
        if ! report=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
            fail "msgfmt --check refuses $po: $report"
        fi
        echo "$po: $report"
        case "$report" in
            *untranslated* | *fuzzy*) fail "$po is not completely translated: $report" ;;
        esac
        ;;
    complete)
        source_dir=$2
        work=$3
        shift 3
        mkdir -p "$work"
        cd "$source_dir"
        mapfile -t sources < <(find ui -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
        xgettext "$@" -o "$work/sources.pot" "${sources[@]}"
        msgcmp --use-untranslated po/checkers.pot "$work/sources.pot" ||
            fail "po/checkers.pot lacks texts of the sources: build the target checkers-pot"
        for po in po/*.po; do
            msgcmp "$po" po/checkers.pot || fail "$po lacks texts of po/checkers.pot"
        done
        echo "every marked text of the sources is in po/checkers.pot and in each catalogue"
        ;;
    *)
        fail "usage: check_catalogue.sh translated PO | complete SOURCE_DIR WORK_DIR OPTION..."
        ;;
esac
