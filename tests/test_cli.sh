#!/usr/bin/env bash
# Command-line checks of checkers-bench: refusals of bad arguments (status 2,
# one line on stderr, nothing on stdout) and the output of small runs.
# Usage: test_cli.sh PATH_TO_CHECKERS_BENCH
set -u
bench="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAIL: $*"
}

run() {
    "$bench" "$@" >"$work/out" 2>"$work/err"
    status=$?
}

expect_refused() {
    run "$@"
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$status" -eq 2 ] && [ "$lines" -eq 1 ] && [ ! -s "$work/out" ]; then
        pass
    else
        fail "checkers-bench $* -> status $status, $lines stderr lines: $(cat "$work/err")"
    fi
}

initial="5 5 5 5 5 5 5 5 5 5 5 5 3 3 3 3 3 3 3 3 1 1 1 1 1 1 1 1 1 1 1 1"
printf '%s\n' "$initial" >"$work/initial.txt"
printf '5 5 5\n' >"$work/short.txt"
mkdir "$work/dir"

expect_refused bogus
expect_refused perft
expect_refused perft english
expect_refused perft chinese 3
expect_refused perft english 0
expect_refused perft english 17
expect_refused perft english three
expect_refused perft english -3
expect_refused perft english 3 "1 2 3"
expect_refused perft english 3 "$initial 1"
expect_refused perft english 3 "$initial" extra
expect_refused perft english 3 --file "$work/missing.txt"
expect_refused perft english 3 --file "$work/dir"
expect_refused perft english 3 --file "$work/short.txt"
expect_refused perft english 3 --file
expect_refused perft english 3 --file "$work/initial.txt" "$initial"
expect_refused perft english 3 --seed 1
expect_refused search russian grandmaster
expect_refused search russian 0
expect_refused search russian 1
expect_refused search russian 13
expect_refused search russian beginner --seed
expect_refused search russian beginner --seed -1
expect_refused search russian beginner --seed 99999999999
expect_refused search russian beginner --depth 3
expect_refused search russian beginner "$initial" extra
expect_refused suite extra
expect_refused suite --max-exhaustive-ms
expect_refused suite --max-exhaustive-ms soon
expect_refused suite --seed 1

run
if [ "$status" -eq 2 ] && [ -s "$work/err" ] && [ ! -s "$work/out" ]; then pass; else fail "no arguments -> status $status"; fi

run --help
if [ "$status" -eq 0 ] && grep -q '^usage: checkers-bench' "$work/out"; then pass; else fail "--help -> status $status"; fi

# Columns: depth, calls, distinct, time, calls per second.
run perft english 3
counts=$(awk 'NR > 1 { print $1, $2, $3 }' "$work/out" | tr '\n' ';')
if [ "$status" -eq 0 ] && [ "$counts" = "1 7 7;2 49 49;3 302 302;" ]; then
    pass
else
    fail "perft english 3 -> status $status, counts $counts"
fi

run perft russian 2 --file "$work/initial.txt"
counts=$(awk 'NR > 1 { print $2, $3 }' "$work/out" | tr '\n' ';')
if [ "$status" -eq 0 ] && [ "$counts" = "7 7;49 49;" ]; then pass; else fail "perft --file -> $counts"; fi

search_position() {
    run search "$@"
    [ "$status" -eq 0 ] || return 1
    sed -n 's/^position: //p' "$work/out" | awk 'NF == 32 { print }'
}

first=$(search_position russian beginner --seed 1)
second=$(search_position russian beginner --seed 1)
if [ -n "$first" ] && [ "$first" = "$second" ] && grep -q '^value: ' "$work/out" &&
    grep -q '^nodes: [0-9]' "$work/out" && grep -q '^time: ' "$work/out"; then
    pass
else
    fail "search russian beginner --seed 1 -> '$first' then '$second'"
fi

fast=$(search_position english NOVICE --seed 7 "$initial")
exhaustive=$(search_position english 4 --exhaustive --seed 7 "$initial")
if [ -n "$fast" ] && [ "$fast" = "$exhaustive" ]; then
    pass
else
    fail "search english novice: fast '$fast', exhaustive '$exhaustive'"
fi

# replay: one tab-separated line per game, a totals line, 0 / 1 / 2.
cat >"$work/two.pdn" <<'PDN'
[Event "a"]
[GameType "25"]
1. c3-d4 f6-g5 2. d4-e5 {the man steps into a capture} d6:f4 3. g3:e5 *

[Event "b"]
[GameType "21"]
1. 11-15 24-20 2. 15-19 23x16 3. 12x19 *
PDN
printf '[GameType "21"]\n1. 11-15 24-20 2. 15-18 22x15 3. 1-5 *\n' >"$work/bad.pdn"
printf '1. c3-d4 f6-g5 *\n' >"$work/plain.pdn"

run replay "$work/two.pdn"
line1=$(sed -n 1p "$work/out")
line2=$(sed -n 2p "$work/out")
if [ "$status" -eq 0 ] && [ "$(wc -l <"$work/out")" -eq 3 ] &&
    printf '%s' "$line1" | grep -qP '^1\trussian\t5\tok\tB:W[0-9K,]+:B[0-9K,]+\t-$' &&
    printf '%s' "$line2" | grep -qP '^2\tenglish\t5\tok\tW:W[0-9K,]+:B[0-9K,]+\t-$' &&
    sed -n 3p "$work/out" | grep -qP '^games 2\tok 2\tfailed 0\t.*games/s$'; then
    pass
else
    fail "replay two games -> status $status: $(cat "$work/out")"
fi

run replay "$work/bad.pdn"
if [ "$status" -eq 1 ] && grep -qP '^1\tenglish\t4\tillegal at ply 5: 1-5\t' "$work/out"; then
    pass
else
    fail "replay of an illegal move -> status $status: $(cat "$work/out")"
fi

run replay "$work/plain.pdn" --rules russian
if [ "$status" -eq 0 ] && grep -qP '^1\trussian\t2\tok\t' "$work/out"; then pass; else fail "replay --rules russian -> $(cat "$work/out")"; fi
run replay "$work/plain.pdn"
if [ "$status" -eq 1 ] && grep -qP '^1\tenglish\t0\tillegal at ply 1: c3-d4\t' "$work/out"; then pass; else fail "replay, English by default -> $(cat "$work/out")"; fi

expect_refused replay
expect_refused replay "$work/missing.pdn"
expect_refused replay "$work/dir"
expect_refused replay "$work/two.pdn" --rules
expect_refused replay "$work/two.pdn" --rules chess
expect_refused replay "$work/two.pdn" extra
printf '[Event "open\n' >"$work/broken.pdn"
expect_refused replay "$work/broken.pdn"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
