/*
 * Reads a database into text for comparisons: VolcadoTablas turns every table into one string, and
 * FilasDeConsulta returns the rows of a single query.
 */
#include "support/VolcadoTablas.h"

#include "db/Database.h"
#include "support/Fixtures.h"

QMap<QString, QString> VolcadoTablas(const QString& ruta) {
    db::Database base = db::Database::open(ruta, password());
    QMap<QString, QString> volcado;
    for (const QString& tabla : base.tables()) {
        // Ordering by rowid gives a fixed row order, so two files with the same data give equal
        // dumps.
        db::Statement st = base.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::Database::quoted(tabla)));
        QString filas;
        while (st.next()) {
            for (int c = 0; c < st.columnCount(); ++c) {
                const QVariant v = st.value(c);
                // The type-name prefix keeps an integer 1 and a text "1" apart. Every value, NULL
                // included, ends with "|", and every row ends with a newline.
                filas += v.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(v.typeName()) + ':' + v.toString();
                filas += QLatin1Char('|');
            }
            filas += QLatin1Char('\n');
        }
        volcado.insert(tabla, filas);
    }
    return volcado;
}

QStringList FilasDeConsulta(db::Database& base, const QString& sql) {
    db::Statement st = base.prepare(sql);
    QStringList filas;
    while (st.next()) {
        QStringList valores;
        // NULL values become empty text here, the same as an empty string.
        for (int c = 0; c < st.columnCount(); ++c) valores << st.value(c).toString();
        filas << valores.join('|');
    }
    return filas;
}
