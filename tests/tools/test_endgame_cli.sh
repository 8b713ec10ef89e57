#!/usr/bin/env bash
# Command-line checks of checkers-endgame: refusals of bad arguments (status
# 2, one line on stderr, nothing on stdout), a small generation, its files
# read back by stats and verify, damaged and special files and missing or
# empty folders refused, a generation onto a full disk, and a probe.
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
    "the board has no piece|probe	russian	--dir	$work	W:W:B"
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

run verify both --jobs 2 --dir "$work/db"
[ "$status" -eq 0 ] && [ "$(grep -c ' ok ' "$work/out")" -eq 32 ] ||
    fail "verify: status $status: $(grep -v ' ok ' "$work/out")"

# --resume makes only the slices the folder lacks, and the same files again.
cp -r "$work/db" "$work/whole"
rm "$work/db/russian-1m0k-0m2k.egdb" "$work/db/russian-0m2k-1m0k.egdb"
run generate russian --pieces 3 --resume --out "$work/db"
[ "$status" -eq 0 ] && [ "$(grep -c '^russian ' "$work/out")" -eq 2 ] ||
    fail "generate --resume: status $status: $(cat "$work/out" "$work/err")"
diff -r "$work/whole" "$work/db" >/dev/null || fail "generate --resume makes other files"

run probe english --dir "$work/db" "B:WK1:BK10,K14"
[ "$status" -eq 0 ] && grep -qx 'value: win in .* plies to conversion' "$work/out" ||
    fail "probe: status $status: $(cat "$work/out" "$work/err")"

# A folder that is missing or holds no file of the rules is an error.
mkdir "$work/empty"
for mode in stats verify; do
    for dir in "$work/missing" "$work/empty"; do
        run "$mode" both --dir "$dir"
        [ "$status" -eq 1 ] && grep -qF "$dir" "$work/err" ||
            fail "$mode of $dir: status $status, stderr '$(cat "$work/err")'"
    done
done

# Every damaged file is named, and a FIFO of a slice's name is refused
# without waiting for a writer.
for slice in 0m2k-0m1k 1m0k-0m2k; do
    printf 'x' | dd of="$work/db/english-$slice.egdb" bs=1 seek=40 conv=notrunc 2>/dev/null
done
mkfifo "$work/db/english-0m1k-0m1k.egdb.fifo"
rm "$work/db/english-0m1k-0m1k.egdb"
mv "$work/db/english-0m1k-0m1k.egdb.fifo" "$work/db/english-0m1k-0m1k.egdb"
"$tool" stats english --dir "$work/db" >"$work/out" 2>"$work/err" &
stats_pid=$!
for _ in $(seq 50); do
    kill -0 "$stats_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$stats_pid" 2>/dev/null; then
    kill "$stats_pid"
    fail "stats waits on a FIFO"
fi
wait "$stats_pid"
status=$?
[ "$status" -eq 1 ] || fail "stats of damaged files: status $status"
for words in 'english-0m2k-0m1k.egdb: damaged' 'english-1m0k-0m2k.egdb: damaged' \
    'english-0m1k-0m1k.egdb: not a regular file'; do
    grep -qF "$words" "$work/err" || fail "stats does not say '$words': $(cat "$work/err")"
done
grep -q '^english  1m0k-0m1k ' "$work/out" || fail "stats leaves out the sound files"

# A disk that fills while a slice is written leaves no partial slice and no
# temporary behind (the file size limit stands in for the full disk).
(
    trap '' XFSZ
    ulimit -f 4
    exec "$tool" generate english --pieces 3 --quiet --out "$work/full"
) >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] && [ -s "$work/err" ] ||
    fail "generate onto a full disk: status $status, stderr '$(cat "$work/err")'"
[ -z "$(ls -A "$work/full" | grep -v '\.egdb$')" ] ||
    fail "generate onto a full disk leaves $(ls -A "$work/full" | grep -v '\.egdb$')"
if [ -n "$(ls "$work/full")" ]; then
    run verify english --dir "$work/full"
    [ "$status" -eq 0 ] || fail "generate onto a full disk leaves a damaged slice: $(cat "$work/err")"
fi

echo "failed $failed"
[ "$failed" -eq 0 ]
