#!/usr/bin/env bash
# Builds an optimised tree and prints the figures: the calendar conversions and searches, the
# screens' recalculation, screen switch and typing (headless), and the bytes the program writes
# to a terminal (start-up, one digit, a screen switch, an idle minute; IDLE_SECONDS to change);
# and the command line's writers and its batch throughput beside Python's convertdate; the sky's
# phases, walks and batch with --sky, beside a Python loop over python3-ephem.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTUNK_TESTS=OFF -DTUNK_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
./build-bench/bench/calendar_bench "${args[@]}"
./build-bench/bench/app_bench "${args[@]}"
./build-bench/bench/cli_bench "${args[@]}"
./build-bench/bench/sky_bench "${args[@]}"
/usr/bin/python3 bench/batch_throughput.py ./build-bench/tunk3
/usr/bin/python3 bench/sky_throughput.py ./build-bench/tunk3
./build-bench/bench/terminal_output ./build-bench/tunk3 "${IDLE_SECONDS:-60}"
