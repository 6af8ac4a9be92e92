#!/usr/bin/env bash
# Prints the folder of the Windows toolchain (win64-toolchain.tar.xz and mingw64.cmake):
# RG_WIN64_TOOLCHAIN, else shared/win64 beside the checkout or beside the folder of worktrees.
# Fails, printing nothing, when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
for folder in "${RG_WIN64_TOOLCHAIN:-}" ../shared/win64 ../../shared/win64; do
  if [ -n "$folder" ] && [ -f "$folder/win64-toolchain.tar.xz" ] && [ -f "$folder/mingw64.cmake" ]; then
    (cd "$folder" && pwd)
    exit 0
  fi
done
exit 1
