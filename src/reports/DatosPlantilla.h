#pragma once

#include <kainjow/mustache.hpp>

#include <QLocale>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

namespace db {
class Database;
}

// What a template's tags are answered with from the tables of its data file (Plantilla.h
// describes the tags). Shared by the assembly of a report and the reading of its rows.
namespace reports {

namespace mu = kainjow::mustache;

enum class Forma { Tal, Numero, Decimal, Fecha, Cuit };

// A template key answered from one column of a table.
struct Clave {
    std::string clave;
    int columna;
    Forma forma;
};

// One table of the data file that the template names.
struct TablaUsada {
    QString nombre;  // as in the data file
    std::string seccion, total, cantidad;  // keys as the template spells them (empty when unused)
    std::vector<Clave> claves;
    std::vector<bool> numerica;  // per column
};

inline std::string utf8(const QString& s) { return s.toStdString(); }

// Numbers are written the Argentine way ("1.234.567,50").
const QLocale& LocaleInforme();

// A stored value in the given form; empty for null.
QString Formateo(const QVariant& v, Forma forma);

// The tables of the data file named by the template's tags, in the database's order.
std::vector<TablaUsada> TablasUsadas(const db::Database& base, const QSet<QString>& nombres);

// A row's (or the totals') values under the keys the template uses.
mu::data ObjetoDe(const TablaUsada& t, const QVariantList& valores);

}  // namespace reports
