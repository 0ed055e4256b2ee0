#!/usr/bin/env bash
# Builds the benchmarks (the "bench" preset: Release) and runs them from the repository root, so
# that the stand finds "addresses.txt" as the program does. Arguments go to both programs, e.g.
#   bench/run.sh --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc 2>/dev/null || echo 2)" --target bench_stand bench_headless_day bench_picture bench_journal
build-bench/bin/bench_stand "$@"
build-bench/bin/bench_headless_day "$@"
build-bench/bin/bench_picture "$@"
build-bench/bin/bench_journal "$@"
