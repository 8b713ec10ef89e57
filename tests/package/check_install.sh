#!/usr/bin/env bash
# Installs the build into temporary places with `cmake --install`, under
# several prefixes and with DESTDIR, and checks what a desktop needs: the
# executable where the desktop entry says, a valid entry listed under games,
# the icon it names in the hicolor theme, a manual page that renders cleanly,
# the AppStream metainfo, the README with its docs/ pages and the licence;
# then runs the installed program from /: its --help, --version and
# no-display answers, and its window under Xvfb.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
. "$(dirname "$0")/common.sh"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"

require_tools cmake:cmake desktop-file-validate:desktop-file-utils groff:groff-base \
    man:man-db file:file readelf:binutils Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils \
    rsvg-convert:librsvg2-bin compare:imagemagick appstreamcli:appstream

work="$(mktemp -d)"
xvfb_pid=""
manifest_copy=""
cleanup() {
    stop_xvfb
    restore_install_manifest
    rm -rf "$work"
}
trap cleanup EXIT
lock_package_tests
keep_install_manifest "$build"

# check_installed ROOT PREFIX EXEC_DIR: ROOT is the DESTDIR (empty for none).
check_installed() {
    local root="$1" prefix="$2" exec_dir="$3"
    local base="$root$prefix" entry program icon size png
    entry="$base/share/applications/checkers.desktop"
    [ -f "$entry" ] || fail "no desktop entry at $entry"
    desktop-file-validate "$entry" || fail "$entry does not validate"
    [ "$(desktop_value "$entry" Type)" = Application ] || fail "$entry: Type is not Application"
    [ "$(desktop_value "$entry" Categories)" = "Game;BoardGame;" ] ||
        fail "$entry: Categories are '$(desktop_value "$entry" Categories)'"

    program="$(desktop_exec_program "$entry")"
    [ "$program" = "$prefix/$exec_dir/checkers" ] ||
        fail "$entry starts '$program', expected '$prefix/$exec_dir/checkers'"
    [ "$(desktop_value "$entry" TryExec)" = "${program//\\/\\\\}" ] ||
        fail "$entry: TryExec '$(desktop_value "$entry" TryExec)' is not the program"
    [ -x "$root$program" ] || fail "the program $root$program is not installed"
    file -L "$root$program" | grep -q ELF || fail "$root$program is no executable"
    if readelf -d "$root$program" | grep -E 'RPATH|RUNPATH' | grep -qF -e "$build" -e "$source_dir"; then
        fail "$root$program looks for libraries in the build or source tree"
    fi
    if ldd "$root$program" | grep -q 'not found'; then
        fail "$root$program misses libraries: $(ldd "$root$program" | grep 'not found')"
    fi

    icon="$(desktop_value "$entry" Icon)"
    [ "$icon" = checkers ] || fail "$entry names the icon '$icon'"
    [ -f "$base/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
    file "$base/share/icons/hicolor/scalable/apps/$icon.svg" | grep -q SVG ||
        fail "$icon.svg is no SVG image"
    [ -f "$base/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48x48 icon $icon.png"
    for png in "$base"/share/icons/hicolor/*x*/apps/"$icon".png; do
        size="$(basename "$(dirname "$(dirname "$png")")")"
        file "$png" | grep -q "PNG image data, ${size%x*} x ${size#*x}," ||
            fail "$png is not a $size PNG image: $(file -b "$png")"
    done

    check_manual_page "$base/share/man/man6/checkers.6.gz"
    check_russian "$base"
    check_metainfo "$base" "$version"
    grep -qx 'License: Expat' "$base/share/doc/checkers/copyright" ||
        fail "no licence at $base/share/doc/checkers/copyright"

    if [ -f "$source_dir/README.md" ]; then
        cmp -s "$source_dir/README.md" "$base/share/doc/checkers/README.md" ||
            fail "README.md is not installed as $base/share/doc/checkers/README.md"
    else
        note "no README.md in the source tree yet: its installation is not checked"
    fi
    for page in "$source_dir"/docs/*.md; do
        [ -f "$page" ] || continue
        cmp -s "$page" "$base/share/doc/checkers/docs/$(basename "$page")" ||
            fail "docs/$(basename "$page") is not installed in $base/share/doc/checkers/docs"
    done
}

check_manual_page() {
    local page="$1" text
    [ -f "$page" ] || fail "no manual page at $page"
    if ! zcat "$page" | groff -man -Tutf8 -ww -z 2>"$work/groff.err" || [ -s "$work/groff.err" ]; then
        fail "the manual page does not render cleanly: $(cat "$work/groff.err")"
    fi
    text="$(MANWIDTH=80 man -l "$page" 2>&1)" || fail "man -l $page failed: $text"
    case "$text" in
        *@PROJECT_VERSION@*) fail "the manual page still holds the version placeholder" ;;
    esac
    local word
    for word in "CHECKERS(6)" "Alt+N" "Ctrl+Z" "Ctrl+Y" "Ctrl+X" "-display" "-geometry" "-fg" \
        "--help" "--version" "DISPLAY is not set" "reads and writes no files"; do
        grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention '$word'"
    done
}

# check_russian BASE: the Russian catalogue and manual page under BASE (a
# prefix, with DESTDIR).
check_russian() {
    local base="$1" page="$1/share/man/ru/man6/checkers.6.gz" text
    [ -f "$base/share/locale/ru/LC_MESSAGES/checkers.mo" ] ||
        fail "no Russian catalogue at $base/share/locale/ru/LC_MESSAGES/checkers.mo"
    [ -f "$page" ] || fail "no Russian manual page at $page"
    text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>&1)" || fail "man -l $page failed: $text"
    grep -qF "CHECKERS(6)" <<<"$text" && grep -qF "ОПИСАНИЕ" <<<"$text" ||
        fail "the Russian manual page does not render: $text"
    case "$text" in
        *@PROJECT_VERSION@*) fail "the Russian manual page still holds the version placeholder" ;;
    esac
}

# Every file installed must lie under DESTDIR + prefix.
check_nothing_outside() {
    local root="$1" stray
    stray="$(cd "$root" && find . -type f | sed 's|^\.||' |
        PREFIX="$2/" awk 'index($0, ENVIRON["PREFIX"]) != 1')"
    [ -z "$stray" ] || fail "installed outside the prefix $2: $stray"
}

# The PNG icons are committed renderings of the SVG; one that was not
# rendered again after a change to the SVG differs from a fresh rendering.
check_icons_match_svg() {
    local png size difference
    for png in "$source_dir"/data/icons/checkers-*.png; do
        size="${png##*-}"
        size="${size%.png}"
        rsvg-convert -w "$size" -h "$size" -o "$work/fresh.png" "$source_dir/data/icons/checkers.svg"
        difference="$(compare -metric RMSE "$png" "$work/fresh.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')" || true
        awk -v d="$difference" 'BEGIN { exit !(d + 0 < 0.02) }' ||
            fail "$png differs from checkers.svg rendered at $size px (RMSE $difference): run the checkers-icons target"
    done
}
check_icons_match_svg

# The window icons built into the program are the PNG icons as XPM images.
check_window_icons_match_png() {
    local xpm size difference
    for xpm in "$source_dir"/ui/assets/icon/checkers_*.xpm; do
        size="${xpm##*_}"
        size="${size%.xpm}"
        difference="$(compare -metric RMSE "$source_dir/data/icons/checkers-$size.png" "$xpm" null: 2>&1 |
            sed 's/.*(\(.*\))/\1/')" || true
        awk -v d="$difference" 'BEGIN { exit !(d + 0 < 0.05) }' ||
            fail "$xpm differs from checkers-$size.png (RMSE $difference): run the checkers-icons target"
    done
}
check_window_icons_match_png

# check_command_line PROGRAM: --help and --version print to stdout and end
# with 0 without a display; with no display the program says which one it
# tried, in one line, and ends with 1.
check_command_line() {
    local program="$1" out err status line
    run() {
        set +e
        (cd / && exec env -i PATH=/usr/bin:/bin HOME="$work" "$@" >"$work/out" 2>"$work/err" 9<&-)
        status=$?
        set -e
        out="$(cat "$work/out")"
        err="$(cat "$work/err")"
    }
    run "$program" --help
    [ "$status" -eq 0 ] && [ -z "$err" ] || fail "--help: status $status, stderr '$err'"
    for line in "Usage: checkers " "-geometry" "-display" "man 6 checkers"; do
        grep -qF -- "$line" <<<"$out" || fail "--help does not say '$line': $out"
    done
    # In Russian from the catalogue installed beside it.
    run env LANGUAGE=ru LANG=C.UTF-8 "$program" --help
    [ "$status" -eq 0 ] && [ "$(head -n 1 <<<"$out")" = "Использование: checkers [ПАРАМЕТР]... [ФАЙЛ]" ] ||
        fail "--help under LANGUAGE=ru: status $status, '$out'"
    run "$program" --version
    [ "$status" -eq 0 ] && [ -z "$err" ] || fail "--version: status $status, stderr '$err'"
    [ "$(head -n 1 <<<"$out")" = "checkers $version" ] || fail "--version starts '$(head -n 1 <<<"$out")'"
    # Toolkit options before --help are the toolkit's, and their values too.
    run "$program" -title --version -geometry +5+5 --help
    [ "$status" -eq 0 ] && [ "$(head -n 1 <<<"$out")" = "Usage: checkers [OPTION]... [FILE]" ] ||
        fail "the value of -title was taken for an option: status $status, '$out'"

    local cases=(
        "|checkers: cannot open a display: DISPLAY is not set and no -display was given"
        ":9876|checkers: cannot open display \":9876\""
        "-display :9875|checkers: cannot open display \":9875\""
    )
    local case setting expected
    for case in "${cases[@]}"; do
        setting="${case%%|*}"
        expected="${case#*|}"
        case "$setting" in
            -display*) run "$program" -display "${setting#-display }" ;;
            "") run "$program" ;;
            *) run env DISPLAY="$setting" "$program" ;;
        esac
        [ "$status" -eq 1 ] || fail "no display ('$setting'): status $status"
        [ "$err" = "$expected" ] || fail "no display ('$setting'): stderr '$err', expected '$expected'"
        [ -z "$out" ] || fail "no display ('$setting'): stdout '$out'"
    done

    # The toolkit still answers an option it does not know with its list.
    run "$program" -no-such-option
    grep -qF -- "-g[eometry]" <<<"$err" || fail "an unknown option got no list of options: '$err'"
    [ "$status" -eq 1 ] || fail "an unknown option without display: status $status"
}

# prefix | directory the executable is expected in
cases=(
    "/usr|games"
    "/usr/local|games"
    "/opt/checkers|bin"
    "/home/some one/.local|bin"
    '/srv/50%"quoted`$|bin'
)
n=0
for case in "${cases[@]}"; do
    prefix="${case%|*}"
    exec_dir="${case##*|}"
    n=$((n + 1))
    root="$work/root$n"
    note "installing with DESTDIR under prefix '$prefix'"
    DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
        fail "cmake --install under $prefix failed: $(cat "$work/install.log")"
    check_installed "$root" "$prefix" "$exec_dir"
    check_nothing_outside "$root" "$prefix"
done

# A real install without DESTDIR, started from its desktop entry.
prefix="$work/plain prefix"
note "installing under '$prefix' and starting the program it installed"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install under $prefix failed: $(cat "$work/install.log")"
check_installed "" "$prefix" bin
check_command_line "$prefix/bin/checkers"
start_xvfb
run_game_and_see_window "$(desktop_exec_program "$prefix/share/applications/checkers.desktop")"
stop_xvfb
echo "installation checks passed"
