/*
 * Ties the host database functions to the validation rules. Each change opens the host database,
 * starts a transaction, re-reads the list inside it and checks it. It writes only after every
 * check passes; returning a refusal early leaves the transaction uncommitted. The province list is
 * read once at construction and reused for every check, and the declaration database is opened
 * only to count headers.
 */
#include "host/Informantes.h"

#include <QFileInfo>

#include "db/ExcepcionesCuit.h"
#include "db/Rutinas.h"
#include "shell/Arranque.h"
#include "shell/Settings.h"
#include "shell/Ubicaciones.h"

namespace host {

Informantes::Informantes(LugarHost lugar, QString rutaDeclaraciones, ListaProvincias provincias)
    : lugar_(std::move(lugar)), rutaDeclaraciones_(std::move(rutaDeclaraciones)), provincias_(std::move(provincias)) {
    ExcepcionesCuit::configurar(lugar_.sistema(), lugar_.clave);
}

Informantes Informantes::deInstalacion(const Ubicaciones& u) {
    const LugarHost lugar{u.host, Settings(u.recursos).databasePassword()};
    // The host databases are created before anything reads them, so every later AbroVesk call
    // finds them.
    CreoBasesHost(lugar);
    return Informantes(lugar, u.datos + QStringLiteral("RG7316.mdb"),
                       ListaProvincias::leo(u.recursos + QStringLiteral("QT820547.mdb"), lugar.clave));
}

QList<Contribuyente> Informantes::lista() const {
    db::Database vesk = AbroVesk(lugar_);
    return LeoContribuyentes(vesk);
}

ResultadoValidacion Informantes::agrego(const DatosInformante& datos) {
    const DatosInformante d = Normalizo(datos);
    db::Database vesk = AbroVesk(lugar_);
    db::Transaction tx(vesk);
    // The duplicate check reads the list inside the same transaction, so the CUIT is compared
    // against the rows as they stand when writing.
    if (ResultadoValidacion r = ValidoAlta(d, LeoContribuyentes(vesk), provincias_, &VerificoCuit)) return r;
    const qint32 numero = NumeroLibre(vesk);
    // The stored CUIT is rebuilt from its digits: ObtengoCuit extracts them and FormatoCuit writes
    // the dashed form. Eleven bare typed digits are therefore stored with dashes.
    EscriboContribuyente(vesk, FormatoCuit(ObtengoCuit(d.cuit).toDouble()), d.nombre, numero);
    EscriboDomicilio(vesk, numero, d.domicilio);
    tx.commit();
    return std::nullopt;
}

ResultadoValidacion Informantes::modifico(const QString& digitos, const DatosInformante& datos) {
    const DatosInformante d = Normalizo(datos);
    db::Database vesk = AbroVesk(lugar_);
    db::Transaction tx(vesk);
    // Looked up by digits, not by stored text, so a row the host wrote without dashes is still
    // found.
    const std::optional<Contribuyente> informante = ConDigitos(LeoContribuyentes(vesk), digitos);
    if (!informante) return NoEstaEnLaLista(digitos);
    // Only name and address are checked; the CUIT is neither checked again nor changed.
    if (ResultadoValidacion r = ValidoDatos(d, provincias_)) return r;
    CambioContribuyente(vesk, informante->numero, d.nombre, d.domicilio);
    tx.commit();
    return std::nullopt;
}

ResultadoValidacion Informantes::quito(const QString& digitos) {
    db::Database vesk = AbroVesk(lugar_);
    db::Transaction tx(vesk);
    const std::optional<Contribuyente> informante = ConDigitos(LeoContribuyentes(vesk), digitos);
    if (!informante) return NoEstaEnLaLista(digitos);
    BorroContribuyente(vesk, informante->numero);
    tx.commit();
    return std::nullopt;
}

int Informantes::declaraciones(const QString& digitos) const {
    // A missing file or a missing Cabecera table counts as zero declarations instead of raising an
    // error.
    if (!QFileInfo::exists(rutaDeclaraciones_)) return 0;
    db::Database base = db::Database::open(rutaDeclaraciones_, lugar_.clave);
    if (!base.hasTable(QStringLiteral("Cabecera"))) return 0;
    // The CUIT column is compared as a number, so the digits are bound as a double.
    return base.scalar(QStringLiteral("SELECT count(*) FROM Cabecera WHERE CUIT = ?1"), {digitos.toDouble()}).toInt();
}

}  // namespace host
