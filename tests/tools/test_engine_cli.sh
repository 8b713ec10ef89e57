#!/usr/bin/env bash
# checkers-engine driven through pipes as another program would drive it,
# every wait bounded so that a broken engine fails the test instead of
# hanging it; then checkers-bench match against it, and against stand-ins
# that crash, stay silent or cannot be run.
# Usage: test_engine_cli.sh PATH_TO_CHECKERS_ENGINE PATH_TO_CHECKERS_BENCH
set -u
engine="$1"
bench="$2"
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$(dirname "$0")/common.sh"
check() { # check DESCRIPTION COMMAND...
    local what="$1"
    shift
    if "$@"; then pass; else fail "$what"; fi
}

# --- a session through the pipes of a coprocess -----------------------------

coproc ENGINE { exec "$engine"; }
engine_pid=$ENGINE_PID
# Copies of the pipes: bash closes its own when the engine ends, which it
# does at quit, before its last lines are read.
exec {to_engine}>&"${ENGINE[1]}" {from_engine}<&"${ENGINE[0]}"

say() { printf '%s\n' "$1" >&"$to_engine"; }
# Reads lines until one starts with $1 (at most 20 s); the line in $reply.
expect_line() {
    local prefix="$1"
    reply=""
    while IFS= read -r -t 20 -u "$from_engine" reply; do
        [[ "$reply" == "$prefix"* ]] && return 0
    done
    return 1
}

say protocol
check "protocol is answered by ok" expect_line ok
say isready
check "isready is answered by readyok" expect_line readyok
say "frobnicate now"
check "an unknown command gets an error line" expect_line "error unknown command 'frobnicate'"
say "$(head -c 70000 /dev/zero | tr '\0' x)"
check "an over-long line gets an error line" expect_line "error line longer than"
say "position startpos moves c3-d4 f6-g5"
say "go infinite"
check "an infinite search reports its depths" expect_line "info depth 3 "
say isready
check "isready is answered during the search" expect_line readyok
say stop
check "stop ends the search with its best move" expect_line "bestmove "
[[ "$reply" =~ ^bestmove\ [a-h][1-8][-:][a-h][1-8] ]] || fail "bestmove '$reply' is no move"
say "rules english"
say "position startpos moves 11-15"
say "go movetime 100"
check "a timed search ends by itself" expect_line "bestmove "
say "go infinite"
check "a second infinite search starts" expect_line "info depth 1 "
say quit
# quit during the search: its answer, then the end of the output and a clean exit.
check "quit during a search still answers it" expect_line "bestmove "
if IFS= read -r -t 20 -u "$from_engine" reply; then
    fail "output after quit: $reply"
else
    pass
fi
wait "$engine_pid"
status=$?
[ "$status" -eq 0 ] && pass || fail "quit: exit status $status"

# The end of input quits, a search running or not.
out="$( (printf 'go infinite\n'; sleep 0.3) | timeout 20 "$engine")"
status=$?
[ "$status" -eq 0 ] && pass || fail "end of input during a search: exit status $status"
[[ "$(tail -n 1 <<<"$out")" == bestmove* ]] && pass || fail "end of input: last line '$(tail -n 1 <<<"$out")'"
out="$(timeout 20 "$engine" </dev/null)"
status=$?
[ "$status" -eq 0 ] && [ -z "$out" ] && pass || fail "empty input: status $status, output '$out'"
# Bytes no client should send are refused line by line.
out="$(printf 'go depth 2\0\nisready\r\n\377\376\n' | timeout 20 "$engine")"
grep -qx readyok <<<"$out" && [ "$(grep -c '^error ' <<<"$out")" -eq 2 ] && pass ||
    fail "odd bytes: $out"

# --no-book: the Book option off from the start; any other argument refused.
out="$(printf 'protocol\n' | timeout 20 "$engine" --no-book)"
grep -qx "option name Book type check default false" <<<"$out" && pass ||
    fail "--no-book: $out"
timeout 20 "$engine" --fast </dev/null >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 2 ] && grep -q "unknown argument '--fast'" "$work/err" && pass ||
    fail "a bad argument: status $status: $(cat "$work/err")"

# --- the match tool against it and against faulty stand-ins -------------------

run_match() {
    timeout 120 "$bench" match russian grandmaster "$@" >"$work/out" 2>"$work/err"
    status=$?
}

run_match --engine "$engine" --games 2 --time 20
[ "$status" -eq 0 ] && grep -q "^W/D/L: " "$work/out" && grep -q "2 games" "$work/out" && pass ||
    fail "match against checkers-engine: status $status: $(cat "$work/out" "$work/err")"
run_match --engine "$engine --no-book" --games 2 --time 20 --no-book
[ "$status" -eq 0 ] && grep -q "^W/D/L: " "$work/out" && pass ||
    fail "match without the book: status $status: $(cat "$work/out" "$work/err")"
grep -q "vs checkers-engine" "$work/out" && pass || fail "the engine's name: $(cat "$work/out")"

# A stand-in that greets properly and then crashes on its first search.
cat >"$work/crashing" <<'SH'
#!/usr/bin/env bash
while IFS= read -r line; do
    case "$line" in
        protocol) echo "id name crashing"; echo ok ;;
        isready) echo readyok ;;
        go*) kill -SEGV $$ ;;
    esac
done
SH
# One that never answers a search.
sed 's/go\*) kill -SEGV \$\$ ;;/go*) ;;/; s/crashing/silent/' "$work/crashing" >"$work/silent"
# And one that talks without end but never answers.
sed 's/go\*) kill -SEGV \$\$ ;;/go*) while :; do echo "info depth 1"; done ;;/; s/crashing/chatty/' \
    "$work/crashing" >"$work/chatty"
chmod +x "$work/crashing" "$work/silent" "$work/chatty"

run_match --engine "$work/crashing" --games 2 --time 20
[ "$status" -eq 1 ] && grep -q "killed by signal 11" "$work/err" && grep -q "the match ends" "$work/err" &&
    grep -q "no game finished" "$work/out" && pass ||
    fail "a crashing engine: status $status: $(cat "$work/out" "$work/err")"
run_match --engine "$work/silent" --games 2 --time 20 --engine-timeout 300
[ "$status" -eq 1 ] && grep -q "no answer to 'go movetime 20' within 300 ms" "$work/err" && pass ||
    fail "a silent engine: status $status: $(cat "$work/out" "$work/err")"
run_match --engine "$work/chatty" --games 2 --time 20 --engine-timeout 300
[ "$status" -eq 1 ] && grep -q "no answer to 'go movetime 20' within 300 ms" "$work/err" && pass ||
    fail "a chatty engine: status $status: $(cat "$work/out" "$work/err")"
run_match --engine "$work/missing-engine" --games 2
[ "$status" -eq 1 ] && grep -q "cannot run '$work/missing-engine'" "$work/err" && pass ||
    fail "a missing engine: status $status: $(cat "$work/err")"
# No shell reads the command: the words after the program stay words.
run_match --engine "$engine; touch $work/ran" --games 2
[ "$status" -eq 1 ] && [ ! -e "$work/ran" ] && grep -q "cannot run '$engine;'" "$work/err" && pass ||
    fail "a command with a shell's separator: status $status: $(cat "$work/err")"
for bad in "--engine" "--engine '' --games 2" "--sprt 5" "--sprt 10 0 --engine x"; do
    eval "run_match $bad"
    [ "$status" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && pass ||
        fail "match $bad: status $status: $(cat "$work/err")"
done

finish
