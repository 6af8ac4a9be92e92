#!/usr/bin/env bash
# Pictures of the Windows build under Wine, on a virtual screen with a window manager (Xvfb and
# openbox), into docs/screenshots/windows-*.png: the launcher, the notice and the main window
# with its declaration selection, an entry screen, the verification from the menu and the output
# screen with its list of drives. Runs the portable program folder over a demo informant,
# with a declaration filed from the command line first. Needs scripts/build-windows.sh and the
# Linux build's rg7316-hostdb (the host databases are the same files on both systems).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win64
demo=$build/capturas
cuit=30-50001091-2
rm -rf "$demo"
mkdir -p "$demo"
cp -r "$build/program" "$demo/program"
build/tools/rg7316-hostdb "$demo" --informant "$cuit" "EMPRESA DEMOSTRACION S.A." >/dev/null

export DISPLAY=:${RG_DISPLAY:-93} WINEPREFIX=$build/wine-capturas WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
Xvfb "$DISPLAY" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 2
openbox >/dev/null 2>&1 &
wm=$!
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1

shot() { sleep "${2:-3}"; import -window root "docs/screenshots/windows-$1.png"; }
keys() { for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.6; done; }

cli() { wine "$demo/program/rg7316-cli.exe" "$@" >/dev/null; }
cli "$cuit" declarar --periodo 2024 --secuencia 00 --tipo 1 --sca N --patrimonio 1500000
printf '%s\r\n' \
  '"Tipo de persona";"Código de carácter";"Tipo de entidad";"Tipo de documento";"Número de documento";"País del pasaporte";"Apellido(s) y nombre(s) o denominación";"Calle";"Número de la calle";"Piso";"Departamento u oficina";"Sector";"Torre";"Manzana";"Código postal";"Código de provincia";"Localidad";"Cantidad de acciones";"Porcentaje de participación";"Valor nominal";"Valuación";"Saldo acreedores"' \
  '"F";0;0;96;20111222;;"PEÑA, JOSÉ";"CORRIENTES";742;;;;;;1043;0;"CABA";10000;0;1000;1500;0' \
  >"$demo/titulares.csv"
cli "$cuit" importar --tipo 1 --periodo 2024 "$(winepath -w "$demo/titulares.csv")"

wine "$demo/program/rg7316-inicio.exe" >/dev/null 2>&1 &
shot inicio 8
wineserver -k 2>/dev/null || true
sleep 2

RG7316_TICK_MS=20 wine "$demo/program/rg7316.exe" "$cuit" >/dev/null 2>&1 &
shot aviso 10
keys Return
shot principal-seleccion 4
# Detalle > Participaciones Societarias/Fondo > Participaciones Societarias > Personas ... >
# Titulares Identificados > Carga Manual
keys alt Right Down Right Right Right Right Return
shot titulares 5
keys Escape
sleep 2
# Detalle > Generar presentación > Verificar declaración
keys alt Right Down Up Right Down Down Down Return
shot verificacion 5
keys Return
wineserver -k 2>/dev/null || true
sleep 2

# The output step: the declaration filed once from the command line, so that the generation
# screen has its signer, then generated again from the window; the output screen's drive list open.
cli "$cuit" generar --periodo 2024 --tipo 1 --lugar "Buenos Aires" --firmante "PEÑA, JOSÉ" --caracter Presidente \
  --dependencia 101 --destino "$(winepath -w "$demo")"
RG7316_TICK_MS=20 wine "$demo/program/rg7316.exe" "$cuit" >/dev/null 2>&1 &
sleep 10
keys Return
sleep 3
# Detalle > Generar presentación > Participaciones Societarias y/ó Fondo Común de Inversión
keys alt Right Down Up Right Down Down Return
sleep 4
# Gener. (after the signer's three fields and the office), then the drive list of the output screen.
keys Tab Tab Tab Tab space
sleep 6
xdotool mousemove 910 445 click 1
shot soportes-unidades 3
