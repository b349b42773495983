#!/usr/bin/env bash
# The hardened check: builds everything with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-hardened/), runs every test there with leak detection on,
# then runs each fuzz target from its seed corpus for a bounded time (NETREL_FUZZ_SECONDS,
# 60 by default). Any failing test, sanitizer report, leak or fuzzer finding fails the script.
set -euo pipefail
cd "$(dirname "$0")"

bash ./test.sh --install-only

build=build-hardened
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNETREL_SANITIZE=ON -DNETREL_FUZZ=ON -DNETREL_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j"$(nproc)"

# Leak detection is on by default; said here so that no inherited setting turns it off.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# Each target explores from the committed corpus into a scratch folder, so that the corpus
# stays as committed; a finding is kept in the scratch folder and its report printed. The memory
# limit makes an input that takes memory by a count it only declares a finding.
seconds=${NETREL_FUZZ_SECONDS:-60}
scratch=$(mktemp -d)
run_target() {
    local name=$1
    mkdir -p "$scratch/$name"
    # The memory a run holds is bounded (-rss_limit_mb); a single reservation it never touches,
    # as igraph's DIMACS reader makes for the links a problem line declares, is not a finding.
    if "$build/tests/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -malloc_limit_mb=16384 -print_final_stats=1 \
        -artifact_prefix="$scratch/$name/" "$scratch/$name" "tests/fuzz/corpus/$name" \
        >"$scratch/$name.log" 2>&1; then
        echo "$name: $(grep -aE '^#[0-9]+[[:space:]]+DONE' "$scratch/$name.log" | tail -1)"
    else
        echo "$name FAILED; its report follows (findings in $scratch/$name):"
        tail -60 "$scratch/$name.log"
        return 1
    fi
}
# Two targets at a time, one a core.
failed=0
targets=(IntegerTextFuzz RealTextFuzz CliFuzz ComputationFuzz GraphFileFuzz GraphFormatFuzz)
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    pids=()
    for name in "${targets[@]:i:2}"; do
        run_target "$name" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
done
exit "$failed"
