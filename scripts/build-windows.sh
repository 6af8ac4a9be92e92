#!/usr/bin/env bash
# Cross-builds the program for 64-bit Windows into build-win64/ with the toolchain that
# scripts/windows-toolchain.sh finds (unpacked once into build-win64/win64, with GoogleTest built
# from Debian's sources into it), then lays out the program folder build-win64/program with the DLLs and Qt
# plugins the executables use.
#
#   scripts/build-windows.sh [TARGET...]   builds the targets (default: the three programs and
#                                          the test programs) and lays out the program folder
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
toolchain=$(bash scripts/windows-toolchain.sh) || { echo "No Windows toolchain (set RG_WIN64_TOOLCHAIN)" >&2; exit 1; }
build=$root/build-win64
prefix=$build/win64
bash scripts/install-deps.sh --windows

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root"
  export CCACHE_NOHASHDIR=true  # debug info would otherwise tie each object to its checkout
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain/mingw64.cmake" -DWIN64_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release)

mkdir -p "$build"
if [ ! -f "$prefix/.unpacked" ]; then
  rm -rf "$prefix"
  tar -C "$build" -xJf "$toolchain/win64-toolchain.tar.xz"
  touch "$prefix/.unpacked"
fi
if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest" "${cross[@]}" "${launcher[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
  nice cmake --build "$build/googletest" -j "$(nproc)"
  cmake --install "$build/googletest" >/dev/null
fi

cmake -S . -B "$build" "${cross[@]}" "${launcher[@]}" >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(rg7316 rg7316-cli rg7316-inicio reference_database windows_tests)
nice cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" -- -k 0
bash scripts/windows-dlls.sh "$build" "$prefix"
