/*
 * Reads the province list from the reference database and looks codes up in it. Each item is a
 * text like "00-CAPITAL FEDERAL" whose leading field, Listas::Provincias.ancho characters wide, is
 * the code. TextoDomicilio uses the names to build one address line.
 */
#include "host/ListaProvincias.h"

#include "db/Database.h"
#include "entry/ListasReferencia.h"

namespace host {

ListaProvincias ListaProvincias::leo(const QString& rutaReferencia, const std::optional<QString>& clave) {
    try {
        db::Database referencia = db::Database::open(rutaReferencia, clave);
        return ListaProvincias(LeoLista(referencia, Listas::Provincias));
    } catch (const db::DbError&) {
        return {};
    }
}

int ListaProvincias::indice(int codigo) const { return IndiceDeCodigo(items_, codigo, Listas::Provincias.ancho); }

std::optional<QString> ListaProvincias::nombre(int codigo) const {
    const int i = indice(codigo);
    if (i < 0) return std::nullopt;
    // Skips the code and the separator after it: with a width of 2, "00-CAPITAL FEDERAL" gives
    // "CAPITAL FEDERAL".
    return items_.at(i).mid(Listas::Provincias.ancho + 1);
}

QString TextoDomicilio(const Domicilio& d, const ListaProvincias& provincias) {
    QStringList partes;
    const QString calle = QStringList{d.calle, d.numero}.join(QLatin1Char(' ')).trimmed();
    if (!calle.isEmpty()) partes << calle;
    QString localidad = d.localidad;
    // With an empty locality, " (1085)" is trimmed, so the postal code alone appears as "(1085)".
    if (!d.codpost.isEmpty()) localidad = QStringLiteral("%1 (%2)").arg(localidad, d.codpost).trimmed();
    if (!localidad.isEmpty()) partes << localidad;
    if (d.provincia) partes << provincias.nombre(*d.provincia).value_or(QString::number(*d.provincia));
    return partes.join(QStringLiteral(", "));
}

}  // namespace host
