/*
 * Keeps the mutual funds of one declaration in table Fondo. Each new fund is numbered one above
 * the declaration's highest number. Deleting a fund also removes its holders in FonInvTitulares,
 * which are linked by that number rather than by rowid. Also formats a fund as a list item,
 * defines its grid and checks its name.
 */
#include "entry/Fondos.h"

#include "db/Database.h"
#include "db/Rutinas.h"

namespace {

// The shared condition. CUIT is bound first, then the period.
const QString kDeLaDeclaracion = QStringLiteral(" WHERE CUIT = ? AND PeriodoInformado = ?");

}  // namespace

QString ItemFondo(const Fondo& fondo) {
    // A fund named "Ahorro" with number 7 becomes "Ahorro" padded to 50 characters followed by
    // "0007". A longer name is not cut. The cast drops any fraction of the number.
    return fondo.nombre.leftJustified(50, QLatin1Char(' ')) +
           QString::number(static_cast<qint64>(fondo.numero)).rightJustified(4, QLatin1Char('0'));
}

DefinicionGrilla GrillaFondos() {
    // Empty order, so the grid lists the funds in rowid order alone.
    return {QStringLiteral("Fondo"),
            {ColumnaGrilla{QStringLiteral("Numero"), QStringLiteral("Numero"), 80},
             ColumnaGrilla{QStringLiteral("Nombre"), QStringLiteral("Nombre"), 420}},
            {},
            {QStringLiteral("CUIT"), QStringLiteral("PeriodoInformado")}};
}

Fondos::Fondos(db::Database& base, double cuit, double periodo) : base_(base), cuit_(cuit), periodo_(periodo) {}

QList<Fondo> Fondos::lista() const {
    db::Statement st =
        base_.prepare(QStringLiteral("SELECT Nombre, Numero FROM Fondo") + kDeLaDeclaracion + QStringLiteral(" ORDER BY rowid"));
    st.bindAll({cuit_, periodo_});
    QList<Fondo> fondos;
    while (st.next()) fondos.append(Fondo{st.value(0).toString(), st.value(1).toDouble()});
    return fondos;
}

double Fondos::proximoNumero() const {
    const QVariant mayor = base_.scalar(QStringLiteral("SELECT MAX(Numero) FROM Fondo") + kDeLaDeclaracion, {cuit_, periodo_});
    // A highest number of 6 gives 7. No funds gives NULL, which gives 1.
    return mayor.isNull() ? 1 : mayor.toDouble() + 1;
}

double Fondos::agrego(const QString& nombre) {
    // The number is read and the row written in one transaction. The name is stored in upper case.
    db::Transaction tx(base_);
    const double numero = proximoNumero();
    base_.run(QStringLiteral("INSERT INTO Fondo (CUIT, PeriodoInformado, Nombre, Numero) VALUES (?, ?, ?, ?)"),
              {cuit_, periodo_, nombre.toUpper(), numero});
    tx.commit();
    return numero;
}

void Fondos::elimino(qint64 rowid) {
    db::Transaction tx(base_);
    // The number is read first because holders are found by NroFondo. A rowid outside the
    // declaration returns before anything is deleted.
    const QVariant numero =
        base_.scalar(QStringLiteral("SELECT Numero FROM Fondo") + kDeLaDeclaracion + QStringLiteral(" AND rowid = ?"),
                     {cuit_, periodo_, rowid});
    if (numero.isNull()) return;
    base_.run(QStringLiteral("DELETE FROM FonInvTitulares WHERE CUIT = ? AND Periodoinformado = ? AND NroFondo = ?"),
              {cuit_, periodo_, numero});
    base_.run(QStringLiteral("DELETE FROM Fondo") + kDeLaDeclaracion + QStringLiteral(" AND rowid = ?"),
              {cuit_, periodo_, rowid});
    tx.commit();
}

ResultadoValidacion ReglaNombreFondo(const QString& nombre) {
    // A blank name is refused, with the focus on TxtNombre.
    if (!EnBlanco(nombre)) return std::nullopt;
    return Rechazo{QStringLiteral("Debe ingresar el Nombre del Fondo común de Inversión."), QStringLiteral("ERROR"),
                   QStringLiteral("TxtNombre")};
}
