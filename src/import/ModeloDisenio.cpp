/*
 * A table model of the design rows read from the database, in which only the columns
 * ColumnaEditable allows can be edited. An edit of Desde takes two steps: comienzoEdicion checks
 * the current value and remembers it in recordado_; setData then asks EditoDesde what to do,
 * stores the range, and only afterwards updates the row and signals. Refusals are shown through
 * shell::Mensaje.
 */
#include "import/ModeloDisenio.h"

#include "import/ReglasDisenio.h"
#include "shell/ComandoProtegido.h"
#include "shell/Seams.h"

namespace {

// A missing value shows as empty text.
QString comoTexto(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }

void muestro(const Rechazo& r) { shell::Mensaje(r.icono, r.titulo, r.mensaje); }

}  // namespace

ModeloDisenio::ModeloDisenio(db::Database& base, QObject* parent) : QAbstractTableModel(parent), base_(base) {}

void ModeloDisenio::recargo() {
    // A reset makes views drop every index they hold into the old rows.
    beginResetModel();
    filas_ = LeoDisenio(base_);
    endResetModel();
}

// A flat table: no item has children.
int ModeloDisenio::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : filas_.size(); }

int ModeloDisenio::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnasDisenio; }

QVariant ModeloDisenio::data(const QModelIndex& index, int role) const {
    // Any other role gets an empty value.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
        return {};
    const FilaDisenio& f = filas_.at(index.row());
    // These columns hold numbers and are aligned right.
    const bool numero = index.column() == ColOrden || index.column() == ColDesde || index.column() == ColHasta ||
                        index.column() == ColLongitud;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    switch (index.column()) {
    case ColOrden: return QString::number(f.orden);
    case ColDescripcion: return f.descripcion;
    case ColDesde: return comoTexto(f.desde);
    case ColHasta: return comoTexto(f.hasta);
    case ColTipoDatos: return f.tipoDatos;
    case ColLongitud: return f.longitud;
    case ColFormato: return f.formato;
    default: return QString();
    }
}

QVariant ModeloDisenio::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by section, so the titles must follow the order of the column numbers.
    static const char* const kTitulos[ColumnasDisenio] = {"Rubro", "Orden", "Descripción ", "Desde",
                                                          "Hasta", "Tipo de Dato", "Longitud", "Formato"};
    // A section outside the columns gets no title.
    return section >= 0 && section < ColumnasDisenio ? QString::fromUtf8(kTitulos[section]) : QVariant();
}

Qt::ItemFlags ModeloDisenio::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && ColumnaEditable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloDisenio::comienzoEdicion(const QModelIndex& index) {
    if (!index.isValid() || !ColumnaEditable(index.column())) return false;
    const QString actual = comoTexto(filas_.at(index.row()).desde);
    // A refused start is shown to the user and the editor does not open.
    if (const auto rechazo = AntesDeEditarDesde(actual)) {
        muestro(*rechazo);
        return false;
    }
    // The value setData compares the new Desde against.
    recordado_ = *filas_.at(index.row()).desde;
    return true;
}

bool ModeloDisenio::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    if (!ColumnaEditable(index.column())) {
        muestro(RechazoColumnaFija());
        return false;
    }
    FilaDisenio& f = filas_[index.row()];
    // A missing Hasta is passed as 0.
    const EdicionDesde r = EditoDesde(value.toString(), recordado_, f.hasta.value_or(0), f.longitudCampo());
    // Nothing to do: no message, nothing stored.
    if (r.accion == EdicionDesde::Accion::Nada) return false;
    // A refusal is still shown before the range is stored.
    if (r.rechazo) muestro(*r.rechazo);
    // Stored first, so that the grid never shows a range the working copy does not hold. A
    // refused value puts Desde back from the unchanged Hasta.
    if (!EjecutoProtegido([&] { GuardoRango(base_, f, r.desde, r.hasta); })) return false;
    f.desde = r.desde;
    f.hasta = r.hasta;
    // The signal covers every column from Desde through Hasta, since both may have changed.
    emit dataChanged(this->index(index.row(), ColDesde), this->index(index.row(), ColHasta));
    // Only an accepted value becomes the new remembered Desde; any other outcome keeps the earlier
    // one for the next try.
    if (r.accion == EdicionDesde::Accion::Acepta) {
        recordado_ = r.desde;
        emit desdeAceptado(index.row());
    }
    return true;
}
