#!/usr/bin/env bash
# Configures and builds into build/; the program folder is build/program/.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"  # lets several checkouts share cached objects
  export CCACHE_NOHASHDIR=true  # debug info would otherwise tie each object to its checkout
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build -j "$(nproc)"
