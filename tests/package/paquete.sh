#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root (read-only) and, with a fresh HOME,
# files a small declaration with the installed rg7316-cli: nothing under the installation may
# change, and everything the program writes must be under that HOME.
# Usage: paquete.sh BUILD_FOLDER. Exit status 77 (skipped) where dpkg-deb is missing.
set -euo pipefail
build=$(cd "$1" && pwd)
for herramienta in dpkg-deb dpkg-shlibdeps cpack; do
  if ! command -v "$herramienta" >/dev/null; then
    echo "$herramienta no está instalado: se omite la prueba del paquete (scripts/install-deps.sh lo instala)"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
falla() { echo "FALLA: $*" >&2; exit 1; }

# The package, made in a folder of its own so that nothing else in the build folder is touched.
(cd "$build" && cpack -G DEB -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; falla "cpack"; }
deb=$(ls "$scratch"/cpack/rg7316_*_amd64.deb)
echo "paquete: $(basename "$deb"), $(stat -c %s "$deb") bytes"

depende=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depende"
for biblioteca in libqt6core6 libqt6widgets6 libsqlcipher libminizip; do
  grep -q "$biblioteca" <<<"$depende" || falla "Depends no nombra $biblioteca"
done

raiz="$scratch/raiz"
dpkg-deb -x "$deb" "$raiz"
for f in usr/bin/rg7316 usr/bin/rg7316-cli usr/bin/rg7316-inicio usr/share/rg7316/QT820547.mdb \
         usr/share/rg7316/rg7316.ini usr/share/rg7316/F583A.Rpt usr/share/rg7316/rg7316version30.html \
         usr/share/applications/ar.rg7316.inicio.desktop usr/share/metainfo/ar.rg7316.inicio.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/rg7316.svg usr/share/icons/hicolor/48x48/apps/rg7316.png \
         usr/share/man/man1/rg7316-cli.1.gz usr/share/doc/rg7316/copyright; do
  [ -e "$raiz/$f" ] || falla "el paquete no tiene $f"
done
for programa in rg7316 rg7316-cli rg7316-inicio; do
  if readelf -S "$raiz/usr/bin/$programa" | grep -q '\.debug_info'; then falla "$programa no está despojado"; fi
done

# The installation is read-only for the run; its state is compared afterwards.
foto() { (cd "$raiz" && find . -printf '%p %s %T@ %m\n' | sort); }
foto >"$scratch/antes"
chmod -R a-w "$raiz"
touch "$scratch/marca"
sleep 1

casa="$scratch/casa"
mkdir -p "$casa/tmp" "$casa/salida"
correr() {
  (cd "$casa" && env -i HOME="$casa" PATH=/usr/bin:/bin LANG=C.UTF-8 TMPDIR="$casa/tmp" \
     "$raiz/usr/bin/rg7316-cli" "$@")
}
cuit=30-50001091-2
correr informante agregar "$cuit" --nombre "Empresa de Prueba S.A." --calle "Av. de Mayo" --localidad "Ciudad Autonoma" \
  || falla "informante agregar"
correr informantes | grep -q "EMPRESA DE PRUEBA S.A." || falla "informantes no lista el informante agregado"
correr "$cuit" declarar --periodo 2024 --secuencia 00 --tipo 1 --sca N --patrimonio 1500000 || falla "declarar"
printf '%s\r\n' \
  '"Tipo de persona";"Código de carácter";"Tipo de entidad";"Tipo de documento";"Número de documento";"País del pasaporte";"Apellido(s) y nombre(s) o denominación";"Calle";"Número de la calle";"Piso";"Departamento u oficina";"Sector";"Torre";"Manzana";"Código postal";"Código de provincia";"Localidad";"Cantidad de acciones";"Porcentaje de participación";"Valor nominal";"Valuación";"Saldo acreedores"' \
  '"F";0;0;96;20111222;;"PEÑA, JOSÉ";"CORRIENTES";742;;;;;;1043;0;"CABA";10000;0;1000;1500;0' \
  >"$casa/titulares.csv"
correr "$cuit" importar --tipo 1 --periodo 2024 titulares.csv || falla "importar"
correr "$cuit" generar --periodo 2024 --tipo 1 --lugar "Buenos Aires" --firmante "PEREZ JUAN" \
  --caracter PRESIDENTE --dependencia 101 --destino "$casa/salida" || falla "generar"

chmod -R u+w "$raiz"
foto >"$scratch/despues"
# chmod changed modes; compare paths, sizes and times only
if ! diff <(cut -d' ' -f1-3 "$scratch/antes") <(cut -d' ' -f1-3 "$scratch/despues"); then
  falla "la instalación cambió"
fi
datos="$casa/.local/share/rg7316"
for f in vesk.mdb sistema.mdb RG7316.mdb; do [ -f "$datos/$f" ] || falla "no está $datos/$f"; done
ls "$casa"/salida/*F0583.B64 "$casa"/salida/*F0583.pdf >/dev/null || falla "generar no dejó la presentación en el destino"
fuera=$(cd "$scratch" && find . -mindepth 1 -newer marca ! -path './casa*' ! -path './raiz*' ! -name despues -print)
[ -z "$fuera" ] || falla "se escribió fuera de HOME: $fuera"
echo "instalado en $(du -sk "$raiz" | cut -f1) KiB; los datos quedaron en $datos"
