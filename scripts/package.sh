#!/usr/bin/env bash
# Builds the Debian package rg7316_<version>_amd64.deb into this folder and checks it with
# lintian, desktop-file-validate and appstreamcli.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
(cd build && cpack -G DEB >/dev/null)
paquete=$(ls -t build/rg7316_*_amd64.deb | head -n1)
mv -f "$paquete" .
paquete=$(basename "$paquete")
echo "Paquete: $PWD/$paquete"
dpkg-deb --info "$paquete" | sed -n 's/^ \(Version\|Installed-Size\|Depends\|Recommends\):/  \1:/p'
echo "lintian:"
lintian --fail-on error "$paquete" || { echo "lintian encontró errores" >&2; exit 1; }
echo "desktop-file-validate y appstreamcli:"
desktop-file-validate packaging/ar.rg7316.inicio.desktop
appstreamcli validate --no-net --pedantic packaging/ar.rg7316.inicio.metainfo.xml
