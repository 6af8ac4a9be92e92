#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace db {
class Database;
}

// The rows of one detail table that belong to one declaration (informant CUIT and period),
// written column by column from the lists the screens give: the table and column names come
// from the code, every value is bound.
class FilasDeclaracion {
public:
    FilasDeclaracion(db::Database& base, QString tabla, QStringList columnas, double cuit, double periodo);

    qint64 cuento() const;
    // One more than the greatest Edit of the declaration, 1 when it has no row.
    double proximoEdit() const;

    // Appends a row with `valores` for the columns, in their order.
    void agrego(const QVariantList& valores);
    // Appends a row with the next Edit and returns that Edit.
    double agregoConEdit(const QVariantList& valores);
    // Rewrites the columns of the stored row `rowid`; false when the declaration has no such row.
    bool modifico(qint64 rowid, const QVariantList& valores);
    void elimino(qint64 rowid);

    // Whether a row of the declaration holds this document, leaving out the row `exceptoFila`.
    bool existeDocumento(int codigoDocumento, double numeroDocumento, std::optional<qint64> exceptoFila) const;

private:
    QString deLaDeclaracion() const;
    QVariantList clave() const { return {cuit_, periodo_}; }

    db::Database& base_;
    QString tabla_;
    QStringList columnas_;
    double cuit_;
    double periodo_;
};
