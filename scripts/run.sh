#!/usr/bin/env bash
# Builds the program and runs it in the current folder (where it keeps TUNK3.PRO).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh" run
cmake -S "$here" -B "$here/build" -DTUNK_TESTS=OFF -DTUNK_BENCH=OFF >/dev/null
cmake --build "$here/build" --target tunk3 help_file -j"$(nproc)" >/dev/null
exec "$here/build/tunk3" "$@"
