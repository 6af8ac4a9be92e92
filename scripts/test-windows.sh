#!/usr/bin/env bash
# Cross-builds the Windows program and its test programs (scripts/build-windows.sh), makes the
# installer and the .zip (scripts/package-windows.sh), runs the test programs under Wine with
# ctest (offscreen, in a Wine prefix of the build folder), then installs with the installer's
# silent mode into a scratch prefix and files a declaration there that must match the Linux
# build's byte for byte (tests/windows/instalado.sh; needs build/ from scripts/build.sh).
# Prints how long each step took. Exit status 1 when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
reloj() { date +%s; }
paso() { echo "== $1: $(( $(reloj) - $2 )) s"; }

inicio=$(reloj)
bash scripts/build-windows.sh
paso "compilación para Windows" "$inicio"

inicio=$(reloj)
bash scripts/package-windows.sh
paso "instalador y .zip" "$inicio"

status=0
export WINEPREFIX=$root/build-win64/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
inicio=$(reloj)
# wineboot returns before the new prefix has settled; waiting for its server to end keeps the
# first test from waiting on it (it once took 300 s instead of 9).
[ -d "$WINEPREFIX" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }
# Wine now and then fails to start or wait for a child process (seen once in ~120 runs of a
# test that then passed alone); a failed test gets one more run, and both are printed.
(cd build-win64 && ctest -j"$(nproc)" --output-on-failure --repeat until-pass:2) || status=1
wineserver -k 2>/dev/null || true
paso "pruebas bajo Wine" "$inicio"

inicio=$(reloj)
unset WINEPREFIX
bash tests/windows/instalado.sh build build-win64 || { [ $? -eq 77 ] || status=1; }
paso "instalación y presentación bajo Wine" "$inicio"
exit "$status"
