#!/usr/bin/env bash
# Installs the Windows build with its installer's silent mode into a scratch Wine prefix and files
# declarations with the installed rg7316-cli.exe: an informant added, two declarations made (2024
# filled from a CSV file, 2023 from an .xlsx workbook), both generated. The Linux build files the
# same declarations from the same files; the presentations must be the same bytes but for the time
# of generation and the verification number made from it. The installation must not change, and the user's data must be in
# %LOCALAPPDATA%\rg7316.
# Usage: instalado.sh LINUX_BUILD WINDOWS_BUILD. Exit status 77 (skipped) without Wine or the installer.
set -euo pipefail
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
setup=$(ls "$windows"/rg7316-setup-*.exe 2>/dev/null | head -n1 || true)
if ! command -v wine >/dev/null || [ -z "$setup" ] || [ ! -x "$linux/program/rg7316-cli" ]; then
  echo "falta wine, el instalador o el programa de Linux: se omite la prueba"
  exit 77
fi

scratch=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
falla() { echo "FALLA: $*" >&2; exit 1; }
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1 || falla "wineboot"

wine "$setup" /S /CurrentUser >/dev/null 2>&1 || falla "el instalador terminó con error"
wineserver -w
cli=$(find "$WINEPREFIX/drive_c" -path '*/rg7316/bin/rg7316-cli.exe' | head -n1)
[ -n "$cli" ] || falla "el instalador no dejó rg7316-cli.exe"
instalacion=$(dirname "$(dirname "$cli")")
for f in bin/rg7316.exe bin/rg7316-inicio.exe bin/Qt6Core.dll bin/platforms/qwindows.dll \
         share/rg7316/QT820547.mdb share/rg7316/rg7316.ini desinstalar.exe; do
  [ -e "$instalacion/$f" ] || falla "la instalación no tiene $f"
done
find "$WINEPREFIX/drive_c" -iname 'Declaraci*R.G. 7316.lnk' | grep -q . || falla "no hay entrada en el menú Inicio"
foto() { (cd "$instalacion" && find . -printf '%p %s %T@\n' | sort); }
foto >"$scratch/antes"

# The same files for both sides: a CSV written here, and a workbook the Linux build exports.
mkdir -p "$scratch/archivos"
printf '%s\r\n' \
  '"Tipo de persona";"Código de carácter";"Tipo de entidad";"Tipo de documento";"Número de documento";"País del pasaporte";"Apellido(s) y nombre(s) o denominación";"Calle";"Número de la calle";"Piso";"Departamento u oficina";"Sector";"Torre";"Manzana";"Código postal";"Código de provincia";"Localidad";"Cantidad de acciones";"Porcentaje de participación";"Valor nominal";"Valuación";"Saldo acreedores"' \
  '"F";0;0;96;20111222;;"PEÑA, JOSÉ";"CORRIENTES";742;;;;;;1043;0;"CABA";10000;0;1000;1500;0' \
  '"F";0;0;96;23456789;;"MUÑOZ, MARÍA";"AV. SANTA FE";1200;3;"B";;;;1425;0;"CABA";5000;0;1000;750;0' \
  >"$scratch/archivos/titulares.csv"

cuit=30-50001091-2
# Runs one side's rg7316-cli: "linux" in a fresh HOME over a portable program folder, "windows"
# under Wine from the installation. Paths are given in the side's own form.
corro() {
  local lado=$1; shift
  if [ "$lado" = linux ]; then
    (cd "$scratch/linux" && env -i HOME="$scratch/linux/casa" PATH=/usr/bin:/bin LANG=C.UTF-8 \
       TMPDIR="$scratch/linux/tmp" QT_QPA_PLATFORM=offscreen "$scratch/linux/program/rg7316-cli" "$@")
  else
    wine "$cli" "$@"
  fi
}
ruta() { if [ "$1" = linux ]; then echo "$2"; else winepath -w "$2"; fi; }

declaro() {
  local lado=$1 salida=$scratch/salida-$1
  mkdir -p "$salida"
  corro "$lado" informante agregar "$cuit" --nombre "Empresa de Prueba S.A." --calle "Av. de Mayo" \
    --localidad "Ciudad Autonoma" >/dev/null || falla "$lado: informante agregar"
  corro "$lado" informantes | grep -q "EMPRESA DE PRUEBA S.A." || falla "$lado: informantes no lista el informante"
  local periodo
  for periodo in 2024 2023; do
    corro "$lado" "$cuit" declarar --periodo "$periodo" --secuencia 00 --tipo 1 --sca N --patrimonio 1500000 \
      >/dev/null || falla "$lado: declarar $periodo"
  done
  corro "$lado" "$cuit" importar --tipo 1 --periodo 2024 "$(ruta "$lado" "$scratch/archivos/titulares.csv")" \
    >/dev/null || falla "$lado: importar el CSV"
  if [ "$lado" = linux ]; then
    corro linux "$cuit" exportar --periodo 2024 --tipo 1 "$scratch/archivos/titulares.xlsx" >/dev/null \
      || falla "linux: exportar la planilla"
  fi
  corro "$lado" "$cuit" importar --tipo 1 --periodo 2023 "$(ruta "$lado" "$scratch/archivos/titulares.xlsx")" \
    >/dev/null || falla "$lado: importar la planilla"
  for periodo in 2024 2023; do
    mkdir -p "$salida/$periodo"
    corro "$lado" "$cuit" generar --periodo "$periodo" --tipo 1 --lugar "Buenos Aires" \
      --firmante "PEREZ JUAN" --caracter PRESIDENTE --dependencia 101 --destino "$(ruta "$lado" "$salida/$periodo")" \
      >/dev/null || falla "$lado: generar $periodo"
  done
}

mkdir -p "$scratch/linux/casa" "$scratch/linux/tmp"
cp -r "$linux/program" "$scratch/linux/program"
declaro linux
declaro windows

# A presentation holds the time it was generated and the verification number made from it (which
# also names the file): those two fields of record 01 are set aside, every other byte must match.
sin_hora() {
  base64 -d --ignore-garbage "$1" | perl -pe 'if (/^017316/) { substr($_, 248, 6) = "HHMMSS"; substr($_, 261, 6) = "NNNNNN"; }'
}
for periodo in 2024 2023; do
  lin=$(ls "$scratch/salida-linux/$periodo"/*F0583.B64 2>/dev/null | head -n1)
  win=$(ls "$scratch/salida-windows/$periodo"/*F0583.B64 2>/dev/null | head -n1)
  [ -n "$lin" ] || falla "linux: generar $periodo no dejó la presentación"
  [ -n "$win" ] || falla "windows: generar $periodo no dejó la presentación"
  [ -f "${win%.B64}.pdf" ] || falla "windows: generar $periodo no dejó el formulario en PDF"
  cmp <(sin_hora "$lin") <(sin_hora "$win") || falla "la presentación de $periodo difiere entre Linux y Windows"
  [ "$(sin_hora "$lin" | wc -c)" -gt 1000 ] || falla "la presentación de $periodo está incompleta"
done

foto >"$scratch/despues"
diff "$scratch/antes" "$scratch/despues" || falla "la instalación cambió"
datos=$(find "$WINEPREFIX/drive_c/users" -ipath '*/AppData/Local/rg7316' -type d | head -n1)
[ -n "$datos" ] || falla "no hay datos en %LOCALAPPDATA%\\rg7316"
for f in vesk.mdb sistema.mdb RG7316.mdb; do [ -f "$datos/$f" ] || falla "no está $f en $datos"; done

# The uninstaller takes the program away and leaves the user's data.
wine "$instalacion/desinstalar.exe" /S /CurrentUser >/dev/null 2>&1 || true
wineserver -w
sleep 2
[ ! -e "$instalacion/bin/rg7316-cli.exe" ] || falla "el desinstalador dejó el programa"
[ -f "$datos/RG7316.mdb" ] || falla "el desinstalador borró los datos del usuario"
echo "instalado en $instalacion; presentaciones iguales en Linux y Windows; datos en $datos"
