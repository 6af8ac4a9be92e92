/*
 * Shows saved declaration headers as a read-only table with four columns. setFilas and setTipos
 * each reset the whole model, so views drop their indexes and ask again. data() builds each cell's
 * text through texto(), which prints the period as a whole number, formats the generation date
 * with FechaParaGrilla and looks up the kind's full entry with nombreTipo.
 */
#include "declarations/ui/ModeloCabeceras.h"

#include "entry/ModeloGrilla.h"

// The list is taken by value and moved in, so a caller that passes a temporary makes no copy.
void ModeloCabeceras::setFilas(QList<declarations::CabeceraGuardada> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

void ModeloCabeceras::setTipos(const QStringList& tipos) {
    beginResetModel();
    tipos_ = tipos;
    endResetModel();
}

// A table has no child rows, so a valid parent gets 0.
int ModeloCabeceras::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(filas_.size()); }

int ModeloCabeceras::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columnas; }

QVariant ModeloCabeceras::data(const QModelIndex& index, int role) const {
    // Checks the row bound as well, in case a view holds an index from before a reset.
    if (!index.isValid() || index.row() >= filas_.size()) return {};
    if (role == Qt::DisplayRole) return texto(filas_.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(index.column() == TipoInforme ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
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
    // Prints with no decimals, for example 5.0 as "5".
    case Periodo: return QString::number(cabecera.periodo, 'f', 0);
    case Secuencia: return cabecera.secuencia;
    case FechaGenera: return FechaParaGrilla(cabecera.fechaGeneracion.value_or(QString()));
    case TipoInforme: return nombreTipo(cabecera.tipoInforme);
    default: return {};
    }
}

QString ModeloCabeceras::nombreTipo(const QString& tipo) const {
    // Adds a dash to the code before matching, so a kind of " 3 " finds "3-..." but not "31-...".
    // When nothing matches, the raw code is shown.
    const QString codigo = tipo.trimmed() + QLatin1Char('-');
    for (const QString& entrada : tipos_)
        if (entrada.startsWith(codigo)) return entrada;
    return tipo;
}
