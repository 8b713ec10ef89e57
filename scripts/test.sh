#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: a plain
# build, then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded ones with ThreadSanitizer, and the
# fuzz targets. With CI=true it also checks the format of the C++ files and
# turns warnings into errors; elsewhere a newer compiler than CI's, which may
# warn about more, does not fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
jobs="$(nproc)"

werror=OFF
if [ "${CI:-}" = true ]; then
  scripts/check-format.sh
  werror=ON
fi

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHECKERS_SYSTEM_PACKAGE_TEST=ON \
  -DCHECKERS_WERROR="$werror"
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCHECKERS_SANITIZE=ON \
  -DCHECKERS_SYSTEM_PACKAGE_TEST=ON -DCHECKERS_WERROR="$werror"
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The code that runs on threads of its own (the strong search, its helper
# threads and its stop, the window's thinking, live analysis and game
# analysis on workers, the generator's and the match's threads, the engine's
# search thread, self-play, the trainer and the problems' generator) under
# ThreadSanitizer, which cannot share a build with the others.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCHECKERS_TSAN=ON -DCHECKERS_BUILD_GUI=OFF \
  -DCHECKERS_WERROR="$werror"
cmake --build build-tsan -j "$jobs" --target test_thinking test_live_analysis test_pondering \
  test_strong_search test_endgame test_engine_session test_training test_problem_maker \
  test_game_study checkers-bench checkers-engine
export TSAN_OPTIONS=halt_on_error=1
for test in test_thinking test_live_analysis test_pondering test_strong_search test_endgame \
  test_engine_session test_training test_problem_maker test_game_study; do
  "build-tsan/tests/$test"
done
build-tsan/tools/checkers-bench match russian grandmaster master --games 4 --time 20 --jobs 4
build-tsan/tools/checkers-bench match english grandmaster grandmaster --threads-a 3 --games 2 \
  --time 20 --jobs 2
build-tsan/tools/checkers-bench match english grandmaster --engine build-tsan/tools/checkers-engine \
  --games 4 --time 20 --jobs 2

# The libFuzzer targets, built with clang, a minute each.
CHECKERS_WERROR="$werror" scripts/fuzz.sh 60
