#!/usr/bin/env bash
# The fresh-set-up check without purging anything: its real dry run on this
# machine, and its verdict on saved simulations of apt-get's purge.
# Usage: test_fresh_setup.sh SOURCE_DIR
set -euo pipefail
script="$1/scripts/check-fresh-setup.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run ARGS...: the script's status in $status, its output in $out.
run() {
    set +e
    out="$(bash "$script" "$@" 2>&1)"
    status=$?
    set -e
}

# The real dry run judges this machine's packages and changes none of them:
# apt-get, found first on the PATH here, lets only simulations through.
mkdir "$work/bin"
real_apt_get="$(command -v apt-get)"
cat >"$work/bin/apt-get" <<END
#!/bin/sh
case " \$* " in *" -s "*) exec "$real_apt_get" "\$@" ;; esac
echo "apt-get \$*" >>"$work/apt-get.calls"
exit 1
END
chmod +x "$work/bin/apt-get"
PATH="$work/bin:$PATH" run --dry-run
[ ! -e "$work/apt-get.calls" ] || fail "the dry run ran $(cat "$work/apt-get.calls")"
case $status in
    0) grep -qx "fresh-setup: dry run: nothing purged" <<<"$out" || fail "dry run without its last line: $out" ;;
    1) grep -q "^fresh-setup: refused: " <<<"$out" || fail "dry run failed without a refusal: $out" ;;
    *) fail "dry run: status $status: $out" ;;
esac
list="$(sed -n 's/^fresh-setup: purge list: //p' <<<"$out")"
kept="$(sed -n 's/^fresh-setup: kept, the base system needs them: //p' <<<"$out")"
for p in fluid libfltk1.3-dev libfltk1.3 libfltk-images1.3 xvfb xdotool x11-utils imagemagick \
    desktop-file-utils librsvg2-bin lintian xclip appstream; do
    grep -qw -- "$p" <<<"$list" || fail "$p is not in the purge list: $list"
done
for p in build-essential cmake python3 dpkg-dev; do
    grep -qw -- "$p" <<<"$kept" || fail "$p is not kept: $kept"
    ! grep -qw -- "$p" <<<"$list" || fail "$p is in the purge list"
done

# Saved simulations: what the purge removes | expected status | expected line
cases=(
    'Purg fluid [1.3.8-5]\nPurg libfltk1.3 [1.3.8-5]\nPurg xclip [0.13-2]|0|fresh-setup: verdict: the purge removes only the list and dependencies installed with it'
    '|0|fresh-setup: dry run: nothing purged'
    'Purg fluid [1.3.8-5]\nPurg git [1:2.39.2-1.1]|1|fresh-setup: refused: it would remove git, which the base system needs'
    'Remv python3.11:amd64 [3.11.2-6]|1|fresh-setup: refused: it would remove python3.11, which the base system needs'
    'Purg g++-12 [12.2.0-14]|1|fresh-setup: refused: it would remove g++-12, which the base system needs'
    'Purg cmake [3.25.1-1]|1|fresh-setup: refused: it would remove cmake, which the base system needs'
    'Purg not-a-package-of-this-test [1]|1|fresh-setup: refused: it would remove not-a-package-of-this-test, which is neither in the purge list nor a dependency installed automatically'
)
for case in "${cases[@]}"; do
    IFS='|' read -r lines expected_status expected_line <<<"$case"
    printf "Reading package lists...\n$lines\n" >"$work/simulation"
    run --dry-run --simulation "$work/simulation"
    [ "$status" = "$expected_status" ] || fail "simulation '$lines': status $status, expected $expected_status: $out"
    grep -qxF -- "$expected_line" <<<"$out" || fail "simulation '$lines': no line '$expected_line' in: $out"
done

# Refused arguments.
run --simulation "$work/simulation"
[ "$status" = 1 ] && grep -q "goes with --dry-run only" <<<"$out" || fail "--simulation without --dry-run: $status $out"
run --no-such-option
[ "$status" = 1 ] && grep -q "unknown option" <<<"$out" || fail "unknown option: $status $out"
echo "fresh-setup checks passed"
