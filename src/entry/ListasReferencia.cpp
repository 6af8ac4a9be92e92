#include "entry/ListasReferencia.h"

#include "db/Database.h"

QString ItemLista(double codigo, int ancho, const QString& descripcion) {
    return QString::number(static_cast<qint64>(codigo)).rightJustified(ancho, '0') + '-' + descripcion;
}

std::optional<int> CodigoDeItem(const QString& item, int ancho) {
    bool ok = false;
    const int codigo = item.trimmed().left(ancho).toInt(&ok);
    if (!ok) return std::nullopt;
    return codigo;
}

QStringList LeoLista(db::Database& referencia, const ListaReferencia& lista, std::optional<int> relacion) {
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                      .arg(db::Database::quoted(QLatin1String(lista.columnaCodigo)),
                           db::Database::quoted(QLatin1String(lista.columnaDescripcion)),
                           db::Database::quoted(QLatin1String(lista.tabla)));
    if (relacion) sql += QStringLiteral(" WHERE RelacionPerJur = ?1");
    sql += QStringLiteral(" ORDER BY rowid");
    db::Statement st = referencia.prepare(sql);
    if (relacion) st.bind(1, *relacion);
    QStringList items;
    while (st.next()) items << ItemLista(st.value(0).toDouble(), lista.ancho, st.value(1).toString());
    return items;
}
