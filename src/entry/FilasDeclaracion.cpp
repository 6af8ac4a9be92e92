/*
 * Builds and runs the SQL for the rows of one detail table that belong to one declaration. Every
 * query ends with the same WHERE tail, made from a list of key columns and a matching list of
 * bound key values: the constructor starts both with CUIT and period, and `donde` extends copies
 * of them. Inserts write the key columns first and then the data columns, binding the key values
 * and then the row's values in that order. Edit-numbered inserts read the next Edit and write the
 * row in one transaction. Document lookups can leave out one row by rowid, or every row sharing
 * one Edit.
 */
#include "entry/FilasDeclaracion.h"

#include "db/Database.h"

FilasDeclaracion::FilasDeclaracion(db::Database& base, QString tabla, QStringList columnas, double cuit,
                                   double periodo)
    : base_(base),
      tabla_(std::move(tabla)),
      columnas_(std::move(columnas)),
      columnasClave_{QStringLiteral("CUIT"), QStringLiteral("Periodoinformado")},
      clave_{cuit, periodo} {}

// Works on a copy, so this object keeps its key. After donde("NroFondo", 3) the tail reads "WHERE
// CUIT = ? AND Periodoinformado = ? AND NroFondo = ?" and binds cuit, periodo and 3.
FilasDeclaracion FilasDeclaracion::donde(const QString& columna, const QVariant& valor) const {
    FilasDeclaracion parte(*this);
    parte.columnasClave_ << columna;
    parte.clave_ << valor;
    return parte;
}

// The join puts " = ? AND " between the key columns and the last " = ?" closes the tail. The
// placeholders follow the order of `columnasClave_`, so every caller binds `clave_` first and in
// that order.
QString FilasDeclaracion::deLaDeclaracion() const {
    return QStringLiteral(" FROM ") + tabla_ + QStringLiteral(" WHERE ") + columnasClave_.join(QStringLiteral(" = ? AND ")) +
           QStringLiteral(" = ?");
}

qint64 FilasDeclaracion::cuento() const {
    return base_.scalar(QStringLiteral("SELECT COUNT(*)") + deLaDeclaracion(), clave_).toLongLong();
}

// SELECT 1 with LIMIT 1 stops at the first matching row and gives a null value when there is none.
bool FilasDeclaracion::vacia() const {
    return base_.scalar(QStringLiteral("SELECT 1") + deLaDeclaracion() + QStringLiteral(" LIMIT 1"), clave_).isNull();
}

// MAX over no rows is NULL, which gives 1. A greatest Edit of 4 gives 5.
double FilasDeclaracion::proximoEdit() const {
    const QVariant mayor = base_.scalar(QStringLiteral("SELECT MAX(Edit)") + deLaDeclaracion(), clave_);
    return mayor.isNull() ? 1 : mayor.toDouble() + 1;
}

// Key columns come first, so `clave_ + valores` lines up with them. `valores` must hold one value
// per column of `columnas_`, because the placeholder count comes from the column list.
void FilasDeclaracion::agrego(const QVariantList& valores) {
    const QStringList todas = columnasClave_ + columnas_;
    QStringList marcas;
    for (int i = 0; i < todas.size(); ++i) marcas << QStringLiteral("?");
    base_.run(QStringLiteral("INSERT INTO ") + tabla_ + QStringLiteral(" (") + todas.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
              clave_ + valores);
}

// Edit is added on a copy, so this object's column list stays unchanged. `edit` is appended last
// to match the column added last.
void FilasDeclaracion::agrego(const QVariantList& valores, double edit) {
    FilasDeclaracion conEdit(*this);
    conEdit.columnas_ << QStringLiteral("Edit");
    conEdit.agrego(valores + QVariantList{edit});
}

// The next Edit is read and used inside one transaction.
double FilasDeclaracion::agregoConEdit(const QVariantList& valores) {
    db::Transaction tx(base_);
    const double edit = proximoEdit();
    agrego(valores, edit);
    // If the insert throws, this commit is never reached.
    tx.commit();
    return edit;
}

// Parameters go in the order of the text: the SET values, then the key, then the rowid. A rowid
// from another declaration matches nothing, so changes() stays 0 and the result is false.
bool FilasDeclaracion::modifico(qint64 rowid, const QVariantList& valores) {
    base_.run(QStringLiteral("UPDATE ") + tabla_ + QStringLiteral(" SET ") + columnas_.join(QStringLiteral(" = ?, ")) +
                  QStringLiteral(" = ? WHERE ") + columnasClave_.join(QStringLiteral(" = ? AND ")) +
                  QStringLiteral(" = ? AND rowid = ?"),
              valores + clave_ + QVariantList{rowid});
    return base_.changes() > 0;
}

void FilasDeclaracion::elimino(qint64 rowid) {
    // The key condition keeps a rowid of another declaration from deleting anything.
    base_.run(QStringLiteral("DELETE") + deLaDeclaracion() + QStringLiteral(" AND rowid = ?"), clave_ + QVariantList{rowid});
}

// `columnaExcluida` is written into the SQL text as is, so it must be a column name. Its value is
// the last bound parameter.
QString FilasDeclaracion::consultaDocumento(const QString& columnaExcluida) const {
    return QStringLiteral("SELECT 1") + deLaDeclaracion() +
           QStringLiteral(" AND CodigoDocumento = ? AND NumeroDocumento = ?") +
           (columnaExcluida.isEmpty() ? QString() : QStringLiteral(" AND ") + columnaExcluida + QStringLiteral(" <> ?")) +
           QStringLiteral(" LIMIT 1");
}

bool FilasDeclaracion::existeDocumentoSalvo(int codigoDocumento, double numeroDocumento, const QString& columnaExcluida,
                                            const QVariant& excluido) const {
    // Order: key, then the document code (as a double), then the number, then the excluded value
    // if there is one.
    QVariantList parametros = clave_ + QVariantList{double(codigoDocumento), numeroDocumento};
    if (!excluido.isNull()) parametros << excluido;
    // With no excluded value, the clause is also left out, so the placeholders and the parameters
    // stay equal in number.
    return !base_.scalar(consultaDocumento(excluido.isNull() ? QString() : columnaExcluida), parametros).isNull();
}

bool FilasDeclaracion::existeDocumento(int codigoDocumento, double numeroDocumento,
                                       std::optional<qint64> exceptoFila) const {
    // Leaves out one row by rowid, so a stored row does not count against itself.
    return existeDocumentoSalvo(codigoDocumento, numeroDocumento, QStringLiteral("rowid"),
                                exceptoFila ? QVariant(*exceptoFila) : QVariant());
}

bool FilasDeclaracion::existeDocumentoSalvoEdit(int codigoDocumento, double numeroDocumento,
                                                std::optional<double> exceptoEdit) const {
    // Leaves out every row whose Edit equals `exceptoEdit`.
    return existeDocumentoSalvo(codigoDocumento, numeroDocumento, QStringLiteral("Edit"),
                                exceptoEdit ? QVariant(*exceptoEdit) : QVariant());
}
