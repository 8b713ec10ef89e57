#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says, and
# names each one that is not. Changes nothing: `clang-format -i FILE` formats
# one.
# Usage: check-format.sh   (from anywhere in a git checkout of the project)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null ||
    { echo "check-format: clang-format is not installed (scripts/install-deps.sh --test)" >&2; exit 2; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "check-format: not a git checkout: the files to check are the tracked ones" >&2; exit 2; }

unformatted=()
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done < <(git ls-files -z -- '*.cpp' '*.h')

if [ ${#unformatted[@]} -gt 0 ]; then
    echo "check-format: not formatted as .clang-format says (clang-format -i FILE):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "check-format: every C++ file is formatted"
