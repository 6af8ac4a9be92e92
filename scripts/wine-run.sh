#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, for the build itself (the reference database
# builder) and for ctest: the toolchain's and the compiler's DLLs on WINEPATH, so that a program
# runs from any folder; the build's own Wine prefix unless WINEPREFIX names one. (Wine hands the
# program no other variable of this environment: QT_* ones do not reach it.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-win64
export WINEPREFIX=${WINEPREFIX:-$build/wine} WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
ventanas() { echo "Z:${1//\//\\}"; }
WINEPATH="$(ventanas "$build/win64/bin");$(ventanas "$runtime");$(ventanas /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
exec wine "$@"
