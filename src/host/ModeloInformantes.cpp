/*
 * A table model for the launcher's list. muestro replaces every row at once inside a model reset
 * and builds each address text ahead of time, so data() only looks it up. `domicilios_` stays in
 * step with `filas_`, one text per row, empty when the informant has no address.
 */
#include "host/ModeloInformantes.h"

#include "shell/Arranque.h"

namespace host {

QString CuitMostrado(const Contribuyente& c) {
    const QString digitos = c.digitos();
    // Only a result of exactly eleven digits is re-dashed; any other host text is shown unchanged.
    return digitos.size() == 11 ? FormatoCuit(digitos.toDouble()) : c.cuit;
}

void ModeloInformantes::muestro(const QList<Contribuyente>& filas, const ListaProvincias& provincias) {
    beginResetModel();
    filas_ = filas;
    domicilios_.clear();
    for (const Contribuyente& c : filas_)
        domicilios_ << (c.domicilio ? TextoDomicilio(*c.domicilio, provincias) : QString());
    endResetModel();
}

QVariant ModeloInformantes::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const Contribuyente& c = filas_.at(index.row());
    switch (index.column()) {
    case 0: return CuitMostrado(c);
    case 1: return c.nombre;
    default: return domicilios_.at(index.row());
    }
}

QVariant ModeloInformantes::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titulos[] = {"CUIT", "Nombre", "Domicilio"};
    return QString::fromUtf8(titulos[section]);
}

}  // namespace host
