#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: a plain
# build, then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
jobs="$(nproc)"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHECKERS_SYSTEM_PACKAGE_TEST=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCHECKERS_SANITIZE=ON \
  -DCHECKERS_SYSTEM_PACKAGE_TEST=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The libFuzzer targets, built with clang, a minute each.
scripts/fuzz.sh 60
