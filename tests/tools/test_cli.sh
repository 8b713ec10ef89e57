#!/usr/bin/env bash
# Command-line checks of checkers-bench and checkers-soak: refusals of bad
# arguments (status 2, one line on stderr, nothing on stdout), failed writes
# to standard output (status 1, one line on stderr) and the output of small
# runs.
# Usage: test_cli.sh PATH_TO_CHECKERS_BENCH [PATH_TO_CHECKERS_SOAK]
set -u
bench="$1"
soak="${2:-}"
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$(dirname "$0")/common.sh"

run_tool() {
    local tool="$1"
    shift
    "$tool" "$@" >"$work/out" 2>"$work/err"
    status=$?
}

run() { run_tool "$bench" "$@"; }

# A refusal: status 2, nothing on stdout, one line on stderr that holds the
# expected words.
refused_by() {
    local tool="$1" words="$2"
    shift 2
    run_tool "$tool" "$@"
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$status" -eq 2 ] && [ "$lines" -eq 1 ] && [ ! -s "$work/out" ] &&
        grep -qF -- "$words" "$work/err"; then
        pass
    else
        fail "$(basename "$tool") $* -> status $status, $lines stderr lines: $(cat "$work/err")" \
            "(expected: $words)"
    fi
}

refused() { refused_by "$bench" "$@"; }
soak_refused() { refused_by "$soak" "$@"; }

initial="5 5 5 5 5 5 5 5 5 5 5 5 3 3 3 3 3 3 3 3 1 1 1 1 1 1 1 1 1 1 1 1"
printf '%s\n' "$initial" >"$work/initial.txt"
printf '5 5 5\n' >"$work/short.txt"
mkdir "$work/dir"

# Expected words of the message, then the arguments.
refused "unknown mode 'bogus'" bogus
refused "unknown mode '-x'" -x
refused "perft needs RULES and DEPTH" perft
refused "perft needs RULES and DEPTH" perft english
refused "unknown rules 'chinese'" perft chinese 3
refused "perft depth '0' out of range" perft english 0
refused "perft depth '17' out of range" perft english 17
refused "perft depth 'three' out of range" perft english three
refused "perft depth '3.0' out of range" perft english 3.0
refused "perft depth '+3' out of range" perft english +3
refused "perft depth ' 3' out of range" perft english " 3"
refused "perft depth '99999999999999999999' out of range" perft english 99999999999999999999
refused "unknown option '-3' for perft" perft english -3
refused "malformed position" perft english 3 "1 2 3"
refused "malformed position" perft english 3 "$initial 1"
refused "unexpected argument 'extra'" perft english 3 "$initial" extra
refused "cannot open position file" perft english 3 --file "$work/missing.txt"
refused "cannot read position file" perft english 3 --file "$work/dir"
refused "malformed position" perft english 3 --file "$work/short.txt"
refused "--file needs a value" perft english 3 --file
refused "--file needs a value" perft english 3 --file --help
refused "--file needs a value" perft english 3 --file -h
refused "--file given twice" perft english 3 --file "$work/initial.txt" --file "$work/initial.txt"
refused "a position both as an argument and with --file" \
    perft english 3 --file "$work/initial.txt" "$initial"
refused "unknown option '--seed' for perft" perft english 3 --seed 1
refused "unknown option '--bogus' for perft" perft english 3 --bogus
refused "unknown option '-x' for perft" perft english 3 -x
refused "unknown level 'grandmasters'" search russian grandmasters
refused "bad --time '0'" search russian grandmaster --time 0
refused "bad --time 'soon'" search english champion --time soon
refused "bad --depth '0'" search russian grandmaster --depth 0
refused "--depth and --time together" search english grandmaster --depth 4 --time 50
refused "--exhaustive applies to the six depth levels only" search russian grandmaster --exhaustive
refused "malformed position" search russian grandmaster "5 5 5"
refused "unexpected argument 'extra'" search russian grandmaster "$initial" extra
refused "unknown rules 'chinese'" speed chinese
refused "unexpected argument 'extra'" speed english extra
refused "bad --time '0'" speed --time 0
refused "unknown option '--depth' for speed" speed --depth 3
refused "unexpected argument 'english'" bench english
refused "bad --depth '0'" bench --depth 0
refused "unknown option '--time' for bench" bench --time 50
refused "match needs RULES, LEVEL_A and LEVEL_B" match russian master
refused "unknown level 'legend'" match russian master legend
refused "unknown rules 'chinese'" match chinese master grandmaster
refused "bad --games '0'" match russian master grandmaster --games 0
refused "bad --jobs '65'" match russian master grandmaster --jobs 65
refused "bad --time '-5'" match english master champion --time -5
refused "unknown option '--depth' for match" match russian master grandmaster --depth 3
refused "bad --eval-a 'deep' (hand or learned)" match russian grandmaster master --eval-a deep
refused "bad --first '-1'" match russian grandmaster master --first -1
refused "--weights-a with --eval-a" match russian grandmaster master --weights-a w --eval-a hand
refused "cannot read $work/none.weights" match russian grandmaster master --weights-b "$work/none.weights"
refused "weights of the other rules" match russian grandmaster master \
    --weights-a "$(dirname "$bench")/../weights/english.weights"
refused "bad --eval 'deep' (hand or learned)" speed --eval deep
refused "selfplay needs --out FILE" selfplay russian --games 2
refused "unknown rules 'chinese'" selfplay chinese --out "$work/p.bin"
refused "bad --nodes '5'" selfplay english --nodes 5 --out "$work/p.bin"
refused "problems needs --out FILE" problems russian --games 2
refused "bad --count '0'" problems english --count 0 --out "$work/p.pdn"
refused "bad --depth '99'" problems russian --depth 99 --out "$work/p.pdn"
refused "--weights with --eval" selfplay english --weights w --eval hand --out "$work/p.bin"
refused "cannot read $work/none.weights" selfplay english --weights "$work/none.weights" \
    --out "$work/p.bin"
refused "train needs --out FILE and at least one file of positions" train english --out "$work/w"
refused "cannot read $work/none.bin" train english --out "$work/w" "$work/none.bin"
refused "not a file of self-play positions" train english --out "$work/w" "$work/initial.txt"
refused "cannot read $work/none.weights" train english --out "$work/w" \
    --start "$work/none.weights" "$work/none.bin"
refused "train-network needs --out FILE and at least one file of positions" train-network \
    russian --out "$work/n"
refused "bad --result-share '2'" train-network russian --out "$work/n" --result-share 2 "$work/none.bin"
refused "not a file of self-play positions" train-network english --out "$work/n" "$work/initial.txt"
refused "network of the other rules" match russian grandmaster master \
    --network-a "$(dirname "$bench")/../weights/english.network"
refused "--network-a with the hand-written evaluation" match russian grandmaster master \
    --network-a n --eval-a hand
refused "--network-b with --engine" match russian grandmaster --engine e --network-b n
refused "cannot write $work/dir" match russian beginner novice --games 1 --pdn "$work/dir"
refused "unknown level '0'" search russian 0
refused "unknown level '1'" search russian 1
refused "unknown level '13'" search russian 13
refused "unknown level '2.5'" search russian 2.5
refused "--seed needs a value" search russian beginner --seed
refused "--seed needs a value" search russian beginner --seed --exhaustive
refused "bad seed '-1'" search russian beginner --seed -1
refused "bad seed '4294967296'" search russian beginner --seed 4294967296
refused "bad seed '99999999999'" search russian beginner --seed 99999999999
refused "bad seed '1e3'" search russian beginner --seed 1e3
refused "bad seed '7x'" search russian beginner --seed=7x
refused "--seed given twice" search russian beginner --seed 1 --seed 1
refused "--exhaustive given twice" search russian beginner --exhaustive --exhaustive
refused "--exhaustive takes no value" search russian beginner --exhaustive=yes
refused "unknown option '--depth' for search" search russian beginner --depth 3
refused "unexpected argument 'extra'" search russian beginner "$initial" extra
refused "unexpected argument 'extra'" suite extra
refused "--max-exhaustive-ms needs a value" suite --max-exhaustive-ms
refused "bad --max-exhaustive-ms 'soon'" suite --max-exhaustive-ms soon
refused "bad --max-exhaustive-ms '86400001'" suite --max-exhaustive-ms 86400001
refused "unknown option '--seed' for suite" suite --seed 1

if [ -n "$soak" ]; then
    soak_refused "bad --max-moves '1e20'" --max-moves 1e20 --games 1
    soak_refused "bad --max-moves '0'" --max-moves 0
    soak_refused "bad --seed '4294967296'" --seed 4294967296
    soak_refused "bad --seed '-1'" --seed -1
    soak_refused "bad --games '2.5'" --games 2.5
    soak_refused "bad --games '0'" --games 0
    soak_refused "bad --max-level '6'" --max-level 6
    soak_refused "bad --compare-up-to '10'" --compare-up-to 10
    soak_refused "bad --seconds 'nan'" --seconds nan
    soak_refused "bad --seconds 'inf'" --seconds inf
    soak_refused "bad --seconds '-1'" --seconds -1
    soak_refused "bad --seconds '0x10'" --seconds 0x10
    for zero in "--seconds|0" "--seconds|-0" "--seconds|1e-400" "--minutes|0" "--minutes|0.0"; do
        soak_refused "bad ${zero%%|*} '${zero#*|}' (no time" "${zero%%|*}" "${zero#*|}"
    done
    soak_refused "bad --minutes '1e20'" --minutes 1e20
    soak_refused "--seconds and --minutes both given" --seconds 1 --minutes 1
    soak_refused "--games given twice" --games 1 --games 2
    soak_refused "--seed needs a value" --seed --help
    soak_refused "unknown option '--bogus'" --bogus 1
    soak_refused "unknown option '-x'" -x
    soak_refused "unexpected argument 'extra'" extra

    run_tool "$soak" --help
    if [ "$status" -eq 0 ] && grep -q '^usage: checkers-soak' "$work/out"; then
        pass
    else
        fail "checkers-soak --help -> status $status"
    fi
    run_tool "$soak" --games 1 --max-level 0 --max-moves 4 --seed 5
    if [ "$status" -eq 0 ] && grep -q '1 games' "$work/out"; then
        pass
    else
        fail "checkers-soak --games 1 -> status $status: $(cat "$work/out" "$work/err")"
    fi
fi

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

# The strong search: a move in notation, its depth and speed, a variation.
run search english grandmaster --time 50 --seed 3
if [ "$status" -eq 0 ] && grep -q '^move: [0-9]*-[0-9]*$' "$work/out" &&
    grep -q '^depth: [1-9]' "$work/out" && grep -q '^nodes per second: ' "$work/out" &&
    grep -q '^pv: ' "$work/out"; then
    pass
else
    fail "search english grandmaster -> status $status: $(cat "$work/out" "$work/err")"
fi

# The speed benchmark: a line for each built-in position of the rules asked,
# then their total.
run speed russian --time 20
if [ "$status" -eq 0 ] && [ "$(grep -c '^russian .* nodes/s$' "$work/out")" -eq 5 ] &&
    grep -q '^russian: [0-9]* nodes in .* ms, [0-9]* nodes per second$' "$work/out" &&
    ! grep -q '^english' "$work/out"; then
    pass
else
    fail "speed russian -> status $status: $(cat "$work/out" "$work/err")"
fi

# The node count: a line for each built-in position of both rule sets, then
# the depth and the total, the same on every run.
run bench --depth 4
counted=$(grep -E '^(depth|nodes):' "$work/out")
run bench --depth 4
if [ "$status" -eq 0 ] && [ "$(grep -c '^english .* nodes .* ms$' "$work/out")" -eq 5 ] &&
    [ "$(grep -c '^russian .* nodes .* ms$' "$work/out")" -eq 5 ] &&
    grep -qx 'depth: 4' "$work/out" && grep -qE '^nodes: [0-9]+$' "$work/out" &&
    [ "$counted" = "$(grep -E '^(depth|nodes):' "$work/out")" ]; then
    pass
else
    fail "bench --depth 4 -> status $status: $(cat "$work/out" "$work/err")"
fi

# A fixed depth: that depth exactly, and the same nodes on every run.
run search russian grandmaster --depth 6
fixed=$(grep -E '^(move|value|depth|nodes):' "$work/out")
run search russian grandmaster --depth 6
if [ "$status" -eq 0 ] && grep -q '^depth: 6$' "$work/out" &&
    [ "$fixed" = "$(grep -E '^(move|value|depth|nodes):' "$work/out")" ]; then
    pass
else
    fail "search russian grandmaster --depth 6 -> status $status: $(cat "$work/out" "$work/err")"
fi

# A small match on two threads: the tally, the score, the games as PDN.
run match english beginner grandmaster --games 4 --time 5 --jobs 2 --pdn "$work/games.pdn"
if [ "$status" -eq 0 ] && grep -q '^W/D/L: [0-9]*/[0-9]*/[0-9]*' "$work/out" &&
    grep -q '^elo: ' "$work/out" && [ "$(grep -c '^\[Event ' "$work/games.pdn")" -eq 4 ] &&
    grep -q '^games 4 of 4' "$work/err"; then
    pass
else
    fail "match -> status $status: $(cat "$work/out" "$work/err")"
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

# collection: the figures of opening a file; no clock is judged.
run collection "$work/two.pdn"
if [ "$status" -eq 0 ] && grep -qx 'games: 2 (2 without a fault of syntax)' "$work/out" &&
    grep -qP '^first game replayed \(game 1, 5 plies\): [0-9.]+ ms$' "$work/out" &&
    grep -qP '^open: [0-9.]+ ms$' "$work/out"; then
    pass
else
    fail "collection of two games -> status $status: $(cat "$work/out")"
fi
refused "collection takes one FILE" collection
refused "No such file or directory" collection "$work/missing.pdn"

run replay "$work/bad.pdn"
if [ "$status" -eq 1 ] && grep -qP '^1\tenglish\t4\tillegal at ply 5: 1-5\t' "$work/out"; then
    pass
else
    fail "replay of an illegal move -> status $status: $(cat "$work/out")"
fi

# Without GameType: --rules (else English) first, then the other rules; the
# rules column says that the game gave none.
printf '1. 11-15 23-19 *\n' >"$work/plain_english.pdn"
printf '1. c3-d4 f6-g5 99-1 *\n' >"$work/neither.pdn"
while IFS='|' read -r file rules want_status want; do
    # shellcheck disable=SC2086
    run replay "$work/$file" $rules
    if [ "$status" -eq "$want_status" ] && head -n 1 "$work/out" | grep -qP "^$want"; then
        pass
    else
        fail "replay $file $rules -> $status: $(cat "$work/out")"
    fi
done <<'CASES'
plain.pdn|--rules russian|0|1\trussian \(no GameType\)\t2\tok\t
plain.pdn||0|1\trussian \(no GameType\)\t2\tok\t
plain_english.pdn||0|1\tenglish \(no GameType\)\t2\tok\t
plain_english.pdn|--rules russian|0|1\tenglish \(no GameType\)\t2\tok\t
neither.pdn||1|1\tenglish \(no GameType\)\t0\tillegal at ply 1: c3-d4\t
CASES

# The totals count the plies replayed; a game with a fault of syntax is
# reported on its line and the others are read.
printf '[Event "1"]\n1. 11-15 23-19 2. 1-5 9-14 *\n\n[Event "2"]\n1. 9-13 ) *\n\n[Event "3"]\n1. 10-14 *\n' \
    >"$work/mixed.pdn"
run replay "$work/mixed.pdn"
if [ "$status" -eq 1 ] && sed -n 2p "$work/out" | grep -qP "^2\t.*\tunreadable: game 2, line 5: unexpected '\)'" &&
    sed -n 3p "$work/out" | grep -qP '^3\tenglish \(no GameType\)\t1\tok' &&
    sed -n 4p "$work/out" | grep -qP '^games 3\tok 1\tfailed 2\tplies 3\t'; then
    pass
else
    fail "replay of a text with a broken game -> $status: $(cat "$work/out")"
fi

# analyse: the games written back with marks and values, a line a game on
# stderr; a game that cannot be replayed is written as it was, status 1.
printf '[Event "a"]\n[GameType "25"]\n1. c3-b4 b6-c5 2. e3-d4 c5:e3 3. d2:f4 f6-g5 4. c1-d2 *\n\n[Event "b"]\n1. zz *\n' \
    >"$work/blunder.pdn"
run analyse "$work/blunder.pdn" --time 50 --out "$work/annotated.pdn"
if [ "$status" -eq 1 ] && [ ! -s "$work/out" ] &&
    tr '\n' ' ' <"$work/annotated.pdn" | grep -q '4\. c1-d2 \$4 {-[0-9]' &&
    grep -qx '1\. zz \*' "$work/annotated.pdn" &&
    grep -qx 'analyse: game 1 of 2: 7 plies, 1 ??, .*' "$work/err" &&
    grep -q '^analyse: game 2 of 2: not analysed: ' "$work/err"; then
    pass
else
    fail "analyse -> status $status: $(cat "$work/err" "$work/annotated.pdn")"
fi
run replay "$work/annotated.pdn"
if sed -n 1p "$work/out" | grep -qP '^1\trussian\t7\tok\t'; then
    pass
else
    fail "replay of the analysed games: $(cat "$work/out")"
fi
refused "analyse needs a PDN file" analyse
refused "bad --time" analyse "$work/blunder.pdn" --time 0

refused "replay needs a PDN file" replay
refused "cannot read" replay "$work/missing.pdn"
refused "cannot read" replay "$work/dir"
# Special files are refused by their type, never opened: a FIFO would wait
# for a writer for ever, /dev/zero would be read without end.
mkfifo "$work/fifo.pdn"
refused "not a regular file" replay "$work/fifo.pdn"
refused "not a regular file" replay /dev/zero
refused "not a regular file" collection "$work/fifo.pdn"
refused "not a regular file" collection /dev/zero
refused "not a regular file" search russian grandmaster --file /dev/zero
refused "not a regular file" search english grandmaster --file "$work/fifo.pdn"
refused "not a regular file" perft english 3 --file "$work/fifo.pdn"
refused "--rules needs a value" replay "$work/two.pdn" --rules
refused "unknown rules 'chess'" replay "$work/two.pdn" --rules chess
refused "--rules given twice" replay "$work/two.pdn" --rules english --rules russian
refused "unknown option '-x' for replay" replay -x "$work/two.pdn"
refused "unexpected argument 'extra'" replay "$work/two.pdn" extra
printf '[Event "open\n' >"$work/broken.pdn"
refused "game 1, line 1: the tag Event is not closed" replay "$work/broken.pdn"
: >"$work/empty.pdn"
printf '{ only a comment }\n; and another\n' >"$work/comments.pdn"
refused "no game in $work/empty.pdn" replay "$work/empty.pdn"
refused "no game in $work/comments.pdn" replay "$work/comments.pdn"

# Side 2 without a move: said so, no position printed as if it were a reply.
lone_man="3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 1"
run search russian beginner "$lone_man"
if [ "$status" -eq 0 ] && grep -q '^no move: side 2 cannot move' "$work/out" &&
    ! grep -q '^position:' "$work/out"; then
    pass
else
    fail "search with no move for side 2 -> status $status: $(cat "$work/out")"
fi

# A failed write to standard output: one line on stderr, status 1.
write_failed() {
    local what="$1" reason="$2"
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] &&
        grep -q "^checkers-[a-z]*: write error: $reason\$" "$work/err"; then
        pass
    else
        fail "$what -> status $status, $lines stderr lines: $(cat "$work/err")"
    fi
}
if [ -w /dev/full ]; then
    for args in "perft russian 3" "search russian beginner --seed 1" "--help" "replay $work/mixed.pdn"; do
        # shellcheck disable=SC2086
        "$bench" $args >/dev/full 2>"$work/err"
        status=$?
        write_failed "checkers-bench $args >/dev/full" "No space left on device"
    done
    if [ -n "$soak" ]; then
        "$soak" --games 1 --max-level 0 --max-moves 4 >/dev/full 2>"$work/err"
        status=$?
        write_failed "checkers-soak >/dev/full" "No space left on device"
    fi
fi
# A reader that goes away early, with SIGPIPE ignored as some callers leave
# it: the write fails with EPIPE. The count stops at the first failed line.
(
    trap '' PIPE
    "$bench" perft russian 12 2>"$work/err" | head -n 1 >/dev/null
    echo "${PIPESTATUS[0]}" >"$work/status"
)
status=$(cat "$work/status")
write_failed "checkers-bench perft into a closed pipe" "Broken pipe"

finish
