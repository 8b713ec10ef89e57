#!/usr/bin/env bash
# Command-line checks of checkers-endgame: refusals of bad arguments (status
# 2, one line on stderr, nothing on stdout), a small generation, its files
# read back by stats and verify, a damaged file refused, and a probe.
# Usage: test_endgame_cli.sh PATH_TO_CHECKERS_ENDGAME
set -u
tool="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
    failed=$((failed + 1))
    echo "FAIL: $*"
}

run() {
    "$tool" "$@" >"$work/out" 2>"$work/err"
    status=$?
}

# words | arguments (tab-separated)
refusals=(
    "a mode and the rules are needed|"
    "unknown rules 'chess'|generate	chess	--out	$work/x"
    "unknown mode 'solve'|solve	russian"
    "--pieces takes a number from 2 to 6|generate	russian	--pieces	7	--out	$work/x"
    "--jobs takes a number from 1 to 64|generate	russian	--jobs	0	--out	$work/x"
    "generate takes RULES and --out DIR|generate	russian"
    "--slices: '3k' is no slice|generate	russian	--out	$work/x	--slices	3k"
    "probe takes one of russian or english|probe	both	--dir	$work	W:W1:B2"
    "FEN:|probe	english	--dir	$work	W:Wz"
)
for case in "${refusals[@]}"; do
    words="${case%%|*}"
    IFS=$'\t' read -r -a args <<<"${case#*|}"
    run "${args[@]}"
    if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" -ne 1 ] ||
        ! grep -qF -- "$words" "$work/err"; then
        fail "${args[*]} -> status $status, stderr '$(cat "$work/err")' (expected: $words)"
    fi
done

run generate both --pieces 3 --jobs 2 --out "$work/db"
[ "$status" -eq 0 ] || fail "generate: status $status: $(cat "$work/err")"
[ "$(ls "$work/db" | wc -l)" -eq 32 ] || fail "generate: $(ls "$work/db" | wc -l) files, expected 32"
grep -q '^russian  0m1k-0m1k  *992  *194  *796  *2  ' "$work/out" ||
    fail "generate: no line for russian 0m1k-0m1k: $(head -3 "$work/out")"

run verify both --dir "$work/db"
[ "$status" -eq 0 ] && [ "$(grep -c ' ok ' "$work/out")" -eq 32 ] ||
    fail "verify: status $status: $(grep -v ' ok ' "$work/out")"

run probe english --dir "$work/db" "B:WK1:BK10,K14"
[ "$status" -eq 0 ] && grep -qx 'value: win in .* plies to conversion' "$work/out" ||
    fail "probe: status $status: $(cat "$work/out" "$work/err")"

printf 'x' | dd of="$work/db/english-0m2k-0m1k.egdb" bs=1 seek=40 conv=notrunc 2>/dev/null
run stats english --dir "$work/db"
[ "$status" -eq 0 ] && grep -q 'english-0m2k-0m1k.egdb: damaged' "$work/err" ||
    fail "stats of a damaged file: status $status: $(cat "$work/err")"

echo "failed $failed"
[ "$failed" -eq 0 ]
