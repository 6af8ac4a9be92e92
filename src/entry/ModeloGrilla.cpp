/*
 * A read-only Qt table model. When reloaded, it reads only the rowids of the filtered, ordered
 * table. Cell values are then fetched by rowid a page of kPagina rows at a time, and the pages are
 * cached. `fila` reads a whole stored row by rowid for editing. `muestro` turns a value into text:
 * a date, a list name, a whole number, or two decimals with the chosen separator. Database errors
 * during painting give blank cells.
 */
#include "entry/ModeloGrilla.h"

#include <algorithm>
#include <cmath>

#include "db/Database.h"
#include "db/OrdenEspanol.h"
#include "db/Rutinas.h"

namespace {

// When this many pages are cached, the whole cache is dropped, not just one page.
constexpr int kPaginasGuardadas = 64;

QString listaColumnas(const QList<ColumnaGrilla>& columnas) {
    QStringList nombres;
    for (const ColumnaGrilla& c : columnas) nombres << db::Database::quoted(c.columna);
    return nombres.join(QStringLiteral(", "));
}

}  // namespace

// A stored DDMMYYYY number is shown with slashes. Zero or a value that is not a number shows
// blank.
QString FechaParaGrilla(const QVariant& valor) {
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    return ok && numero != 0 ? FechaConBarras(numero) : QString();
}

// ["PatrimonioNeto DESC", "codigoDocumento"] gives the ordering term of PatrimonioNeto followed by
// " DESC", then the term of codigoDocumento, then rowid. The rowid at the end puts rows equal in
// every listed column in one fixed order.
QString OrdenSql(const QStringList& orden) {
    static const QString kDesc = QStringLiteral(" DESC");
    QStringList partes;
    for (const QString& c : orden) {
        const bool desc = c.endsWith(kDesc, Qt::CaseInsensitive);
        partes << db::TerminoOrden(desc ? c.left(c.size() - kDesc.size()) : c) + (desc ? kDesc : QString());
    }
    partes << QStringLiteral("rowid");
    return partes.join(QStringLiteral(", "));
}

ModeloGrilla::ModeloGrilla(db::Database& base, DefinicionGrilla definicion, QChar separadorDecimal, QObject* parent)
    : QAbstractTableModel(parent), base_(base), def_(std::move(definicion)), separadorDecimal_(separadorDecimal) {}

void ModeloGrilla::releo(const QVariantList& valoresFiltro) {
    // Read before the reset: a query that fails leaves the grid as it was, not half reset.
    QStringList condiciones;
    for (int i = 0; i < def_.filtro.size(); ++i)
        condiciones << QStringLiteral("%1 = ?%2").arg(db::Database::quoted(def_.filtro.at(i))).arg(i + 1);
    db::Statement st = base_.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3")
                                         .arg(db::Database::quoted(def_.tabla), condiciones.join(QStringLiteral(" AND ")),
                                              OrdenSql(def_.orden)));
    st.bindAll(valoresFiltro);
    decltype(claves_) claves;
    while (st.next()) claves.push_back(st.value(0).toLongLong());
    beginResetModel();
    claves_ = std::move(claves);
    // The cached pages are dropped because the rowids they were read for have changed.
    paginas_.clear();
    endResetModel();
}

const QVector<QVariantList>& ModeloGrilla::pagina(int numero) const {
    auto it = paginas_.constFind(numero);
    if (it != paginas_.constEnd()) return *it;
    if (paginas_.size() >= kPaginasGuardadas) paginas_.clear();

    // Page n covers the rows from n*kPagina up to the next page or the end, so the last page can
    // be shorter.
    const int desde = numero * kPagina;
    const int hasta = std::min<int>(desde + kPagina, static_cast<int>(claves_.size()));
    QStringList marcas;
    QVariantList claves;
    for (int i = desde; i < hasta; ++i) {
        marcas << QStringLiteral("?%1").arg(i - desde + 1);
        claves << claves_[i];
    }
    QHash<qint64, QVariantList> porClave;
    db::Statement st = base_.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                                         .arg(listaColumnas(def_.columnas), db::Database::quoted(def_.tabla),
                                              marcas.join(QStringLiteral(", "))));
    // IN returns the rows in no set order, so they are gathered by rowid and put back in the
    // grid's order.
    st.bindAll(claves);
    while (st.next()) {
        QVariantList valores;
        for (int c = 0; c < def_.columnas.size(); ++c) valores << st.value(c + 1);
        porClave.insert(st.value(0).toLongLong(), valores);
    }
    QVector<QVariantList> filas;
    // A rowid whose row has gone gives an empty list, which shows as blank cells.
    for (int i = desde; i < hasta; ++i) filas << porClave.value(claves_[i]);
    return *paginas_.insert(numero, filas);
}

FilaGrilla ModeloGrilla::fila(int row) const {
    // Reads every column of the stored row. Rows out of range, or rows that have gone, give an
    // empty FilaGrilla.
    if (row < 0 || row >= rowCount()) return {};
    db::Statement st =
        base_.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?1").arg(db::Database::quoted(def_.tabla)));
    st.bind(1, claves_[row]);
    if (!st.next()) return {};
    QHash<QString, QVariant> valores;
    // Column names are lower-cased, so lookups do not depend on how a name is capitalised.
    for (int c = 0; c < st.columnCount(); ++c) valores.insert(st.columnName(c).toLower(), st.value(c));
    return FilaGrilla(claves_[row], valores);
}

int ModeloGrilla::filaDeClave(qint64 clave) const {
    // A linear search. -1 when the rowid is not listed.
    const auto it = std::find(claves_.begin(), claves_.end(), clave);
    return it == claves_.end() ? -1 : static_cast<int>(it - claves_.begin());
}

int ModeloGrilla::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(claves_.size());
}

int ModeloGrilla::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : def_.columnas.size(); }

void ModeloGrilla::nombro(NombresGrilla nombres) {
    // A reset, so every cell is drawn again with the new names.
    beginResetModel();
    nombres_ = std::move(nombres);
    endResetModel();
}

QString ModeloGrilla::muestro(const QVariant& valor, int columna) const {
    const ColumnaGrilla& definida = def_.columnas.at(columna);
    // Checks in order: a date format, then a list name when the list has an item for the value,
    // then the plain value.
    if (definida.formato == ColumnaGrilla::Formato::Fecha) return FechaParaGrilla(valor);
    if (!definida.lista.isEmpty()) {
        const QString item = nombres_.item(definida.lista, valor);
        if (!item.isEmpty()) return item;
    }
    if (valor.metaType().id() != QMetaType::Double) return valor.toString();
    const double numero = valor.toDouble();
    // A whole double below 1e15 shows without decimals. Otherwise it gets two: 1234.5 gives
    // "1234.50", then "1234,50" with ','.
    if (std::floor(numero) == numero && std::fabs(numero) < 1e15) return QString::number(numero, 'f', 0);
    return QString::number(numero, 'f', 2).replace('.', separadorDecimal_);
}

QVariant ModeloGrilla::data(const QModelIndex& index, int role) const {
    // Checks the row against the loaded rowids before any page is read.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // Painting must not throw; a page that cannot be read shows blank and the commands report why.
    try {
        return valor(index, role);
    } catch (const db::DbError&) {
        return {};
    }
}

QVariant ModeloGrilla::valor(const QModelIndex& index, int role) const {
    // The page is row / kPagina and the place in it is row % kPagina. A missing value comes back
    // invalid and shows blank.
    if (role == Qt::DisplayRole)
        return muestro(pagina(index.row() / kPagina).at(index.row() % kPagina).value(index.column()), index.column());
    if (role == Qt::TextAlignmentRole) {
        const QVariant v = pagina(index.row() / kPagina).at(index.row() % kPagina).value(index.column());
        // Numbers are right-aligned unless their column shows list names.
        const bool numero = (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::LongLong) &&
                            def_.columnas.at(index.column()).lista.isEmpty();
        return QVariant::fromValue(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant ModeloGrilla::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return def_.columnas.value(section).titulo;
    // Row headers count from 1.
    return section + 1;
}
