#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: its control fields,
# the dependencies worked out from the binary, its files, lintian's verdict
# and the AppStream metainfo. Then installs it on
# this machine with dpkg, starts the installed program under Xvfb until its
# window shows, and removes the package again, also when a check fails.
# Installing needs root or sudo without a password; without them the test
# exits with 77 (skipped) after the checks of the package itself.
# Usage: check_deb.sh BUILD_DIR SOURCE_DIR SANITIZED(0|1)
set -euo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
sanitized="$3"
. "$(dirname "$0")/common.sh"

require_tools cpack:cmake dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev file:file \
    desktop-file-validate:desktop-file-utils lintian:lintian appstreamcli:appstream Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils

work="$(mktemp -d)"
xvfb_pid=""
manifest_copy=""
installed_here=0
sudo=""
# Left while this test has the package installed, so that a run that was
# killed before it could remove the package is known by the next one.
marker=/var/tmp/checkers-package-test.installed

remove_package() {
    $sudo dpkg -r checkers >"$work/remove.log" 2>&1 ||
        fail "dpkg -r checkers failed: $(cat "$work/remove.log")"
    installed_here=0
    rm -f "$marker"
}

cleanup() {
    local status=$?
    stop_xvfb
    if [ "$installed_here" -eq 1 ]; then
        (remove_package) || status=1
    fi
    restore_install_manifest
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT
lock_package_tests
keep_install_manifest "$build"

# --- the package itself -------------------------------------------------------

note "building the package"
timeout 600 cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/pkg/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single .deb: ${debs[*]}"
fi
deb="${debs[0]}"

cpack_value() { sed -n "s/^set($1 \"\\(.*\\)\")\$/\\1/p" "$build/CPackConfig.cmake"; }
upstream_version="$(cpack_value CPACK_PACKAGE_VERSION)"
version="$upstream_version-$(cpack_value CPACK_DEBIAN_PACKAGE_RELEASE)"
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "checkers_${version}_${arch}.deb" ] ||
    fail "the package is named $(basename "$deb"), not checkers_${version}_${arch}.deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = checkers ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
field Maintainer | grep -qE '^[^<]+ <[^@>]+@[^>]+>$' || fail "Maintainer: '$(field Maintainer)'"
description="$(field Description)"
synopsis="$(head -n 1 <<<"$description")"
if [ -z "$synopsis" ] || [ "${#synopsis}" -gt 80 ]; then
    fail "bad synopsis '$synopsis'"
fi
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "the description has no long part"
if awk 'length($0) > 80' <<<"$description" | grep -q .; then
    fail "description lines longer than 80 characters"
fi

# The dependencies are those dpkg-shlibdeps found in the binary: the toolkit,
# the C and C++ runtimes, zlib (the endgame files), and the sanitizers'
# runtimes in a sanitized build.
depends="$(field Depends)"
note "Depends: $depends"
allowed="libc6 libfltk1.3 libgcc-s1 libstdc++6 libx11-6 zlib1g"
[ "$sanitized" = 1 ] && allowed+=" libasan8 libubsan1"
names="$(sed 's/(.*)//; s/:.*//; s/[[:space:]]//g; /^$/d' <<<"${depends//[,|]/$'\n'}" | sort -u)"
for name in $names; do
    grep -qw -- "$name" <<<"$allowed" || fail "unexpected dependency $name in: $depends"
done
for name in libc6 libfltk1.3 libstdc++6; do
    grep -qx -- "$name" <<<"$names" || fail "no dependency on $name in: $depends"
done

dpkg-deb -c "$deb" >"$work/contents"
expected=(
    ./usr/games/checkers
    ./usr/games/checkers-engine
    ./usr/share/applications/checkers.desktop
    ./usr/share/icons/hicolor/scalable/apps/checkers.svg
    ./usr/share/icons/hicolor/48x48/apps/checkers.png
    ./usr/share/man/man6/checkers.6.gz
    ./usr/share/man/ru/man6/checkers.6.gz
    ./usr/share/locale/ru/LC_MESSAGES/checkers.mo
    ./usr/share/doc/checkers/copyright
    ./usr/share/doc/checkers/changelog.Debian.gz
    ./usr/share/checkers/endgame/russian-0m3k-0m1k.egdb
    ./usr/share/checkers/endgame/english-0m3k-0m2k.egdb
    ./usr/share/checkers/weights/russian.weights
    ./usr/share/checkers/weights/english.weights
    ./usr/share/checkers/weights/russian.network
    ./usr/share/checkers/weights/english.network
    ./usr/share/checkers/problems/russian.pdn
    ./usr/share/checkers/problems/english.pdn
    ./usr/share/checkers/book/russian.book
    ./usr/share/checkers/book/english.book
)
[ -f "$source_dir/README.md" ] && expected+=(./usr/share/doc/checkers/README.md)
for page in "$source_dir"/docs/*.md; do
    [ -f "$page" ] && expected+=("./usr/share/doc/checkers/docs/$(basename "$page")")
done
for path in "${expected[@]}"; do
    awk '{ print $6 }' "$work/contents" | grep -qxF -- "$path" || fail "the package lacks $path"
done
awk '$2 != "root/root" || $6 !~ /^\.\/usr\// || $6 ~ /^\.\/usr\/local\//' "$work/contents" >"$work/odd"
[ ! -s "$work/odd" ] || fail "files not owned by root or outside /usr: $(cat "$work/odd")"

dpkg-deb -x "$deb" "$work/unpacked"
file "$work/unpacked/usr/games/checkers" | grep -q ', stripped' ||
    fail "the packaged program is not stripped: $(file -b "$work/unpacked/usr/games/checkers")"
desktop-file-validate "$work/unpacked/usr/share/applications/checkers.desktop" ||
    fail "the packaged desktop entry does not validate"
[ "$(desktop_exec_program "$work/unpacked/usr/share/applications/checkers.desktop")" = /usr/games/checkers ] ||
    fail "the packaged desktop entry does not start /usr/games/checkers"
check_metainfo "$work/unpacked/usr" "$upstream_version"
zcat "$work/unpacked/usr/share/doc/checkers/changelog.Debian.gz" | head -n 1 |
    grep -qF "checkers ($version) " || fail "the changelog does not start with version $version"
grep -qx 'License: Expat' "$work/unpacked/usr/share/doc/checkers/copyright" ||
    fail "the copyright file names no Expat (MIT) licence"

note "lintian"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian finds errors: $(cat "$work/lintian.log")"
sed 's/^/   /' "$work/lintian.log"

# --- installed on this machine ------------------------------------------------

if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then
        sudo=sudo
    else
        echo "SKIPPED: installing the package needs root or sudo without a password"
        exit 77
    fi
fi
if dpkg-query -W -f='${Status}' checkers 2>/dev/null | grep -q 'ok installed'; then
    if [ -e "$marker" ]; then
        note "removing the package left installed by an earlier run of this test"
        remove_package
    else
        echo "SKIPPED: a checkers package is installed on this machine; it is not replaced"
        exit 77
    fi
fi

note "installing the package"
$sudo touch "$marker"
installed_here=1
$sudo dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i failed: $(cat "$work/dpkg.log")"
dpkg-query -W -f='${Status}' checkers | grep -q 'ok installed' || fail "dpkg does not list checkers as installed"

entry=/usr/share/applications/checkers.desktop
desktop-file-validate "$entry" || fail "the installed $entry does not validate"
[ -f "/usr/share/icons/hicolor/48x48/apps/$(desktop_value "$entry" Icon).png" ] ||
    fail "the icon that $entry names is not in the hicolor theme"
start_xvfb
run_game_and_see_window "$(desktop_exec_program "$entry")"
stop_xvfb

note "removing the package"
remove_package
! dpkg-query -W -f='${Status}' checkers 2>/dev/null | grep -q 'ok installed' ||
    fail "checkers is still installed after dpkg -r"
[ ! -e /usr/games/checkers ] || fail "/usr/games/checkers is still there after dpkg -r"
echo "package checks passed"
