#!/usr/bin/env bash
# Proves that the README's commands work on a machine where none of the
# packages that scripts/install-deps.sh installs is present yet:
#   1. purges (apt-get purge) every such package that the base system does
#      not need, with the dependencies that were installed along with them,
#      after a simulated run has shown that nothing else would go;
#   2. checks that they are gone;
#   3. clones the current checkout's HEAD into a temporary directory and
#      runs the README's commands there: the play command, which installs,
#      builds and starts the game (here without a display, so the game must
#      end at once saying that it found none), then the test command.
#
# Usage: check-fresh-setup.sh [--dry-run | --purge | --no-purge]
#   --dry-run   print what would be purged and the simulated verdict; change nothing
#   --purge     purge, then clone and test
#   --no-purge  only clone and test, with the packages as they are
# Without an option it purges when CI=true, and otherwise does not.
# (--simulation FILE, with --dry-run, judges a saved `apt-get -s` output.)
#
# Uses sudo for apt-get when not run as root. Purging takes packages away
# from everything else on the machine that uses them: run it on a machine
# of its own, as CI does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
started=$SECONDS

say() { echo "fresh-setup: $*"; }
die() {
    echo "fresh-setup: FAIL: $*" >&2
    exit 1
}

mode=""
simulation=""
while [ $# -gt 0 ]; do
    case "$1" in
        --dry-run) mode=dry ;;
        --purge) mode=purge ;;
        --no-purge) mode=keep ;;
        --simulation)
            [ $# -ge 2 ] || die "--simulation needs a file"
            simulation="$2"
            shift
            ;;
        --help)
            sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"
            exit 0
            ;;
        *) die "unknown option '$1' (see --help)" ;;
    esac
    shift
done
if [ -z "$mode" ]; then
    if [ "${CI:-}" = true ]; then mode=purge; else mode=keep; fi
fi
[ -z "$simulation" ] || [ "$mode" = dry ] || die "--simulation goes with --dry-run only"

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

# --- what goes and what stays ---------------------------------------------------

# Never purged, whatever installed them: the compiler, git, python3, cmake,
# the package tools and the shell's own tools.
protected='^(apt|apt-utils|libapt-pkg[0-9.]*|dpkg|dpkg-dev|libdpkg-perl|git|git-man|gcc(-[0-9]+)?|g\+\+(-[0-9]+)?|cpp(-[0-9]+)?|make|binutils|libc6|libc6-dev|libc-dev-bin|libstdc\+\+6|libgcc-s1|build-essential|python3(\.[0-9]+)?|python3(\.[0-9]+)?-minimal|libpython3(\.[0-9]+)?(-minimal|-stdlib)?|cmake|cmake-data|sudo|bash|coreutils|perl|perl-base|perl-modules-[0-9.]+|libperl[0-9.]+|ca-certificates)$'

is_protected() { [[ "${1%%:*}" =~ $protected ]]; }

# priority_in NAME PATTERN: whether the installed package NAME is
# essential or has a priority that PATTERN matches.
priority_in() {
    local p
    p="$(dpkg-query -W -f='${Priority} ${Essential}' "$1" 2>/dev/null)" || return 1
    [[ "${p%% *}" =~ ^($2)$ || "$p" == *" yes" ]]
}

# Never removed: required and important packages are in every Debian system.
base_needs() { is_protected "$1" || priority_in "$1" 'required|important'; }

# Of the packages that install-deps.sh names, standard ones are in every
# ordinary installation too (file, man-db, groff-base): they stay. The
# same priority in a dependency brought along with the others (ucf, say)
# does not keep that.
kept_by_name() { base_needs "$1" || priority_in "$1" standard; }

installed() {
    dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -qE '^(ii|rc|iU|iF|iH)'
}

# What install-deps.sh names, and what installing it brings that the tests
# must see gone: the FLTK designer and runtime libraries, and the game's
# package should a package test have left it installed.
mapfile -t named < <(bash "$root/scripts/install-deps.sh" --test --list)
named+=(fluid libfltk1.3 libfltk-images1.3 libfltk-forms1.3 libfltk-gl1.3 libfltk-cairo1.3 checkers)

purge_list=()
kept=()
for p in "${named[@]}"; do
    if kept_by_name "$p"; then
        kept+=("$p")
    else
        purge_list+=("$p")
    fi
done
present=()
for p in "${purge_list[@]}"; do
    installed "$p" && present+=("$p")
done

say "purge list: ${purge_list[*]}"
say "kept, the base system needs them: ${kept[*]}"
say "of the purge list installed now: ${present[*]:-none}"

# --- the simulated purge -------------------------------------------------------

in_list() {
    local x
    for x in "${purge_list[@]}"; do [ "$x" = "$1" ] && return 0; done
    return 1
}

# judge FILE: every package that the simulation in FILE removes must be in
# the purge list or have been installed automatically (as a dependency),
# and none may be protected or part of the base system.
judge() {
    local auto names name refused=0
    auto="$(apt-mark showauto 2>/dev/null || true)"
    names="$(awk '$1 == "Purg" || $1 == "Remv" { sub(/:.*/, "", $2); print $2 }' "$1")"
    say "the simulated purge removes $(wc -w <<<"$names") packages:" $names
    for name in $names; do
        if base_needs "$name"; then
            echo "fresh-setup: refused: it would remove $name, which the base system needs" >&2
            refused=1
        elif ! in_list "$name" && ! grep -qxF -- "$name" <<<"$auto"; then
            echo "fresh-setup: refused: it would remove $name, which is neither in the purge list nor a dependency installed automatically" >&2
            refused=1
        fi
    done
    return $refused
}

work="$(mktemp -d)"
keep_work=0
cleanup() {
    if [ "$keep_work" -eq 0 ]; then rm -rf "$work"; fi
}
trap cleanup EXIT

# The packages that the set-up must be able to bring onto a machine that lacks
# them. Any other package of the list that this machine's own packages depend
# on (the machine image's GoogleTest or clang, say) belongs to the base system
# here and stays.
required='^(fluid|libfltk1\.3-dev|libfltk1\.3|libfltk-images1\.3|libfltk-forms1\.3|libfltk-gl1\.3|libfltk-cairo1\.3|xvfb|xauth|xdotool|x11-utils|xclip|imagemagick|desktop-file-utils|librsvg2-bin|lintian|checkers)$'

# simulate FILE PACKAGE...: apt-get's simulated purge of the packages.
simulate() {
    local file="$1"
    shift
    apt-get -s purge --autoremove "$@" >"$file" 2>&1 || die "apt-get -s purge failed: $(cat "$file")"
}

if [ -z "$simulation" ] && [ ${#present[@]} -gt 0 ]; then
    chosen=()
    for p in "${present[@]}"; do
        if [[ "$p" =~ $required ]]; then
            chosen+=("$p")
            continue
        fi
        simulate "$work/one" "${chosen[@]}" "$p"
        if judge "$work/one" >/dev/null 2>&1; then
            chosen+=("$p")
        else
            kept+=("$p")
            say "kept $p: other packages of this machine depend on it"
        fi
    done
    present=("${chosen[@]}")
fi

if [ -n "$simulation" ]; then
    cp "$simulation" "$work/simulation"
elif [ ${#present[@]} -gt 0 ]; then
    apt-get -s purge --autoremove "${present[@]}" >"$work/simulation" 2>&1 ||
        die "apt-get -s purge failed: $(cat "$work/simulation")"
else
    : >"$work/simulation"
fi
if judge "$work/simulation"; then
    say "verdict: the purge removes only the list and dependencies installed with it"
else
    die "the purge would remove more than the list allows; nothing was purged"
fi

if [ "$mode" = dry ]; then
    say "dry run: nothing purged"
    exit 0
fi

# --- purge ----------------------------------------------------------------------

if [ "$mode" = purge ]; then
    if [ ${#present[@]} -gt 0 ]; then
        say "purging ${present[*]}"
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y --autoremove "${present[@]}"
    fi
    for p in "${present[@]}"; do
        ! installed "$p" || die "$p is still installed after the purge"
    done
    for path in /usr/bin/fluid /usr/include/FL/Fl.H /usr/bin/Xvfb /usr/bin/xdotool /usr/bin/lintian; do
        [ ! -e "$path" ] || die "$path is still there after the purge"
    done
    say "all gone"
else
    say "not purging (--purge, or CI=true, purges)"
fi

# --- a fresh clone and the README's commands ----------------------------------

readme_command() {
    grep -qxF "    $1" "$root/README.md" || die "the README no longer gives the command '$1'"
}
readme_command "bash scripts/play.sh"
readme_command "bash scripts/test.sh"

if [ -n "$(git -C "$root" status --porcelain)" ]; then
    say "note: uncommitted changes are not part of the clone, which is of HEAD"
fi
clone="$work/checkers"
git init -q "$clone"
git -C "$clone" fetch -q "$root" HEAD
git -C "$clone" checkout -q --detach FETCH_HEAD
say "cloned $(git -C "$clone" rev-parse --short HEAD) into $clone"
keep_work=1 # for a look at what failed; removed at the end on success

say "bash scripts/play.sh, without a display"
set +e
(cd "$clone" && env -u DISPLAY bash scripts/play.sh) >"$work/play.log" 2>&1
status=$?
set -e
tail -n 1 "$work/play.log" | grep -qxF "checkers: cannot open a display: DISPLAY is not set and no -display was given" &&
    [ $status -eq 1 ] || die "play.sh (status $status) did not build a game that runs: $(tail -n 30 "$work/play.log")"
say "play.sh installed, built and started the game"

say "bash scripts/test.sh"
(cd "$clone" && bash scripts/test.sh) || die "test.sh failed in $clone"

keep_work=0
say "passed in $((SECONDS - started)) s"
