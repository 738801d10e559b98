#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Usage: scripts/test.sh [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
preset="${1:-default}"
scripts/build.sh "$preset"
export QT_QPA_PLATFORM=offscreen
estado=0
ctest --preset "$preset" --label-exclude x11 || estado=$?
# The scenarios on a real display come after, two at a time, with nothing
# else beside them.
ctest --preset "$preset" --label-regex x11 --parallel 2 || estado=$?
exit "$estado"
