# shellcheck shell=bash
# Helpers shared by the command-line tests; sourced, not run. They make the
# temporary directory `work`, removed on exit, and count the checks that
# pass and fail; `finish` prints the counts and gives the status last.
# shellcheck disable=SC2034
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAIL: $*"
}

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
