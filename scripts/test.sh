#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, as many at once as the machine has cores,
# then runs every fuzz target once over its committed corpus (scripts/fuzz.sh --regresion).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
status=0
(cd build && QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --output-on-failure) || status=1
bash scripts/fuzz.sh --regresion || status=1
exit "$status"
