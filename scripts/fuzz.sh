#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz) and runs each one for
# a bounded time on a copy of its seed corpus from tests/fuzz/corpus. Fails
# when a target crashes, leaks, hangs or finds a broken invariant; the input
# that did it is kept in build-fuzz/fuzz-artifacts.
#
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
# CHECKERS_WERROR=ON in the environment makes the build's warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(position_text positions actions controller pdn_reader pdn_writer game_file book_reader
  learned_files engine_session)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCHECKERS_FUZZ=ON -DCHECKERS_BUILD_GUI=OFF -DCHECKERS_BUILD_TESTS=OFF \
  -DCHECKERS_WERROR="${CHECKERS_WERROR:-OFF}"
cmake --build build-fuzz -j "$(nproc)" --target checkers_fuzzers

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="build-fuzz/fuzz-artifacts"
mkdir -p "$artifacts"

# The targets run side by side, each on a copy of its corpus.
pids=()
for target in "${targets[@]}"; do
  corpus="$work/$target"
  mkdir "$corpus"
  cp tests/fuzz/corpus/"$target"/* "$corpus"/
  if [ "$target" = learned_files ]; then
    cp data/weights/* "$corpus"/  # whole files, to mutate past the headers
  fi
  # -timeout: an input that runs for half a minute counts as stuck.
  build-fuzz/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=30 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$corpus" \
    >"$work/$target.log" 2>&1 &
  pids+=($!)
done
echo "fuzzing ${targets[*]} for $seconds s"

status=0
for k in "${!targets[@]}"; do
  target="${targets[$k]}"
  log="$work/$target.log"
  if wait "${pids[$k]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
    echo "fuzz_$target: ok, $runs executions, $rate per second"
  else
    tail -n 60 "$log"
    echo "fuzz_$target: FAILED; the input is in $artifacts/" >&2
    status=1
  fi
done
exit "$status"
