#!/usr/bin/env bash
# The node count of `checkers-bench bench` against the count kept in the
# repository: a different count means the search now builds another tree.
# Usage: check_bench_nodes.sh PATH_TO_CHECKERS_BENCH PATH_TO_BENCH_NODES_TXT
set -euo pipefail
bench="$1"
kept_file="$2"

kept="$(grep -v '^#' "$kept_file" | grep -m1 -E '^[0-9]+$')" || {
    echo "FAIL: no count in $kept_file"
    exit 1
}
output="$("$bench" bench)"
counted="$(sed -n 's/^nodes: //p' <<<"$output")"
if [ "$counted" = "$kept" ]; then
    echo "bench: $counted nodes, as kept"
    exit 0
fi
echo "$output"
echo "FAIL: checkers-bench bench counts $counted nodes, $kept_file keeps $kept."
echo "A change to the search: write the new count into $kept_file and state it in the"
echo "commit message. A change meant to leave the search alone: find what it changed."
exit 1
