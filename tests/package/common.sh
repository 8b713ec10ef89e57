# Helpers shared by the package tests; sourced, not run. The tests set
# `work`, their temporary directory, before calling them.
# shellcheck disable=SC2154

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() {
    echo "-- $*"
}

# require_tools TOOL:PACKAGE...: fails naming the Debian package of the first
# tool that is missing.
require_tools() {
    local pair
    for pair in "$@"; do
        command -v "${pair%%:*}" >/dev/null ||
            fail "${pair%%:*} is missing (Debian package ${pair#*:}; scripts/install-deps.sh --test installs it)"
    done
}

# Installing from the build tree, by hand or by CPack, writes its list of
# files to install_manifest.txt there, which is what a person's uninstall
# reads. The tests put back whatever was there before them.
keep_install_manifest() {
    manifest="$1/install_manifest.txt"
    manifest_copy="$work/install_manifest.txt.kept"
    if [ -e "$manifest" ]; then
        cp -p "$manifest" "$manifest_copy"
    fi
}

restore_install_manifest() {
    [ -n "${manifest:-}" ] || return 0
    if [ -e "$manifest_copy" ]; then
        cp -p "$manifest_copy" "$manifest"
    else
        rm -f "$manifest"
    fi
}

# Only one package test at a time on a machine, also across build trees and
# separate ctest runs: they share install_manifest.txt or the system's
# package database.
lock_package_tests() {
    local lock="${TMPDIR:-/tmp}/checkers-package-tests.lock"
    { : >>"$lock"; } 2>/dev/null || true
    exec 9<"$lock" || fail "cannot open the lock file $lock"
    flock -w 600 9 || fail "another package test held $lock for 10 minutes"
}

# desktop_value FILE KEY: the raw value of KEY in the [Desktop Entry] group.
desktop_value() {
    awk -v key="$2" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 {
            print substr($0, length(key) + 2); exit
        }' "$1"
}

# desktop_exec_program FILE: the program that the Exec key starts, with the
# string escapes, the quoting and the %% of the Desktop Entry format undone.
desktop_exec_program() {
    local value out="" i c quoted=0
    value="$(desktop_value "$1" Exec)"
    value="${value//\\\\/$'\x01'}"
    value="${value//\\s/ }"
    value="${value//$'\x01'/\\}"
    if [ "${value:0:1}" = '"' ]; then
        quoted=1
        value="${value:1}"
    fi
    for ((i = 0; i < ${#value}; i++)); do
        c="${value:i:1}"
        if [ $quoted -eq 1 ] && [ "$c" = "\\" ]; then
            i=$((i + 1))
            out+="${value:i:1}"
        elif [ $quoted -eq 1 ] && [ "$c" = '"' ]; then
            break
        elif [ $quoted -eq 0 ] && [ "$c" = ' ' ]; then
            break
        else
            out+="$c"
        fi
    done
    printf '%s\n' "${out//%%/%}"
}

# start_xvfb: starts a virtual X server on a free display and exports
# DISPLAY; stop_xvfb ends it.
start_xvfb() {
    local fifo="$work/xvfb-display"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$fifo" >"$work/xvfb.log" 2>&1 9<&- &
    xvfb_pid=$!
    local display=""
    read -r -t 20 display <"$fifo" || true
    [ -n "$display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$display"
    # The number is written before the server is sure to take clients; a
    # program started at once may find the display closed.
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        xwininfo -root >/dev/null 2>&1 && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "the X server on $DISPLAY takes no clients: $(cat "$work/xvfb.log")"
}

stop_xvfb() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}

# run_game_and_see_window PROGRAM: starts PROGRAM from / with an almost
# empty environment, so that it can rely on nothing of the build, waits for
# its window titled "Checkers", then ends it. While many servers start side
# by side a fresh one can still turn a client away now and then: a program
# that says it cannot open the display is started again, twice at most.
run_game_and_see_window() {
    local program="$1" game_pid window="" tries attempt
    for ((attempt = 0; attempt < 3; attempt++)); do
        (cd / && exec env -i DISPLAY="$DISPLAY" PATH=/usr/bin:/bin HOME="$work" \
            "$program" >"$work/game.log" 2>&1 9<&-) &
        game_pid=$!
        for ((tries = 0; tries < 100; tries++)); do
            window="$(xdotool search --name '^Checkers$' 2>/dev/null | head -n 1)" || true
            [ -n "$window" ] && break
            kill -0 "$game_pid" 2>/dev/null || break
            sleep 0.2
        done
        [ -n "$window" ] && break
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        grep -q "open display" "$work/game.log" || break
        note "$program could not open the display; starting it again"
        sleep 0.5
    done
    if [ -z "$window" ]; then
        fail "no window titled Checkers from $program; its output: $(cat "$work/game.log")"
    fi
    note "window of $program: $(xwininfo -id "$window" | awk '/Width|Height/ { printf "%s %s ", $1, $2 }')"
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
}

# check_metainfo BASE VERSION: the AppStream metainfo under BASE (a prefix)
# validates, starts the desktop entry installed beside it and names VERSION
# as its release.
check_metainfo() {
    local base="$1" version="$2" files metainfo launchable
    files=("$base"/share/metainfo/*.metainfo.xml)
    [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || fail "no single metainfo file in $base/share/metainfo"
    metainfo="${files[0]}"
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
        fail "appstreamcli validate --no-net $metainfo: $(cat "$work/appstream.log")"
    [ "$(basename "$metainfo" .metainfo.xml)" = "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")" ] ||
        fail "$metainfo is not named after its id"
    launchable="$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
    [ -f "$base/share/applications/$launchable" ] || fail "$metainfo launches '$launchable', which is not installed"
    [ "$(desktop_value "$base/share/applications/$launchable" StartupWMClass)" = checkers ] ||
        fail "the desktop entry's StartupWMClass is not checkers"
    grep -qF "<release version=\"$version\"" "$metainfo" || fail "$metainfo names no release $version"
}
