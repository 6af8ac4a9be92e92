/*
 * Backs the system tables viewer: listing the reference tables, mapping a known table to its query
 * and grid, and reading its rows as text. Printing goes through the work table tmpListado.
 * GraboTmpListado stores each grid row as detail lines keyed by a zero-padded row number,
 * LeoTmpListado reads them back in order, PaginoTabla cuts them into pages, and ImpresoTabla
 * paints or flattens those pages. The export builds its lines straight from DatosTabla and writes
 * them through a save file.
 */
#include "reports/TablasSistema.h"

#include <QDir>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>

#include "db/MensajeFalla.h"
#include "db/Rutinas.h"
#include "db/Schema.h"
#include "db/TextoWindows1252.h"

namespace reports {

namespace {

// This is the width at which LineasDeFila starts a new line. A single piece wider than this still
// goes on one line of its own.
constexpr int kAnchoLinea = 200;
// The left indent of the headings and of every detail line.
const QString kBlancos10 = QString(10, ' ');

// One table the viewer knows. It holds the name matched against the upper-cased request, the order
// column, an optional column selection, the data columns of the three grid columns ("" for a
// hidden one) and the third column's caption.
struct Definicion {
    const char* nombre;  // as listed, upper case
    const char* orden;
    // Empty: every stored column as it is; else stored column, name in the query, adjustment.
    std::vector<std::tuple<const char*, const char*, Ajuste>> seleccion;
    QStringList grilla;
    const char* tituloTercera;
};

// Only these seven names give a view; any other name ListoTablas lists makes VistaDeTabla answer
// nullopt.
const std::vector<Definicion>& definiciones() {
    static const std::vector<Definicion> lista = {
        {"CARACTER", "CodigoCaracter", {}, {QStringLiteral("CodigoCaracter"), QStringLiteral("DenominacionCaracter"), {}}, ""},
        {"DENOMINACIONCARGO", "CodigoCargo", {}, {QStringLiteral("CodigoCargo"), QStringLiteral("DenominacionCargo"), {}}, ""},
        {"DIRECTOR", "Codigo", {}, {QStringLiteral("Codigo"), QStringLiteral("Nombre"), {}}, ""},
        {"PERSONASJURIDICAS", "CodigoPerJur", {},
         {QStringLiteral("CodigoPerJur"), QStringLiteral("DenominacionPerJur"), QStringLiteral("RelacionPerJur")},
         "RelacionPerJur"},
        {"PROV", "Codigo",
         {{"Codigo", "Cdgo", Ajuste::DosDigitos}, {"Nombre", "Deno", Ajuste::Mayusculas}, {"Letra", "Ltra", Ajuste::Mayusculas}},
         {QStringLiteral("Cdgo"), QStringLiteral("Deno"), QStringLiteral("Ltra")}, "Ltra"},
        {"TIPODOC", "Codigo", {{"Codigo", "Cdgo", Ajuste::DosDigitos}, {"Detalle", "Deno", Ajuste::Mayusculas}},
         {QStringLiteral("Cdgo"), QStringLiteral("Deno"), {}}, ""},
        {"TIPOINFORME", "Numero", {}, {QStringLiteral("Numero"), QStringLiteral("Nombre"), {}}, ""},
    };
    return lista;
}

// A null value gives empty text, with no adjustment applied. A double or 64-bit value holding a
// whole number prints without decimals (12.0 gives "12"); any other prints with up to 15
// significant digits (1.5 gives "1.5"). DosDigitos pads on the left only: "7" becomes "07" and
// "123" stays as it is.
QString textoDe(const QVariant& v, Ajuste ajuste) {
    if (v.isNull()) return {};
    QString texto;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) {
        const double d = v.toDouble();
        texto = d == static_cast<double>(static_cast<qint64>(d)) ? QString::number(static_cast<qint64>(d))
                                                                 : QString::number(d, 'g', 15);
    } else {
        texto = v.toString();
    }
    switch (ajuste) {
    case Ajuste::DosDigitos:
        return texto.rightJustified(2, '0');
    case Ajuste::Mayusculas:
        return texto.toUpper();
    case Ajuste::Ninguno:
        break;
    }
    return texto;
}

// Empty captions (hidden columns) are skipped, and so are captions that, upper-cased, start with
// "RENGL" or "N° RE".
bool columnaImpresa(const QString& titulo) {
    const QString t = titulo.trimmed().toUpper();
    return !t.isEmpty() && !t.startsWith(QLatin1String("RENGL")) && !t.startsWith(QStringLiteral("N° RE"));
}

// Every entry is trimmed and upper-cased, and every entry after the first also goes through
// NormalizoTexto. The entries are joined by ';' as they are.
QString lineaExportada(const QStringList& valores) {
    QStringList entradas;
    for (int i = 0; i < valores.size(); ++i) {
        const QString v = valores.at(i).trimmed().toUpper();
        entradas << (i == 0 ? v : NormalizoTexto(v));
    }
    return entradas.join(';');
}

}  // namespace

// Keeps names starting with "TBL" in any case and drops those three characters, so "TblProv" gives
// "Prov". POSICIONES and PERIODO are skipped whatever their case.
QStringList ListoTablas(const db::Database& referencia) {
    QStringList nombres;
    for (const QString& tabla : referencia.tables()) {
        if (!tabla.startsWith(QLatin1String("TBL"), Qt::CaseInsensitive)) continue;
        const QString resto = tabla.mid(3);
        const QString mayus = resto.toUpper();
        if (mayus == QLatin1String("POSICIONES") || mayus == QLatin1String("PERIODO")) continue;
        nombres << resto;
    }
    return nombres;
}

// Besides the view, this fixes the table's spelling: "Tbl" plus the trimmed name is replaced by
// the database's own spelling when one matches it ignoring case.
std::optional<VistaTabla> VistaDeTabla(const db::Database& referencia, const QString& nombre) {
    const QString mayus = nombre.trimmed().toUpper();
    for (const Definicion& d : definiciones()) {
        if (mayus != QLatin1String(d.nombre)) continue;
        VistaTabla v;
        v.tabla = QStringLiteral("Tbl") + nombre.trimmed();
        for (const QString& t : referencia.tables())
            if (t.compare(v.tabla, Qt::CaseInsensitive) == 0) v.tabla = t;
        v.orden = QLatin1String(d.orden);
        // With no selection, each stored column is read and named as stored and left unadjusted.
        // Either branch keeps origen, columnas and ajustes the same length, which LeoTabla relies
        // on.
        if (d.seleccion.empty()) {
            for (const db::ColumnInfo& c : referencia.columns(v.tabla)) {
                v.origen << c.name;
                v.columnas << c.name;
                v.ajustes << Ajuste::Ninguno;
            }
        } else {
            for (const auto& [origen, alias, ajuste] : d.seleccion) {
                v.origen << QLatin1String(origen);
                v.columnas << QLatin1String(alias);
                v.ajustes << ajuste;
            }
        }
        v.grilla = d.grilla;
        v.tituloTercera = QLatin1String(d.tituloTercera);
        return v;
    }
    return std::nullopt;
}

// Answers empty for an empty or unknown column, and for a row shorter than the column's index. The
// row index itself must be valid.
QString DatosTabla::valor(int fila, const QString& columna) const {
    const int i = columnas.indexOf(columna);
    return i < 0 || columna.isEmpty() ? QString() : filas.at(fila).value(i);
}

// Selects the quoted stored columns ordered by the quoted order column. Each value is converted by
// textoDe with the adjustment at the same index, so each row has one entry per column read, in the
// order of vista.columnas.
DatosTabla LeoTabla(db::Database& referencia, const VistaTabla& vista) {
    QStringList campos;
    for (const QString& c : vista.origen) campos << db::Database::quoted(c);
    db::Statement consulta = referencia.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                    .arg(campos.join(QStringLiteral(", ")), db::Database::quoted(vista.tabla),
                                                         db::Database::quoted(vista.orden)));
    DatosTabla datos;
    datos.columnas = vista.columnas;
    while (consulta.next()) {
        QStringList fila;
        for (int i = 0; i < vista.origen.size(); ++i) fila << textoDe(consulta.value(i), vista.ajustes.at(i));
        datos.filas << fila;
    }
    return datos;
}

// The third caption is empty for a hidden third column, and columnaImpresa then leaves it out of
// the printout.
QStringList TitulosGrilla(const VistaTabla& vista) {
    return {QStringLiteral("Código"), QStringLiteral("Descripción"), vista.tituloTercera};
}

// Example: captions {"Código", "Descripción", ""} and values {"01", "Buenos Aires", ""} give the
// single line "CÓDIGO: 01     DESCRIPCIÓN: BUENOS AIRES     ". The trailing five blanks of each
// piece count toward the width.
QStringList LineasDeFila(const QStringList& titulos, const QStringList& valores) {
    QStringList lineas;
    QString texto;
    for (int i = 0; i < titulos.size(); ++i) {
        if (!columnaImpresa(titulos.at(i))) continue;
        const QString pieza = titulos.at(i).trimmed().toUpper() + QStringLiteral(": ") +
                              valores.value(i).trimmed().toUpper() + QString(5, ' ');
        // A line is closed only when it already holds text, so the first piece of a line is never
        // moved on.
        if (!texto.isEmpty() && texto.size() + pieza.size() > kAnchoLinea) {
            lineas << texto;
            texto.clear();
        }
        texto += pieza;
    }
    if (!texto.isEmpty()) lineas << texto;
    return lineas;
}

void GraboTmpListado(db::Database& declaraciones, const VistaTabla& vista, const DatosTabla& datos) {
    const QStringList titulos = TitulosGrilla(vista);
    // Three digits as always; more only when the rows need them, so the text order stays right.
    const int ancho = qMax(3, static_cast<int>(QString::number(datos.filas.size()).size()));
    // The table is dropped, recreated and filled inside one transaction that is committed only
    // after every line is inserted.
    db::Transaction transaccion(declaraciones);
    BorroTabla(declaraciones, QStringLiteral("tmpListado"));
    db::creoTabla(declaraciones, QStringLiteral("tmpListado"));
    db::Statement alta = declaraciones.prepare(QStringLiteral("INSERT INTO tmpListado (Linea, Detalle) VALUES (?1, ?2)"));
    for (int n = 0; n < datos.filas.size(); ++n) {
        QStringList valores;
        for (const QString& columna : vista.grilla) valores << datos.valor(n, columna);
        // Numbering starts at 1. With 1,500 rows the width is 4, so Linea runs "0001" to "1500".
        const QString linea = QString::number(n + 1).rightJustified(ancho, '0');
        // All detail lines of one row share its Linea, and the rowid tiebreak in LeoTmpListado
        // keeps them in the order inserted.
        for (const QString& detalle : LineasDeFila(titulos, valores)) {
            alta.bind(1, linea).bind(2, detalle);
            alta.run();
            // The reset lets the same prepared insert be bound again for the next line.
            alta.reset();
        }
    }
    transaccion.commit();
}

QStringList LeoTmpListado(db::Database& declaraciones) {
    QStringList detalles;
    db::Statement consulta = declaraciones.prepare(QStringLiteral("SELECT Detalle FROM tmpListado ORDER BY Linea, rowid"));
    while (consulta.next()) detalles << consulta.value(0).toString();
    return detalles;
}

// Splits the details into pages of kLineasPorPagina lines, each indented by ten blanks, with the
// page number in the Spanish (Argentina) locale and the date as dd/MM/yyyy. For example, 130 lines
// give pages of 61, 61 and 8. With no lines, the paginas.isEmpty() condition still runs the loop
// once and the break ends it, giving one page of headings only.
QList<PaginaTabla> PaginoTabla(const QStringList& detalles, const QString& tabla, const QDate& hoy) {
    QList<PaginaTabla> paginas;
    for (int inicio = 0; inicio < detalles.size() || paginas.isEmpty(); inicio += kLineasPorPagina) {
        PaginaTabla p;
        p.izquierda1 = kBlancos10 + QStringLiteral("VESK KOL R.G.7316 - ");
        p.derecha1 = QStringLiteral("Página: ") + QLocale(QLocale::Spanish, QLocale::Argentina).toString(paginas.size() + 1);
        p.izquierda2 = kBlancos10 + QStringLiteral("Tablas del Sistema (") + tabla.toUpper() + ')';
        p.derecha2 = hoy.toString(QStringLiteral("dd/MM/yyyy"));
        for (const QString& d : detalles.mid(inicio, kLineasPorPagina)) p.lineas << kBlancos10 + d;
        paginas << p;
        if (detalles.isEmpty()) break;
    }
    return paginas;
}

ImpresoTabla::ImpresoTabla(QString tabla, QList<PaginaTabla> paginas)
    : tabla_(std::move(tabla)), paginas_(std::move(paginas)) {}

QString ImpresoTabla::titulo() const { return QStringLiteral("Tablas del Sistema (") + tabla_.toUpper() + ')'; }

QPageLayout ImpresoTabla::disposicion() const {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                       QPageLayout::Millimeter);
}

bool ImpresoTabla::pinto(QPagedPaintDevice& dispositivo) const {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    const QSizeF hoja = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX()).size();
    const qreal celda = dispositivo.logicalDpiX() / 12.0;  // one character position
    const qreal renglon = dispositivo.logicalDpiX() / 6.0;
    QFont normal(QStringLiteral("DejaVu Sans"));
    normal.setPointSizeF(9);
    QFont negrita = normal;
    negrita.setBold(true);

    // Text at a character position of a line; a line wider than the page is narrowed, never cut.
    auto escribo = [&](int linea, qreal x, const QString& texto) {
        // Leading blanks are not drawn; each moves the text by one cell. That way ten blanks
        // always put the text at cell 10, whatever the font's blank width.
        const int blancos = static_cast<int>(texto.size() - QString(texto).remove(QRegularExpression(QStringLiteral("^ +"))).size());
        const QString visible = texto.mid(blancos);
        const qreal izquierda = x + blancos * celda;
        const qreal ancho = QFontMetricsF(p.font(), &dispositivo).horizontalAdvance(visible);
        const qreal disponible = hoja.width() - izquierda;
        p.save();
        // Adding the ascent puts drawText's baseline inside its line, whose top is at (linea - 1)
        // line heights.
        p.translate(izquierda, (linea - 1) * renglon + QFontMetricsF(p.font(), &dispositivo).ascent());
        // Only the width is scaled down, to the space left on the page; the height stays as it is.
        if (ancho > disponible && ancho > 0) p.scale(disponible / ancho, 1.0);
        p.drawText(QPointF(0, 0), visible);
        p.restore();
    };
    auto alDerecho = [&](int linea, const QString& texto) { escribo(linea, hoja.width() - 15 * celda, texto); };

    for (int i = 0; i < paginas_.size(); ++i) {
        // A new page is started before every page except the first.
        if (i > 0 && !dispositivo.newPage()) return false;
        const PaginaTabla& pagina = paginas_.at(i);
        p.setFont(negrita);
        escribo(2, 0, pagina.izquierda1);
        alDerecho(2, pagina.derecha1);
        escribo(3, 0, pagina.izquierda2);
        alDerecho(3, pagina.derecha2);
        p.setPen(QPen(Qt::black, dispositivo.logicalDpiX() / 100.0));
        p.drawLine(QPointF(0, 3.5 * renglon), QPointF(hoja.width(), 3.5 * renglon));
        p.setFont(normal);
        for (int l = 0; l < pagina.lineas.size(); ++l) escribo(5 + l, 0, pagina.lineas.at(l));
    }
    return p.end();
}

// Each page gives its two headings (left and right joined by one blank) followed by its lines, and
// pages are separated by form feeds.
QString ImpresoTabla::texto() const {
    QStringList paginas;
    for (const PaginaTabla& p : paginas_)
        paginas << (QStringList{p.izquierda1 + ' ' + p.derecha1, p.izquierda2 + ' ' + p.derecha2} + p.lineas).join('\n');
    return paginas.join('\f');
}

// The column names come first, exported the same way as a row.
QStringList LineasExportacion(const DatosTabla& datos) {
    QStringList lineas{lineaExportada(datos.columnas)};
    for (const QStringList& fila : datos.filas) lineas << lineaExportada(fila);
    return lineas;
}

// QSaveFile writes to a temporary file and replaces the target only on commit. After a short
// write, the loop stops and the commit fails, so the target is not replaced with part of the data.
FallaReporte ExportoTabla(const DatosTabla& datos, const QString& carpeta, const QString& nombre) {
    const QString archivo = nombre + QStringLiteral(".txt");
    QSaveFile salida(QDir(carpeta).filePath(archivo));
    errno = 0;  // the cause of a failure is the system's error of this file's calls, when it left one
    if (!salida.open(QIODevice::WriteOnly))
        return {kErrorArchivo, QStringLiteral("No se puede escribir el archivo %1: %2").arg(archivo, db::CausaArchivo(salida, errno))};
    for (const QString& linea : LineasExportacion(datos)) {
        // Each line is encoded in Windows-1252 and ended with CR LF.
        const QByteArray bytes = BytesWindows1252(linea) + "\r\n";
        if (salida.write(bytes) != bytes.size()) break;
    }
    if (!salida.commit())
        return {kErrorArchivo, QStringLiteral("No se puede escribir el archivo %1: %2").arg(archivo, db::CausaArchivo(salida, errno))};
    return {};
}

}  // namespace reports
