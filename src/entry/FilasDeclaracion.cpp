#include "entry/FilasDeclaracion.h"

#include "db/Database.h"

FilasDeclaracion::FilasDeclaracion(db::Database& base, QString tabla, QStringList columnas, double cuit,
                                   double periodo)
    : base_(base), tabla_(std::move(tabla)), columnas_(std::move(columnas)), cuit_(cuit), periodo_(periodo) {}

QString FilasDeclaracion::deLaDeclaracion() const {
    return QStringLiteral(" FROM ") + tabla_ + QStringLiteral(" WHERE CUIT = ? AND Periodoinformado = ?");
}

qint64 FilasDeclaracion::cuento() const {
    return base_.scalar(QStringLiteral("SELECT COUNT(*)") + deLaDeclaracion(), clave()).toLongLong();
}

double FilasDeclaracion::proximoEdit() const {
    const QVariant mayor = base_.scalar(QStringLiteral("SELECT MAX(Edit)") + deLaDeclaracion(), clave());
    return mayor.isNull() ? 1 : mayor.toDouble() + 1;
}

void FilasDeclaracion::agrego(const QVariantList& valores) {
    QStringList marcas;
    for (int i = 0; i < columnas_.size() + 2; ++i) marcas << QStringLiteral("?");
    base_.run(QStringLiteral("INSERT INTO ") + tabla_ + QStringLiteral(" (CUIT, Periodoinformado, ") +
                  columnas_.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) +
                  QStringLiteral(")"),
              clave() + valores);
}

// The next Edit is read and used inside one transaction.
double FilasDeclaracion::agregoConEdit(const QVariantList& valores) {
    db::Transaction tx(base_);
    const double edit = proximoEdit();
    FilasDeclaracion conEdit(base_, tabla_, columnas_ + QStringList{QStringLiteral("Edit")}, cuit_, periodo_);
    conEdit.agrego(valores + QVariantList{edit});
    tx.commit();
    return edit;
}

bool FilasDeclaracion::modifico(qint64 rowid, const QVariantList& valores) {
    base_.run(QStringLiteral("UPDATE ") + tabla_ + QStringLiteral(" SET ") + columnas_.join(QStringLiteral(" = ?, ")) +
                  QStringLiteral(" = ? WHERE CUIT = ? AND Periodoinformado = ? AND rowid = ?"),
              valores + clave() + QVariantList{rowid});
    return base_.changes() > 0;
}

void FilasDeclaracion::elimino(qint64 rowid) {
    base_.run(QStringLiteral("DELETE") + deLaDeclaracion() + QStringLiteral(" AND rowid = ?"), clave() + QVariantList{rowid});
}

bool FilasDeclaracion::existeDocumento(int codigoDocumento, double numeroDocumento,
                                       std::optional<qint64> exceptoFila) const {
    QString sql = QStringLiteral("SELECT 1") + deLaDeclaracion() +
                  QStringLiteral(" AND CodigoDocumento = ? AND NumeroDocumento = ?");
    QVariantList parametros = clave() + QVariantList{double(codigoDocumento), numeroDocumento};
    if (exceptoFila) {
        sql += QStringLiteral(" AND rowid <> ?");
        parametros << *exceptoFila;
    }
    return !base_.scalar(sql + QStringLiteral(" LIMIT 1"), parametros).isNull();
}
