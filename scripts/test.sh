#!/usr/bin/env bash
# Builds twice (normal, and with address and undefined-behaviour sanitizers) and runs every test
# in both builds: unit, headless and real-terminal (tmux) tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUNK_TESTS=ON -DTUNK_BENCH=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTUNK_SANITIZE=ON -DTUNK_TESTS=ON -DTUNK_BENCH=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")
