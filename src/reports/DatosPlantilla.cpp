/*
 * Answers a template's tags from its data file. TablasUsadas finds each table that a tag names,
 * whether as a section, as name_total or as name_cantidad. For each of these tables it records
 * which columns are numeric and resolves every tag that names one of its columns, possibly with a
 * format suffix. ObjetoDe then turns one row of values into a mustache object, formatting each
 * value through Formateo.
 */
#include "reports/DatosPlantilla.h"

#include <QList>
#include <QPair>

#include "db/Database.h"
#include "db/Rutinas.h"
#include "shell/Arranque.h"

namespace reports {

namespace {

// Only these three variant types count as numbers; a number stored as text is printed as text.
bool esNumero(const QVariant& v) {
    const int tipo = v.typeId();
    return tipo == QMetaType::Double || tipo == QMetaType::LongLong || tipo == QMetaType::Int;
}

// The columns a template key stands for: "Columna" or "Columna_forma".
std::optional<Clave> resuelvo(const QString& nombre, const QList<db::ColumnInfo>& columnas) {
    // Columns are tried in table order, and for each column the exact name is checked before any
    // suffix, so the first column matching either way wins. For example, "Valuacion_dec" resolves
    // to column Valuacion with Forma::Decimal, and the key keeps the template's spelling.
    static const QList<QPair<QString, Forma>> sufijos = {{QStringLiteral("_num"), Forma::Numero},
                                                         {QStringLiteral("_dec"), Forma::Decimal},
                                                         {QStringLiteral("_fecha"), Forma::Fecha},
                                                         {QStringLiteral("_cuit"), Forma::Cuit}};
    for (int i = 0; i < columnas.size(); ++i) {
        if (columnas.at(i).name.compare(nombre, Qt::CaseInsensitive) == 0) return Clave{utf8(nombre), i, Forma::Tal};
        for (const auto& [sufijo, forma] : sufijos)
            if (nombre.endsWith(sufijo, Qt::CaseInsensitive) &&
                columnas.at(i).name.compare(nombre.chopped(sufijo.size()), Qt::CaseInsensitive) == 0)
                return Clave{utf8(nombre), i, forma};
    }
    return std::nullopt;
}

}  // namespace

const QLocale& LocaleInforme() {
    static const QLocale locale(QLocale::Spanish, QLocale::Argentina);
    return locale;
}

// Non-numbers print as their text whatever the form; a number in form Tal prints with up to 15
// significant digits. In form Numero, 1500 gives "1.500" and 1234567.5 gives "1.234.567,50". Fecha
// and Cuit print only positive values, so zero gives empty.
QString Formateo(const QVariant& v, Forma forma) {
    if (v.isNull()) return {};
    if (!esNumero(v) || forma == Forma::Tal) {
        if (esNumero(v)) return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    }
    const double d = v.toDouble();
    const bool entero = d == static_cast<double>(static_cast<qint64>(d));
    switch (forma) {
    case Forma::Numero:
        return LocaleInforme().toString(d, 'f', entero ? 0 : 2);
    case Forma::Decimal:
        return LocaleInforme().toString(d, 'f', 2);
    case Forma::Fecha:
        return d > 0 ? FechaConBarras(d) : QString();
    case Forma::Cuit:
        return d > 0 ? FormatoCuit(d) : QString();
    case Forma::Tal:
        break;
    }
    return {};
}

// Tables and tags are matched case-insensitively. A column counts as numeric when its declared
// type contains DOUBLE, FLOAT, INT or REAL, so INTEGER and BIGINT qualify. Tables that no tag
// names are skipped before their columns are read.
std::vector<TablaUsada> TablasUsadas(const db::Database& base, const QSet<QString>& nombres) {
    std::vector<TablaUsada> usadas;
    for (const QString& tabla : base.tables()) {
        TablaUsada t;
        t.nombre = tabla;
        for (const QString& n : nombres) {
            if (n.compare(tabla, Qt::CaseInsensitive) == 0) t.seccion = utf8(n);
            if (n.compare(tabla + QStringLiteral("_total"), Qt::CaseInsensitive) == 0) t.total = utf8(n);
            if (n.compare(tabla + QStringLiteral("_cantidad"), Qt::CaseInsensitive) == 0) t.cantidad = utf8(n);
        }
        if (t.seccion.empty() && t.total.empty() && t.cantidad.empty()) continue;
        const QList<db::ColumnInfo> columnas = base.columns(tabla);
        for (const db::ColumnInfo& c : columnas) {
            const QString tipo = c.type.toUpper();
            t.numerica.push_back(tipo.contains(QLatin1String("DOUBLE")) || tipo.contains(QLatin1String("FLOAT")) ||
                                 tipo.contains(QLatin1String("INT")) || tipo.contains(QLatin1String("REAL")));
        }
        for (const QString& n : nombres)
            if (const auto clave = resuelvo(n, columnas)) t.claves.push_back(*clave);
        usadas.push_back(std::move(t));
    }
    return usadas;
}

// `valores` is indexed by column position, so it must reach every column a key points to.
mu::data ObjetoDe(const TablaUsada& t, const QVariantList& valores) {
    mu::data objeto{mu::data::type::object};
    for (const Clave& c : t.claves) objeto.set(c.clave, utf8(Formateo(valores.at(c.columna), c.forma)));
    return objeto;
}

}  // namespace reports
