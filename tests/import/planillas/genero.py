#!/usr/bin/env python3
"""Writes the small workbooks of the CSV and workbook import tests as flat ODS files in an English
(United States) and an Argentine locale and has LibreOffice save them as CSV, .xlsx and .ods, the
way users save them. The files are kept beside this script; the tests read those and never need
LibreOffice.
Run: python3 tests/import/planillas/genero.py (needs Debian's libreoffice-calc-nogui)."""
import os
import pathlib
import shutil
import subprocess
import tempfile
from xml.sax.saxutils import escape

AQUI = pathlib.Path(__file__).resolve().parent
LOCALES = {"en": ("en", "US"), "ar": ("es", "AR")}

TITULARES = ["Tipo de persona", "Código de carácter", "Tipo de entidad", "Tipo de documento",
             "Número de documento", "País del pasaporte", "Apellido(s) y nombre(s) o denominación",
             "Calle", "Número de la calle", "Piso", "Departamento u oficina", "Sector", "Torre",
             "Manzana", "Código postal", "Código de provincia", "Localidad", "Cantidad de acciones",
             "Porcentaje de participación", "Valor nominal", "Valuación", "Saldo acreedores"]
FUNDACIONES = ["Tipo de documento", "Número de documento", "País del pasaporte", "Apellido(s) y nombre(s)",
               "Código de denominación del cargo", "Carácter de la autoridad", "Fecha de inicio de la función",
               "Término del mandato en meses", "Fecha de cese de la función"]


# A cell: ("s", text) a string (lines separated by "\n"), ("n", value, style) a number,
# ("d", "AAAA-MM-DD") a date, None an empty cell.
def titular(tipo, documento, nombre, calle, acciones, porcentaje, valuacion, saldo=("n", 0, "entero")):
    persona, caracter, entidad, codigo = ("J", 1, 19, 80) if tipo == "J" else ("F", 0, 0, 96)
    return [("s", persona), ("n", caracter, None), ("n", entidad, None), ("n", codigo, None),
            documento, None, ("s", nombre), ("s", calle), ("n", 742, None), None, None, None, None, None,
            ("n", 1043, None), ("n", 0, None), ("s", "CABA"), acciones, porcentaje, ("n", 1000, "entero"),
            valuacion, saldo]


def autoridad(dni, nombre, inicio):
    return [("n", 96, None), ("n", dni, None), None, ("s", nombre), ("n", 1, None), ("n", 1, None),
            ("d", inicio), ("n", 24, None), ("n", 0, None)]


def estilos(idioma, pais, mes_primero):
    loc = f'number:language="{idioma}" number:country="{pais}"'
    dia, mes = "<number:day/>", "<number:month/>"
    primero, segundo = (mes, dia) if mes_primero else (dia, mes)
    return f"""
  <number:number-style style:name="Nentero" {loc}><number:number number:decimal-places="0" number:min-decimal-places="0" number:min-integer-digits="1" number:grouping="true"/></number:number-style>
  <number:number-style style:name="Ndecimal" {loc}><number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1"/></number:number-style>
  <number:number-style style:name="Nredondo" {loc}><number:number number:decimal-places="0" number:min-decimal-places="0" number:min-integer-digits="1"/></number:number-style>
  <number:currency-style style:name="Nmoneda" {loc}><number:currency-symbol>$</number:currency-symbol><number:text> </number:text><number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1" number:grouping="true"/></number:currency-style>
  <number:date-style style:name="Nfecha" {loc}>{primero}<number:text>/</number:text>{segundo}<number:text>/</number:text><number:year number:style="long"/></number:date-style>
  <style:style style:name="entero" style:family="table-cell" style:data-style-name="Nentero"/>
  <style:style style:name="decimal" style:family="table-cell" style:data-style-name="Ndecimal"/>
  <style:style style:name="redondo" style:family="table-cell" style:data-style-name="Nredondo"/>
  <style:style style:name="moneda" style:family="table-cell" style:data-style-name="Nmoneda"/>
  <style:style style:name="fecha" style:family="table-cell" style:data-style-name="Nfecha"/>"""


def celda(c):
    if c is None:
        return "<table:table-cell/>"
    if c[0] == "s":
        parrafos = "".join(f"<text:p>{escape(l)}</text:p>" for l in c[1].split("\n"))
        return f'<table:table-cell office:value-type="string">{parrafos}</table:table-cell>'
    if c[0] == "d":
        return f'<table:table-cell table:style-name="fecha" office:value-type="date" office:date-value="{c[1]}"/>'
    estilo = f' table:style-name="{c[2]}"' if c[2] else ""
    return f'<table:table-cell{estilo} office:value-type="float" office:value="{c[1]}"/>'


def hoja(encabezado, filas, idioma, pais, mes_primero, notas=False):
    filas_xml = "".join("<table:table-row>" + "".join(celda(c) for c in f) + "</table:table-row>"
                        for f in [[("s", n) for n in encabezado]] + filas)
    # A workbook may hold other sheets before the data: the import looks for the one with the columns.
    previa = ('<table:table table:name="Notas"><table:table-row>' + celda(("s", "Datos de la hoja Titulares")) +
              "</table:table-row></table:table>") if notas else ""
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:styles><style:default-style style:family="table-cell"><style:text-properties fo:language="{idioma}" fo:country="{pais}"/></style:default-style></office:styles>
 <office:automatic-styles>{estilos(idioma, pais, mes_primero)}
 </office:automatic-styles>
 <office:body><office:spreadsheet>{previa}<table:table table:name="Hoja1">{filas_xml}</table:table></office:spreadsheet></office:body>
</office:document>
"""




def cuit_valido(numero):
    base = f"30{numero:08d}"
    pesos = [5, 4, 3, 2, 7, 6, 5, 4, 3, 2]
    resto = 11 - sum(int(d) * p for d, p in zip(base, pesos)) % 11
    digito = 0 if resto == 11 else 9 if resto == 10 else resto
    return f"30-{numero:08d}-{digito}"


def titulares(porcentaje):
    # A natural person has shares or a percentage, not both; the legal person's kind has no percentage.
    # Without a percentage, cents nor a million the file shows no decimal mark at all.
    estilo = "decimal" if porcentaje else "redondo"
    moneda = "moneda" if porcentaje else "entero"
    return [
        titular("F", ("n", 20111222, None), "PEÑA, JOSÉ", "CORRIENTES\nPISO 3", ("n", 10000, "entero"),
                ("n", 0, estilo), ("n", 1500, moneda)),
        titular("F", ("n", 20111223, None), "IBÁÑEZ IÑAKI", "SAN MARTIN", ("n", 0 if porcentaje else 250, "entero"),
                ("n", porcentaje, estilo), ("n", 0, moneda), None),
        titular("J", ("s", cuit_valido(70000001)), "ACME S.A.", "RIVADAVIA",
                ("n", 1234567 if porcentaje else 123456, "entero"),
                ("n", 0, estilo), ("n", 2500000 if porcentaje else 250000, moneda)),
    ]


def fundaciones(fechas):
    return [autoridad(21000000 + i, n, f) for i, (n, f) in enumerate(zip(["MUÑOZ ANA", "GÓMEZ LUIS"], fechas))]


# name: (locale, month first, header, rows, LibreOffice CSV options: separator, quote, charset)
PLANILLAS = {
    "titulares-en-pyc.csv": ("en", True, TITULARES, titulares(12.5), "59,34,76"),
    "titulares-en-pyc-redondos.csv": ("en", True, TITULARES, titulares(0), "59,34,76"),
    "titulares-ar-coma.csv": ("ar", False, TITULARES, titulares(12.5), "44,34,76"),
    "titulares-ar-pyc.csv": ("ar", False, TITULARES, titulares(12.5), "59,34,1"),
    "titulares-ar-texto-unicode.csv": ("ar", False, TITULARES, titulares(12.5), "9,34,65535"),
    "fundaciones-ar-pyc.csv": ("ar", False, FUNDACIONES, fundaciones(["2021-01-05", "2020-03-25"]), "59,34,1"),
    "fundaciones-en-coma.csv": ("en", True, FUNDACIONES, fundaciones(["2021-01-05", "2020-03-25"]), "44,34,76"),
    "fundaciones-en-coma-ambiguas.csv": ("en", True, FUNDACIONES, fundaciones(["2021-01-05", "2020-02-03"]), "44,34,76"),
}


# Workbooks LibreOffice saves from the same sheets: name: (locale, month first, header, rows, filter).
LIBROS = {
    "titulares-ar.xlsx": ("ar", False, TITULARES, titulares(12.5), "xlsx:Calc MS Excel 2007 XML"),
    "titulares-ar.ods": ("ar", False, TITULARES, titulares(12.5), "ods"),
    "fundaciones-en.xlsx": ("en", True, FUNDACIONES, fundaciones(["2021-01-05", "2020-03-25"]), "xlsx:Calc MS Excel 2007 XML"),
}


def convierto(soffice, tmp, nombre, contenido, filtro):
    fods = tmp / (pathlib.Path(nombre).stem + ".fods")
    fods.write_text(contenido, encoding="utf-8")
    subprocess.run([soffice, f"-env:UserInstallation=file://{tmp}/perfil", "--headless", "--convert-to",
                    filtro, "--outdir", str(tmp / "salida"), str(fods)], check=True,
                   env={**os.environ, "LC_ALL": "C.UTF-8"}, stdout=subprocess.DEVNULL)
    shutil.copyfile(tmp / "salida" / (fods.stem + pathlib.Path(nombre).suffix), AQUI / nombre)
    print(nombre)


def main():
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        raise SystemExit("LibreOffice (soffice) is needed: apt-get install libreoffice-calc-nogui")
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        for nombre, (loc, mes_primero, encabezado, filas, opciones) in PLANILLAS.items():
            idioma, pais = LOCALES[loc]
            convierto(soffice, tmp, nombre, hoja(encabezado, filas, idioma, pais, mes_primero),
                      f"csv:Text - txt - csv (StarCalc):{opciones},1")
        for nombre, (loc, mes_primero, encabezado, filas, filtro) in LIBROS.items():
            idioma, pais = LOCALES[loc]
            convierto(soffice, tmp, nombre, hoja(encabezado, filas, idioma, pais, mes_primero, notas=True), filtro)


if __name__ == "__main__":
    main()
