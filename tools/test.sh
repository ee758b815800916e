#!/usr/bin/env bash
# Sets up, then builds and runs every test twice: optimised, and under AddressSanitizer with
# UndefinedBehaviorSanitizer; checks whole designs saved and reopened and runs each benchmark
# once on the optimised build; then fuzzes the two file readers for a bounded time (clang and
# libFuzzer). Headless. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The tests register the control library in registries of their own: this build leaves the
# user's registry alone (tools/run.sh registers the library it starts the program with).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVIC_WERROR=ON -DZORVIC_REGISTER_CONTROLS=OFF
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Whole designs, each in a program run of its own: every design of the engine's sweep and 300
# seeded random ones must reopen as saved, and print the same when opened after another design.
random_designs=$(mktemp -d)
trap 'rm -rf "$random_designs"' EXIT
python3 tests/sweep/random_designs.py --count 300 --seed 37 "$random_designs"
for check in reopen pairs; do
    SWEEP_EXTRA="$random_designs" SWEEP_JOBS="$jobs" tests/sweep/sweep.sh "$check" build
done

# Each benchmark once, briefly, so that one that breaks, reports an error or hangs fails the run.
# No timing is judged here.
timeout 600 build/bench/zorvic_bench --benchmark_min_time=0.001 \
    --benchmark_out=build/bench/once.json --benchmark_out_format=json
if grep -q '"error_occurred": *true' build/bench/once.json; then
    echo "a benchmark reported an error" >&2
    exit 1
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVIC_WERROR=ON -DZORVIC_SANITIZE=ON \
      -DZORVIC_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The file readers take whatever a user opens: fuzz each from its committed seed files.
fuzz_seconds=${ZORVIC_FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIC_FUZZ=ON \
      -DZORVIC_WERROR=ON -DZORVIC_BUILD_TESTS=OFF -DZORVIC_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target ProjectFileFuzzer CoreListFuzzer
for run in ProjectFileFuzzer:project CoreListFuzzer:corelist; do
    harness=${run%%:*}
    work="build-fuzz/work/$harness"
    rm -rf "$work" && mkdir -p "$work"
    "build-fuzz/fuzz/$harness" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -artifact_prefix="build-fuzz/work/$harness-" -print_final_stats=1 "$work" "fuzz/corpus/${run##*:}"
done
