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

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
