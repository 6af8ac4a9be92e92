/*
 * Runs the file-wide document checks as two SQL queries over the kind's final table, both bounded
 * by rowid `frontera`. A GROUP BY over this run's rows finds repeated documents, and a self-join
 * against the rows at or below `frontera` finds documents the declaration already held. The rows
 * of each query pass through reporto, which drops exempt pairs and logs the rest with Linea 0; any
 * logged row clears the acceptance. The small helpers format type and number as each message needs
 * them and build the column lists both queries share.
 */
#include "import/ChequeosArchivo.h"

#include <QStringList>
#include <functional>

#include "db/Database.h"
#include "import/RegistroErrores.h"
#include "import/TipoImportacion.h"
#include "shell/Arranque.h"

namespace {

QString tipoComoTexto(double tipo) { return QString::number(static_cast<qint64>(tipo)); }

// Exempt when the type's digits begin with 8 and the number's with 5: type 80 with number
// 50000000000 is skipped by reporto.
bool exento(double tipo, double numero) {
    return tipoComoTexto(tipo).startsWith('8') && QString::number(static_cast<qint64>(numero)).startsWith('5');
}

// Pads to eleven digits, so 742 becomes "00000000742"; a longer number is kept whole.
QString once(double numero) { return QString::number(static_cast<qint64>(numero)).rightJustified(11, '0'); }

// Type 5 becomes "05".
QString tipo00(double tipo) { return tipoComoTexto(tipo).rightJustified(2, '0'); }

// A type beginning with 8 writes its number through FormatoCuit and any other type pads it to
// eleven digits; type and number are joined by the kind's separator.
QString duplicado(double tipo, double numero, const QString& separador) {
    const QString n = tipoComoTexto(tipo).startsWith('8') ? FormatoCuit(numero) : once(numero);
    return QStringLiteral("TIPO Y N° DE DOCUMENTO: ") + tipo00(tipo) + separador + n + QStringLiteral(" DUPLICADO");
}

// Here only types 80, 86 and 87 take FormatoCuit; another type beginning with 8, such as 89, is
// padded to eleven digits instead.
QString yaIngresado(double tipo, double numero) {
    const bool cuit = tipo == 80 || tipo == 86 || tipo == 87;
    return QStringLiteral("Este TIPO Y N° DE DOCUMENTO ") + tipo00(tipo) + '-' + (cuit ? FormatoCuit(numero) : once(numero)) +
           QStringLiteral(" YA FUE INGRESADO");
}

// Each column is quoted by the database and prefixed by `alias`, then joined by commas; an empty
// alias gives the bare quoted names.
QString lista(const QStringList& columnas, const QString& alias) {
    QStringList partes;
    for (const QString& c : columnas) partes << alias + db::Database::quoted(c);
    return partes.join(QStringLiteral(", "));
}

// The join condition that pairs t and d on every document column.
QString igualdades(const QStringList& columnas) {
    QStringList partes;
    for (const QString& c : columnas) partes << QStringLiteral("t.%1 = d.%1").arg(db::Database::quoted(c));
    return partes.join(QStringLiteral(" AND "));
}

// Runs a query whose last two columns are document type and number; reports every row not exempt.
int reporto(db::Statement& st, int columnas, RegistroErrores& errores, const std::function<QString(double, double)>& texto) {
    int reportados = 0;
    while (st.next()) {
        // Type and number are the last two selected columns, so their indexes follow from the
        // count: with three columns they are 1 and 2.
        const double tipo = st.value(columnas - 2).toDouble();
        const double numero = st.value(columnas - 1).toDouble();
        if (exento(tipo, numero)) continue;
        errores.GraboError(0, texto(tipo, numero), reportados);
    }
    return reportados;
}

}  // namespace

bool ChequeoDocumentos(db::Database& base, const TipoImportacion& tipo, const DeclaracionImportada& declaracion,
                       qint64 frontera, bool reemplaza, bool puedenRepetirse, bool aceptado, RegistroErrores& errores,
                       const std::function<bool()>& sigue) {
    // A missing `sigue` never stops the checks.
    const auto detenido = [&] { return sigue && !sigue(); };
    const QStringList columnas = tipo.columnasDocumento();
    // When no two staged lines share a document, the grouping could find nothing and is skipped.
    if (puedenRepetirse) {
        if (detenido()) return aceptado;
        const QString grupo = lista(columnas, QString());
        // Groups only this run's rows (rowid above `frontera`) by all the document columns, keeps
        // groups of more than one row and lists them in document order.
        db::Statement duplicados = base.prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid > ?1 GROUP BY %1 HAVING COUNT(*) > 1 ORDER BY %1")
                .arg(grupo, db::Database::quoted(tipo.tablaFinal())));
        duplicados.bind(1, frontera);
        const QString separador = tipo.separadorDuplicado();
        if (reporto(duplicados, columnas.size(), errores,
                    [&](double t, double n) { return duplicado(t, n, separador); }) > 0)
            aceptado = false;
    }
    // A file already refused, or one whose declaration's rows are being replaced, needs no
    // comparison with those rows.
    if (!aceptado || reemplaza || detenido()) return aceptado;

    // d walks this run's rows and t the earlier rows of the declaration's CUIT and period;
    // DISTINCT reports a document once, however many earlier rows match it.
    db::Statement existentes = base.prepare(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 d JOIN %2 t ON %3 WHERE d.rowid > ?3 AND t.rowid <= ?3 AND "
                       "t.CUIT = ?1 AND t.Periodoinformado = ?2 ORDER BY %1")
            .arg(lista(columnas, QStringLiteral("d.")), db::Database::quoted(tipo.tablaFinal()), igualdades(columnas)));
    existentes.bind(1, declaracion.cuit).bind(2, declaracion.periodo).bind(3, frontera);
    if (reporto(existentes, columnas.size(), errores, yaIngresado) > 0) aceptado = false;
    return aceptado;
}
