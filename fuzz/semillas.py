#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/: files as the program
and the office suites write them (copied from the tests' own files, or rebuilt from them), small
hand-made ones, and hostile ones that aim at the limits a reader must keep. Run it from anywhere;
it replaces only the files it writes. Needs nothing beyond Python 3."""
import base64
import io
import pathlib
import zipfile

RAIZ = pathlib.Path(__file__).resolve().parent.parent
CORPUS = RAIZ / "fuzz" / "corpus"
PLANILLAS = RAIZ / "tests" / "import" / "planillas"
PRESENTACIONES = RAIZ / "tests" / "generation" / "esperado"
DISENIO = RAIZ / "resources" / "reference" / "DisenioImportacion.tsv"

NS_TABLA = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
NS_OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
NS_TEXTO = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
NS_HOJA = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
NS_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
MAXIMO = 9223372036854775807


def escribo(objetivo, nombre, datos):
    carpeta = CORPUS / objetivo
    carpeta.mkdir(parents=True, exist_ok=True)
    if isinstance(datos, str):
        datos = datos.encode("utf-8")
    (carpeta / nombre).write_bytes(datos)


def archivo(entradas, guardado=False):
    """A zip of (name, text) entries: deflated as suites write them, or stored, so that a mutation
    of the XML reaches the reader unchanged (the checksum fails only at the entry's end)."""
    salida = io.BytesIO()
    metodo = zipfile.ZIP_STORED if guardado else zipfile.ZIP_DEFLATED
    with zipfile.ZipFile(salida, "w", metodo) as z:
        for nombre, texto in entradas:
            z.writestr(zipfile.ZipInfo(nombre, (2024, 1, 1, 0, 0, 0)), texto, compress_type=metodo)
    return salida.getvalue()


def reempaco(ruta, guardado=True, cambios=None):
    """A suite's archive with its entries stored instead of deflated (and some replaced)."""
    with zipfile.ZipFile(ruta) as z:
        entradas = [(n, z.read(n)) for n in z.namelist() if not n.endswith("/") and not n.startswith("Thumbnails")]
    cambios = cambios or {}
    return archivo([(n, cambios.get(n, t)) for n, t in entradas], guardado)


def columnas(tipo):
    filas = [l.split("\t") for l in DISENIO.read_text(encoding="utf-8").splitlines()[1:] if l.strip()]
    return [(f[2], int(f[3]), int(f[6])) for f in filas if f[0] == tipo]


# ---- workbooks ----

def xlsx(filas_xml, compartidas, estilos=None, extra_hoja="", guardado=True, libro_pr=""):
    libro = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<workbook xmlns="{NS_HOJA}" '
             f'xmlns:r="{NS_REL}">{libro_pr}<sheets><sheet name="Hoja1" sheetId="1" r:id="rId1"/></sheets></workbook>')
    rels = ('<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
            'relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
            'relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.'
            'openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
            '</Relationships>')
    hoja = (f'<?xml version="1.0" encoding="UTF-8"?>\n<worksheet xmlns="{NS_HOJA}"{extra_hoja}><sheetData>'
            f'{filas_xml}</sheetData></worksheet>')
    si = "".join(f"<si><t>{t}</t></si>" for t in compartidas)
    cadenas = f'<sst xmlns="{NS_HOJA}" count="{len(compartidas)}" uniqueCount="{len(compartidas)}">{si}</sst>'
    estilos = estilos or (f'<styleSheet xmlns="{NS_HOJA}"><numFmts count="1"><numFmt numFmtId="164" '
                          'formatCode="DD/MM/YYYY"/></numFmts><cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="10"/>'
                          '<xf numFmtId="164"/></cellXfs></styleSheet>')
    return archivo([("xl/workbook.xml", libro), ("xl/_rels/workbook.xml.rels", rels),
                    ("xl/worksheets/sheet1.xml", hoja), ("xl/sharedStrings.xml", cadenas),
                    ("xl/styles.xml", estilos)], guardado)


def fila_xlsx(numero, celdas):
    return f'<row r="{numero}">' + "".join(celdas) + "</row>"


def xlsx_fundaciones(guardado=True):
    nombres = [c[0] for c in columnas("3")]
    encabezado = fila_xlsx(1, [f'<c r="{chr(65 + i)}1" t="s"><v>{i}</v></c>' for i in range(len(nombres))])
    limpia = fila_xlsx(2, ['<c r="A2"><v>96</v></c>', '<c r="B2"><v>20111221</v></c>',
                           '<c r="D2" t="inlineStr"><is><t>GOMEZ ANA</t></is></c>', '<c r="E2"><v>1</v></c>',
                           '<c r="F2"><v>1</v></c>', '<c r="G2" s="2"><v>44927.5</v></c>', '<c r="H2"><v>24</v></c>',
                           '<c r="I2"><v>0</v></c>'])
    datos = fila_xlsx(3, ['<c r="A3"><v>96</v></c>', '<c r="B3"><v>20111222</v></c>',
                          '<c r="D3" t="inlineStr"><is><r><t>PEREZ</t></r><r><t xml:space="preserve"> JUAN_x000D_</t></r>'
                          '<rPh><t>X</t></rPh></is></c>', '<c r="E3"><v>1</v></c>', '<c r="F3" t="b"><v>1</v></c>',
                          '<c r="G3" s="2"><v>44927</v></c>', '<c r="H3" t="str"><f>12*2</f><v>24</v></c>',
                          '<c r="I3" t="e"><v>#N/A</v></c>'])
    return xlsx(encabezado + limpia + datos, nombres, guardado=guardado, libro_pr='<workbookPr date1904="false"/>')


def ods(filas_xml, guardado=True, extra_raiz=""):
    contenido = (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content xmlns:office="{NS_OFFICE}" '
                 f'xmlns:table="{NS_TABLA}" xmlns:text="{NS_TEXTO}" xmlns:calcext="urn:org:documentfoundation:names:'
                 f'experimental:calc:xmlns:calcext:1.0"{extra_raiz}><office:body><office:spreadsheet>'
                 f'<table:table table:name="Hoja1">{filas_xml}</table:table></office:spreadsheet></office:body>'
                 '</office:document-content>')
    return archivo([("mimetype", "application/vnd.oasis.opendocument.spreadsheet"), ("content.xml", contenido)], guardado)


def celda_ods(texto=None, tipo=None, valor=None, repetida=None, extra=""):
    attrs = ""
    if tipo:
        attrs += f' office:value-type="{tipo}"'
    if valor is not None:
        clave = {"date": "date-value", "boolean": "boolean-value"}.get(tipo, "value")
        attrs += f' office:{clave}="{valor}"'
    if repetida is not None:
        attrs += f' table:number-columns-repeated="{repetida}"'
    cuerpo = f"<text:p>{texto}</text:p>" if texto is not None else ""
    return f"<table:table-cell{attrs}{extra}>{cuerpo}</table:table-cell>"


def fila_ods(celdas, repetida=None):
    attrs = f' table:number-rows-repeated="{repetida}"' if repetida is not None else ""
    return f"<table:table-row{attrs}>" + "".join(celdas) + "</table:table-row>"


def encabezado_ods(tipo):
    return fila_ods([celda_ods(n, "string") for n, _, _ in columnas(tipo)])


def ods_titulares(guardado=True):
    datos = fila_ods([celda_ods("F", "string"), celda_ods("0", "float", 0), celda_ods("0", "float", 0),
                      celda_ods("96", "float", 96), celda_ods("20111222", "float", 20111222), celda_ods(),
                      '<table:table-cell office:value-type="string"><text:p>PEREZ<text:s text:c="2"/>JUAN<text:tab/>'
                      '</text:p><text:p>SEGUNDA<text:line-break/></text:p><office:annotation><text:p>nota</text:p>'
                      '</office:annotation></table:table-cell>',
                      celda_ods("CORRIENTES", "string"), celda_ods("742", "float", 742), celda_ods(repetida=5),
                      celda_ods("1043", "string"), celda_ods("0", "float", 0), celda_ods("CABA", "string"),
                      celda_ods("10", "float", 10), celda_ods("16,96 %", "percentage", "0.1696"),
                      celda_ods("1000", "currency", 1000), celda_ods("VERDADERO", "boolean", "true"),
                      celda_ods("0", "float", 0), celda_ods(repetida=1000)])
    error = fila_ods([celda_ods("J", "string")] + [celda_ods(repetida=20)] +
                     [celda_ods("#N/A", "string", extra=' calcext:value-type="error"')])
    return ods(encabezado_ods("1") + datos + error + fila_ods([celda_ods(repetida=1024)], repetida=1048000), guardado)


def planillas():
    reales = {"fundaciones-en.xlsx": "xlsx", "titulares-ar.xlsx": "xlsx", "titulares-ar.ods": "ods"}
    for nombre, clase in reales.items():
        ruta = PLANILLAS / nombre
        for objetivo in (f"fuzz_{clase}", "fuzz_fuente_planilla"):
            escribo(objetivo, "suite-" + nombre, ruta.read_bytes())
    for nombre in ("titulares-ar.xlsx", "titulares-ar.ods"):
        escribo("fuzz_" + nombre.split(".")[1], "suite-guardado-" + nombre, reempaco(PLANILLAS / nombre))
    for objetivo in ("fuzz_xlsx", "fuzz_fuente_planilla"):
        escribo(objetivo, "minima-fundaciones.xlsx", xlsx_fundaciones())
    for objetivo in ("fuzz_ods", "fuzz_fuente_planilla"):
        escribo(objetivo, "minima-titulares.ods", ods_titulares())

    # Hostile .ods: repetitions at and past what a sheet can hold, with and without content.
    encabezado = encabezado_ods("3")
    hostiles_ods = {
        "columnas-repetidas-maximo": fila_ods([celda_ods("X", "string", repetida=MAXIMO)]),
        "columnas-repetidas-tras-celda": fila_ods([celda_ods("A", "string"), celda_ods("X", "string", repetida=MAXIMO)]),
        "columnas-vacias-repetidas-maximo": fila_ods([celda_ods("A", "string"), celda_ods(repetida=MAXIMO),
                                                      celda_ods("X", "string")]),
        "filas-vacias-repetidas-maximo": fila_ods([celda_ods()], repetida=MAXIMO) * 2 + fila_ods([celda_ods("X", "string")]),
        "filas-repetidas-maximo": fila_ods([celda_ods("X", "string")], repetida=MAXIMO),
        "filas-repetidas-tras-fila": fila_ods([celda_ods("A", "string")]) + fila_ods([celda_ods("X", "string")], repetida=MAXIMO),
        "filas-repetidas-negativas": fila_ods([celda_ods("X", "string", repetida=-MAXIMO - 1)], repetida=-5),
        "filas-repetidas-mil": fila_ods([celda_ods("X", "string", repetida=20)], repetida=1000),
        "blancos-repetidos": fila_ods(['<table:table-cell office:value-type="string"><text:p><text:s text:c="'
                                      f'{MAXIMO}"/></text:p></table:table-cell>']),
        "anidamiento-en-celda": fila_ods(['<table:table-cell office:value-type="string"><text:p>'
                                          + "<text:span>" * 3000 + "X" + "</text:span>" * 3000 + "</text:p></table:table-cell>"]),
    }
    for nombre, filas in hostiles_ods.items():
        datos = ods(encabezado + filas, guardado=False)
        escribo("fuzz_ods", f"hostil-{nombre}.ods", datos)
        escribo("fuzz_fuente_planilla", f"hostil-{nombre}.ods", datos)
    # Every prefixed name is looked up among the declarations in scope, the first declared last.
    espacios = "".join(f' xmlns:p{i}="urn:p{i}"' for i in range(2000))
    escribo("fuzz_ods", "hostil-muchos-espacios.ods",
            ods(encabezado + fila_ods([celda_ods("X", "string")]) + "<p0:c/>" * 700000, guardado=False,
                extra_raiz=espacios))
    escribo("fuzz_ods", "hostil-bomba.ods",
            archivo([("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
                     ("content.xml", "<a>" + " " * (9 << 20) + "</a>")]))

    # Hostile .xlsx: the shared strings, rows and columns past a sheet, depth, namespaces.
    nombres = [c[0] for c in columnas("3")]
    cabecera = fila_xlsx(1, [f'<c t="s"><v>{i}</v></c>' for i in range(len(nombres))])
    hostiles_xlsx = {
        "muchas-compartidas": xlsx(cabecera, nombres + [""] * 1, guardado=False),
        "fila-enorme": xlsx(cabecera + f'<row r="{MAXIMO}"><c><v>1</v></c></row>', nombres, guardado=False),
        "fila-negativa": xlsx(cabecera + '<row r="-1"><c><v>1</v></c></row>', nombres, guardado=False),
        "columna-fuera": xlsx(cabecera + '<row r="2"><c r="XFE2"><v>1</v></c><c r="ZZZZZZZZZZZZZZ2"><v>1</v></c></row>',
                              nombres, guardado=False),
        "compartida-inexistente": xlsx(cabecera + f'<row r="2"><c t="s"><v>{MAXIMO}</v></c><c t="s"><v>-1</v></c>'
                                       '<c t="s"><v>4294967295</v></c></row>', nombres, guardado=False),
        "estilo-enorme": xlsx(cabecera + f'<row r="2"><c s="{MAXIMO}"><v>1E308</v></c><c s="2"><v>-1E308</v></c>'
                              '<c s="2"><v>NaN</v></c><c t="d"><v>2024-13-45T99:99</v></c></row>', nombres, guardado=False),
        "anidamiento": xlsx(cabecera + '<row r="2"><c t="inlineStr"><is>' + "<r>" * 1000000 + "<t>X</t>"
                            + "</r>" * 1000000 + "</is></c></row>", nombres, guardado=False),
        "muchos-espacios": xlsx(cabecera + '<row r="2"><c p0:x="1"><v>1</v></c></row>' + "<p0:c/>" * 700000, nombres,
                                extra_hoja="".join(f' xmlns:p{i}="urn:p{i}"' for i in range(2000)), guardado=False),
        "escapes": xlsx(cabecera + '<row r="2"><c t="inlineStr"><is><t>_x000D__x005F_x0041__xD800_ _x_ _xZZZZ_</t></is>'
                        '</c></row>', nombres, guardado=False),
        "celda-grande": xlsx(cabecera + '<row r="2"><c t="inlineStr"><is><t>' + "A" * 40000 + "</t></is></c></row>",
                             nombres, guardado=False),
    }
    # Many empty shared strings: a count of entries held, not of their text.
    sst = f'<sst xmlns="{NS_HOJA}">' + "".join(f"<si><t>{n}</t></si>" for n in nombres) + "<si/>" * 400000 + "</sst>"
    with zipfile.ZipFile(io.BytesIO(hostiles_xlsx["muchas-compartidas"])) as z:
        entradas = [(n, z.read(n)) for n in z.namelist()]
    hostiles_xlsx["muchas-compartidas"] = archivo([(n, sst if n == "xl/sharedStrings.xml" else t) for n, t in entradas])
    for nombre, datos in hostiles_xlsx.items():
        escribo("fuzz_xlsx", f"hostil-{nombre}.xlsx", datos)
    escribo("fuzz_fuente_planilla", "hostil-muchas-compartidas.xlsx", hostiles_xlsx["muchas-compartidas"])
    escribo("fuzz_fuente_planilla", "hostil-fila-enorme.xlsx", hostiles_xlsx["fila-enorme"])


# ---- the XML tokenizer: four block sizes, then the document ----

def xml():
    prefijos = {"bloques-64k": bytes([0, 0, 0, 0]), "de-a-uno": bytes([1, 1, 1, 1]), "variados": bytes([7, 13, 64, 3])}
    reales = []
    for nombre, entradas in (("titulares-ar.xlsx", ["xl/worksheets/sheet2.xml", "xl/sharedStrings.xml",
                                                    "xl/workbook.xml", "xl/_rels/workbook.xml.rels"]),
                             ("titulares-ar.ods", ["content.xml"])):
        with zipfile.ZipFile(PLANILLAS / nombre) as z:
            reales += [(pathlib.Path(e).name, z.read(e)) for e in entradas]
    for i, (nombre, texto) in enumerate(reales):
        clave = list(prefijos)[i % len(prefijos)]
        escribo("fuzz_lector_xml", f"suite-{nombre}-{clave}.bin", prefijos[clave] + texto)
    casos = {
        "declaracion-latin1": '<?xml version="1.0" encoding="ISO-8859-1"?><a/>',
        "declaracion-utf8": "\ufeff<?xml version='1.0' encoding='utf-8'?><!-- c --><a/>",
        "dtd": '<!DOCTYPE a [<!ENTITY e "&e;&e;">]><a>&e;</a>',
        "entidades": '<a b="&lt;&amp;&#65;&#x10FFFF;">&quot;&apos;&gt;&#xD800;</a>',
        "entidad-desconocida": "<a>&nbsp;</a>",
        "cdata": "<a><![CDATA[<no>&amp;]]]]><![CDATA[>]]></a>",
        "fin-de-linea": '<a b="x\r\ny\tz">\r\nuno\rdos\r\n</a>',
        "prefijo-sin-declarar": "<x:a/>",
        "prefijo-de-atributo": '<a xmlns:x="urn:x" x:b="1" y:c="2"/>',
        "sin-comillas": "<a b=1/>",
        "menor-en-atributo": '<a b="<"/>',
        "segunda-raiz": "<a/><b/>",
        "texto-fuera": "x<a/>",
        "no-anidan": "<a><b></a></b>",
        "truncado": '<a><b c="',
        "control": "<a>\x01</a>",
        "utf8-mal": b"<a>\xc3\x28\xed\xa0\x80\xf4\x90\x80\x80</a>",
        "utf8-cortado-al-final": b"<a>x\xf0\x9f",
        "repeticiones": f'<t:table-row xmlns:t="{NS_TABLA}" t:number-rows-repeated="{MAXIMO}"><t:table-cell '
                        f't:number-columns-repeated="99999999999999999999"/></t:table-row>',
        "anidamiento": "<a>" * 3000 + "</a>" * 3000,
        "muchos-espacios": "<r" + "".join(f' xmlns:p{i}="urn:p{i}"' for i in range(1000)) + ">"
                           + "<p0:c/>" * 1000 + "</r>",
        "muchas-compartidas": f'<sst xmlns="{NS_HOJA}">' + "<si/>" * 3000 + "</sst>",
    }
    for nombre, texto in casos.items():
        datos = texto if isinstance(texto, bytes) else texto.encode("utf-8")
        escribo("fuzz_lector_xml", f"hostil-{nombre}.bin", bytes([5, 1, 0, 2]) + datos)
    # A sequence cut by the block's end inside a tag that ends in the same block.
    escribo("fuzz_lector_xml", "hostil-utf8-cortado-en-atributo.bin", bytes([12, 64, 64, 64]) + b"<r><a b='\xf3'>x</a></r>")
    escribo("fuzz_lector_xml", "fuente-que-falla.bin", bytes([16, 255, 16, 16]) + b"<a>" + b"x" * 64 + b"</a>")


# ---- CSV: the tests' files as suites save them, every separator and encoding ----

def csv():
    for ruta in sorted(PLANILLAS.glob("*.csv")):
        escribo("fuzz_csv", "suite-" + ruta.name, ruta.read_bytes())
    filas = {
        "1": [["F", "0", "0", "96", "20111222", "", "PEREZ JUAN", "CORRIENTES", "742", "", "", "", "", "", "1043", "0",
               "CABA", "10", "16,96 %", "1.000", "$ 1.500,00", "0"],
              ["J", "1", "19", "80", "30-50001091-2", "", 'EMPRESA "LA" SA', "AV.\nRIVADAVIA", "1", "", "", "", "", "",
               "C1406GLA", "1", "CABA", "1.234", "5", "1", "1", "1"]],
        "2": [["1", "96", "20111222", "", "PEREZ JUAN", "CORRIENTES", "742", "", "", "", "", "", "1043", "0", "CABA",
               "1234", "1.234,00"]],
        "3": [["96", "20111222", "", "PEREZ JUAN", "1", "1", "5/1/2021", "24", "0"],
              ["96", "20111223", "", "GOMEZ ANA", "1", "1", "13/1/2021", "24", "2021-12-31"],
              ["96", "20111224", "", "LOPEZ", "1", "1", "1/13/2021", "24", "0"]],
    }

    def celda(texto, separador):
        if any(c in texto for c in (separador, '"', "\n")):
            return '"' + texto.replace('"', '""') + '"'
        return texto

    for tipo, lineas in filas.items():
        nombres = [c[0] for c in columnas(tipo)]
        for separador, clave in ((";", "pyc"), (",", "coma"), ("\t", "tab")):
            texto = "\r\n".join(separador.join(celda(c, separador) for c in fila) for fila in [nombres] + lineas) + "\r\n"
            escribo("fuzz_csv", f"tipo{tipo}-{clave}-utf8.csv", "\ufeff" + texto)
            escribo("fuzz_csv", f"tipo{tipo}-{clave}-1252.csv", texto.encode("cp1252"))
            escribo("fuzz_csv", f"tipo{tipo}-{clave}-utf16.csv", texto.encode("utf-16"))
    nombres = ";".join(c[0] for c in columnas("1"))
    escribo("fuzz_csv", "hostil-comillas-sin-cerrar.csv", nombres + '\n"F;0\n' + "x;" * 200)
    escribo("fuzz_csv", "hostil-linea-sin-fin.csv", nombres + "\n" + "A" * 70000)
    escribo("fuzz_csv", "hostil-nul.csv", nombres.encode() + b"\n\x00;1\n")
    escribo("fuzz_csv", "hostil-solo-marca.csv", b"\xef\xbb\xbf\x1a")
    escribo("fuzz_csv", "hostil-fechas-mezcladas.csv", ";".join(c[0] for c in columnas("3")) + "\n"
            + "96;1;;A;1;1;13/1/2021;24;0\n96;2;;B;1;1;1/13/2021;24;0\n")


# ---- fixed-position lines, cut by the delivered layouts ----

def linea(tipo, valores):
    partes = []
    for orden, (_, desde, largo) in enumerate(columnas(tipo), start=1):
        partes.append(str(valores.get(orden, "")).ljust(largo)[:largo])
    return "".join(partes)


def lineas():
    validas = {
        "1": linea("1", {1: "F", 2: "0", 3: "000", 4: "96", 5: "00020111222", 7: "PEÑA JOSÉ", 8: "CORRIENTES",
                         9: "742", 15: "1043", 16: "00", 17: "CABA", 18: "000000000100", 19: "01696",
                         20: "000000001000", 21: "000000001500", 22: "000000000000"}),
        "2": linea("2", {1: "0001", 2: "96", 3: "00020111222", 5: "PEREZ JUAN", 6: "CALLE", 7: "1", 13: "1043",
                         14: "00", 15: "CABA", 16: "000000001234", 17: "000000001234"}),
        "3": linea("3", {1: "96", 2: "00020111222", 4: "GOMEZ ANA", 5: "01", 6: "1", 7: "01012021", 8: "24",
                         9: "00000000"}),
    }
    for tipo, l in validas.items():
        escribo("fuzz_lineas", f"tipo{tipo}-1252-crlf.txt", (l + "\r\n" + l[:-5] + "\r\n").encode("cp1252"))
        escribo("fuzz_lineas", f"tipo{tipo}-utf8-lf.txt", ("\ufeff" + l + "\n" + l + "\n").encode("utf-8"))
        escribo("fuzz_lineas", f"tipo{tipo}-utf16-cr.txt", (l + "\r" + l + "\r").encode("utf-16"))
    escribo("fuzz_lineas", "tipo1-utf16be.txt", (validas["1"] + "\r\n").encode("utf-16-be").join([b"\xfe\xff", b""]))
    escribo("fuzz_lineas", "hostil-linea-sin-fin.txt", "A" * 70000)
    escribo("fuzz_lineas", "hostil-nul.txt", validas["1"].encode("cp1252") + b"\r\n\x00\r\n")
    escribo("fuzz_lineas", "hostil-utf8-a-medias.txt", (validas["1"] + "\n").encode("utf-8") + b"\xc3\x28" + b"\n")
    escribo("fuzz_lineas", "hostil-fin-de-archivo.txt", b"  \t\r\n\x1a")


# ---- presentations: as the writer makes them, the transfer file and its Base64 ----

def presentaciones():
    for nombre in ("PartSoc.TXT", "Funda.TXT"):
        texto = (PRESENTACIONES / nombre).read_bytes()
        registros = texto.count(b"\n") + (0 if texto.endswith(b"\n") else 1)
        transferencia = b"HEAD10 01 01 %06d\r\n" % registros + texto
        b64 = b"".join(base64.b64encode(transferencia[i:i + 57]) + b"\r\n" for i in range(0, len(transferencia), 57))
        base = nombre[:-4]
        escribo("fuzz_presentacion", nombre, texto)
        escribo("fuzz_presentacion", f"{base}-transferencia.TXT", transferencia)
        escribo("fuzz_presentacion", f"{base}.B64", b64)
    partsoc = (PRESENTACIONES / "PartSoc.TXT").read_bytes()
    escribo("fuzz_presentacion", "hostil-linea-sin-fin.TXT", partsoc.split(b"\r\n")[0] + b"0" * 20000)
    escribo("fuzz_presentacion", "hostil-b64-sin-fin.B64", base64.b64encode(b"01" + b"7" * 15000))
    escribo("fuzz_presentacion", "hostil-b64-roto.B64", b"MDE3MzE2\r\nMDE=\r\n====\r\n")
    escribo("fuzz_presentacion", "hostil-cuenta-enorme.TXT", b"HEAD10 01 01 99999999999999999999\r\n" + partsoc)


if __name__ == "__main__":
    planillas()
    xml()
    csv()
    lineas()
    presentaciones()
