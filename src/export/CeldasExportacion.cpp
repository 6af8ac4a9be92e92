/*
 * Maps each import kind to the stored table and columns it exports, and turns one stored value
 * into a spreadsheet cell. TablaDeTipo picks a kind's column list, ListaColumnas joins its quoted
 * names for a SELECT, and CeldaDe converts each selected value by its column's class: codes to
 * zero-filled text, amounts and percentages to numbers, DDMMAAAA dates to calendar days. The
 * column order of each table is the layout's field order, so index k of a query row is field k.
 */
#include "export/CeldasExportacion.h"

#include <cmath>

#include "db/Database.h"
#include "db/Statement.h"
#include "import/Disenio.h"

namespace exportacion {

namespace {

using C = ClaseColumna;

// The inverse of each kind's staging: field k of the layout is the column at k.
const TablaExportada kTitulares{
    QStringLiteral("Titulares"),
    {{"TipoPersona", C::Texto},      {"Caracter", C::Codigo},     {"Entidad", C::Codigo},
     {"CodigoDocumento", C::Codigo}, {"NumeroDocumento", C::Codigo}, {"Pais", C::Texto},
     {"ApellidoyNombre", C::Texto},  {"Calle", C::Texto},         {"Numero", C::Texto},
     {"Piso", C::Texto},             {"Depto", C::Texto},         {"Sector", C::Texto},
     {"Torre", C::Texto},            {"Manzana", C::Texto},       {"CodPost", C::Texto},
     {"Provincia", C::Codigo},       {"Localidad", C::Texto},     {"CantidadAcciones", C::Cantidad},
     {"PorcentajeParticipacion", C::Porcentaje}, {"ValorNominal", C::Cantidad}, {"Valuacion", C::Cantidad},
     {"SaldoAcreedores", C::Cantidad}}};

// The order must match this kind's layout fields; reordering here shifts every exported field.
const TablaExportada kCuotapartistas{
    QStringLiteral("FonInvTitulares"),
    {{"NroFondo", C::Codigo},   {"CodigoDocumento", C::Codigo}, {"NumeroDocumento", C::Codigo},
     {"Pais", C::Texto},        {"ApellidoyNombre", C::Texto},  {"Calle", C::Texto},
     {"Numero", C::Texto},      {"Piso", C::Texto},             {"Depto", C::Texto},
     {"Sector", C::Texto},      {"Torre", C::Texto},            {"Manzana", C::Texto},
     {"CodPost", C::Texto},     {"Provincia", C::Codigo},       {"Localidad", C::Texto},
     {"CuotaParte", C::Cantidad}, {"ValorNominal", C::Cantidad}}};

const TablaExportada kFundaciones{
    QStringLiteral("Fundaciones"),
    {{"CodigoDocumento", C::Codigo},   {"NumeroDocumento", C::Codigo},   {"Pais", C::Texto},
     {"ApellidoyNombre", C::Texto},    {"DenominacionCargo", C::Codigo}, {"CaracterAutoridad", C::Codigo},
     {"FechaInicio", C::Fecha},        {"TerminoMandato", C::Cantidad},  {"FechaCese", C::Fecha}}};

// Whole numbers below 10^15 in size, well inside the range where a double holds every integer and
// converts to qint64 exactly.
bool entero(double valor) { return std::floor(valor) == valor && std::fabs(valor) < 1e15; }

// A number's digits, zero-filled to the field's width when it is a whole number.
QString digitos(double valor, int ancho) {
    // Fractions keep up to 15 significant digits and no padding. Example: digitos(42, 5) gives
    // 00042, while -42 stays -42, unpadded.
    if (!entero(valor)) return QString::number(valor, 'g', 15);
    const QString d = QString::number(static_cast<qint64>(valor));
    return valor < 0 ? d : d.rightJustified(ancho, QLatin1Char('0'));
}

Celda texto(QString t) {
    Celda c;
    // An empty text gives an empty cell, as a null does.
    if (!t.isEmpty()) {
        c.clase = Celda::Clase::Texto;
        c.texto = std::move(t);
    }
    return c;
}

Celda numero(double valor, Celda::Clase clase) {
    Celda c;
    c.clase = clase;
    c.numero = valor;
    return c;
}

// DDMMAAAA as stored: a calendar day, else its digits.
Celda fecha(double valor, int ancho) {
    if (entero(valor) && valor > 0) {
        const auto n = static_cast<qint64>(valor);
        // Example: 25122023 gives year 25122023 % 10000 = 2023, month 2512 % 100 = 12 and day 25,
        // so 25 December 2023.
        const QDate d(static_cast<int>(n % 10000), static_cast<int>(n / 10000 % 100), static_cast<int>(n / 1000000));
        if (d.isValid() && n / 1000000 <= 31) {
            Celda c;
            c.clase = Celda::Clase::Fecha;
            c.fecha = d;
            return c;
        }
    }
    // Zero, negatives, fractions and impossible days fall back to their digits, as text.
    return texto(digitos(valor, ancho));
}

}  // namespace

// Any other kind has no export table and gets nullptr.
const TablaExportada* TablaDeTipo(const QString& tipo) {
    if (tipo == TiposImportacion::Titulares) return &kTitulares;
    if (tipo == TiposImportacion::Cuotapartistas) return &kCuotapartistas;
    if (tipo == TiposImportacion::Fundaciones) return &kFundaciones;
    return nullptr;
}

Celda CeldaDe(const ColumnaExportada& columna, int ancho, const db::Statement& fila, int indice) {
    const db::Statement::Type tipo = fila.type(indice);
    // A null gives an empty cell whatever the column's class.
    if (tipo == db::Statement::Type::Null) return {};
    // A number column holding a text (written by an older program) goes as it is.
    if (columna.clase == ClaseColumna::Texto || tipo == db::Statement::Type::Text) return texto(fila.text(indice));
    const double valor = fila.doubleValue(indice);
    switch (columna.clase) {
    case ClaseColumna::Codigo:
        return texto(digitos(valor, ancho));
    case ClaseColumna::Cantidad:
        return numero(valor, Celda::Clase::Numero);
    case ClaseColumna::Porcentaje:
        // From the field's two decimals, so the sheet holds the fraction as written, without a rounding error.
        return numero(std::round(valor * 100) / 10000, Celda::Clase::Porcentaje);
    case ClaseColumna::Fecha:
        return fecha(valor, ancho);
    case ClaseColumna::Texto:
        break;
    }
    return {};
}

QString ListaColumnas(const TablaExportada& tabla) {
    QStringList nombres;
    // Each name is quoted as an identifier and the names are joined in field order, so result
    // index k matches field k.
    for (const ColumnaExportada& c : tabla.columnas) nombres << db::Database::quoted(QLatin1String(c.columna));
    return nombres.join(QStringLiteral(", "));
}

}  // namespace exportacion
