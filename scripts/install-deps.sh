#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (only the missing ones).
# With --windows, also what the Windows cross-build, its tests under Wine, its installer (with its
# icon) and its screenshots (a virtual screen with a window manager) need.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlcipher-dev libkainjow-mustache-dev unzip
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core poppler-utils
          qt6-translations-l10n libminizip-dev clang libclang-rt-dev
          dpkg-dev lintian desktop-file-utils appstream ccache)
if [ "${1:-}" = "--windows" ]; then
  packages+=(mingw-w64 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev qt6-base-dev-tools googletest wine nsis zip
            imagemagick xvfb openbox xdotool)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
