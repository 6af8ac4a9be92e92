#!/usr/bin/env bash
# Makes the Windows installer rg7316-setup-<version>.exe (NSIS) and the portable
# rg7316-<version>-win64.zip in build-win64/, from the program folder that
# scripts/build-windows.sh laid out.
#
# The installer lays bin\ (programs, DLLs, plugins) and share\rg7316\ (delivered files and the
# rg7316.ini that makes each user's data go to %LOCALAPPDATA%\rg7316). The .zip holds the program
# folder as it is, for a portable install: the host's databases go in the folder above it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win64
program=$build/program
[ -f "$program/rg7316-cli.exe" ] || bash scripts/build-windows.sh rg7316 rg7316-cli rg7316-inicio reference_database
version=$(sed -n 's/^project(rg7316 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

stage=$build/instalacion
rm -rf "$stage"
mkdir -p "$stage/bin" "$stage/share/rg7316"
# Programs, DLLs and plugins go to bin\, every other file of the program folder is delivered data.
(cd "$program" && find . -type f \( -name '*.exe' -o -name '*.dll' \) -print0 | xargs -0 cp --parents -t "$stage/bin")
(cd "$program" && find . -maxdepth 1 -type f ! -name '*.exe' ! -name '*.dll' -print0 | xargs -0 cp -t "$stage/share/rg7316")
cp packaging/windows/rg7316.ini "$stage/share/rg7316/"
convert packaging/icons/rg7316-16.png packaging/icons/rg7316-32.png packaging/icons/rg7316-48.png \
        packaging/icons/rg7316-256.png "$stage/rg7316.ico"
# Debug information stays in the build; what is shipped is stripped (the DLLs come with their symbols).
find "$stage/bin" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

setup=$build/rg7316-setup-$version.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" packaging/windows/rg7316.nsi

zip=$build/rg7316-$version-win64.zip
rm -f "$zip"
portable=$build/portable/rg7316
rm -rf "$build/portable"
mkdir -p "$portable"
cp -r "$program/." "$portable/"
find "$portable" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
(cd "$build/portable" && zip -qr -X "$zip" rg7316)
echo "$setup $(stat -c %s "$setup") bytes"
echo "$zip $(stat -c %s "$zip") bytes"
