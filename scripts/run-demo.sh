#!/usr/bin/env bash
# Installs what is missing, builds, lays out a demo installation in demo/ and starts the program
# for the demo informant, as the host launcher would.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
demo="$PWD/demo"
mkdir -p "$demo/program"
cp -r build/program/. "$demo/program/"
[ -f "$demo/vesk.mdb" ] || build/tools/rg7316-hostdb "$demo" --informant 30-50001091-2 "EMPRESA DEMOSTRACION S.A."
exec "$demo/program/rg7316" 30-50001091-2
