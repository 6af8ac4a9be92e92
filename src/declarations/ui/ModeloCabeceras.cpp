#include "declarations/ui/ModeloCabeceras.h"

void ModeloCabeceras::setFilas(QList<declarations::CabeceraGuardada> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

int ModeloCabeceras::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(filas_.size()); }

int ModeloCabeceras::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columnas; }

QVariant ModeloCabeceras::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= filas_.size()) return {};
    if (role == Qt::DisplayRole) return texto(filas_.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

QVariant ModeloCabeceras::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case Periodo: return QStringLiteral("Periodo");
    case Secuencia: return QStringLiteral("Secuencia");
    case FechaGenera: return QStringLiteral("Fecha Genera");
    case TipoInforme: return QStringLiteral("Tipo de Informe");
    default: return {};
    }
}

QString ModeloCabeceras::texto(const declarations::CabeceraGuardada& cabecera, int columna) const {
    switch (columna) {
    case Periodo: return QString::number(cabecera.periodo, 'f', 0);
    case Secuencia: return cabecera.secuencia;
    case FechaGenera: return cabecera.fechaGeneracion.value_or(QString());
    case TipoInforme: return cabecera.tipoInforme;
    default: return {};
    }
}
