#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, as many at once as the machine has cores,
# then runs every fuzz target once over its committed corpus (scripts/fuzz.sh --regresion).
# When the Windows toolchain is at hand (../shared/win64 or RG_WIN64_TOOLCHAIN, see
# scripts/windows-toolchain.sh), the Windows build is then tested under Wine too
# (scripts/test-windows.sh); RG_WINDOWS=0 skips it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
status=0
(cd build && QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --output-on-failure) || status=1
bash scripts/fuzz.sh --regresion || status=1
if [ "${RG_WINDOWS:-1}" != 0 ] && bash scripts/windows-toolchain.sh >/dev/null; then
  bash scripts/test-windows.sh || status=1
fi
exit "$status"
