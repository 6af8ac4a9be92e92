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

    // The rows of the declaration that also hold `valor` in the key column `columna` (one
    // fund's holders); they are written with that value.
    FilasDeclaracion donde(const QString& columna, const QVariant& valor) const;

    db::Database& base() const { return base_; }
    qint64 cuento() const;
    bool vacia() const;
    // One more than the greatest Edit of the declaration, 1 when it has no row.
    double proximoEdit() const;

    // Appends a row with `valores` for the columns, in their order.
    void agrego(const QVariantList& valores);
    // Appends a row with `valores` and the Edit `edit`.
    void agrego(const QVariantList& valores, double edit);
    // Appends a row with the next Edit and returns that Edit.
    double agregoConEdit(const QVariantList& valores);
    // Rewrites the columns of the stored row `rowid`; false when the declaration has no such row.
    bool modifico(qint64 rowid, const QVariantList& valores);
    void elimino(qint64 rowid);

    // Whether a row of the declaration holds this document, leaving out the row `exceptoFila`.
    bool existeDocumento(int codigoDocumento, double numeroDocumento, std::optional<qint64> exceptoFila) const;
    // The same, leaving out the rows whose Edit is `exceptoEdit`.
    bool existeDocumentoSalvoEdit(int codigoDocumento, double numeroDocumento, std::optional<double> exceptoEdit) const;
    // The query behind the document lookups, leaving out the rows whose `columnaExcluida` is
    // bound last (none when empty); for checking that an index serves it.
    QString consultaDocumento(const QString& columnaExcluida) const;

private:
    QString deLaDeclaracion() const;
    bool existeDocumentoSalvo(int codigoDocumento, double numeroDocumento, const QString& columnaExcluida,
                              const QVariant& excluido) const;

    db::Database& base_;
    QString tabla_;
    QStringList columnas_;
    QStringList columnasClave_;
    QVariantList clave_;
};
