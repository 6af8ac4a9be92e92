#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "entry/NombresGrilla.h"

namespace db {
class Database;
}

struct ColumnaGrilla {
    enum class Formato { Valor, Fecha };
    QString titulo;
    QString columna;
    int ancho = 0;  // pixels; 0 takes the grid's default
    Formato formato = Formato::Valor;  // Fecha: a stored DDMMYYYY number shown as "DD/MM/AAAA"
    QString lista = {};  // a code shown as the item of this list of NombresGrilla
};

inline ColumnaGrilla ComoFecha(ColumnaGrilla columna) {
    columna.formato = ColumnaGrilla::Formato::Fecha;
    return columna;
}

inline ColumnaGrilla ConNombre(ColumnaGrilla columna, const QString& lista) {
    columna.lista = lista;
    return columna;
}
inline ColumnaGrilla ConNombre(ColumnaGrilla columna, const ListaReferencia& lista) {
    return ConNombre(std::move(columna), NombresGrilla::lista(lista));
}

// A date stored as the number DDMMYYYY as grids show it: "DD/MM/AAAA", empty for 0 or nothing.
QString FechaParaGrilla(const QVariant& valor);

// What a screen's grid lists: rows of `tabla` whose `filtro` columns equal the given values,
// in `orden` (column names, each optionally followed by " DESC").
struct DefinicionGrilla {
    QString tabla;
    QList<ColumnaGrilla> columnas;
    QStringList orden;
    QStringList filtro = {QStringLiteral("CUIT"), QStringLiteral("Periodoinformado")};
};

// The ORDER BY list of `orden`, rows of equal keys in stored order.
QString OrdenSql(const QStringList& orden);

// One stored row, read by column name whatever its case.
class FilaGrilla {
public:
    FilaGrilla() = default;
    FilaGrilla(qint64 rowid, QHash<QString, QVariant> valores) : rowid_(rowid), valores_(std::move(valores)) {}
    bool vacia() const { return valores_.isEmpty(); }
    qint64 rowid() const { return rowid_; }
    QVariant valor(const QString& columna) const { return valores_.value(columna.toLower()); }
    QString texto(const QString& columna) const { return valor(columna).toString(); }
    double numero(const QString& columna) const { return valor(columna).toDouble(); }

private:
    qint64 rowid_ = -1;
    QHash<QString, QVariant> valores_;
};

// A read-only grid model that knows every row's key at once (so a scroll bar is exact) but
// reads the rows themselves page by page as they are shown: a declaration may hold a hundred
// thousand rows.
class ModeloGrilla : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloGrilla(db::Database& base, DefinicionGrilla definicion, QChar separadorDecimal, QObject* parent = nullptr);

    // Reads the row keys again for these filter values.
    void releo(const QVariantList& valoresFiltro);
    FilaGrilla fila(int row) const;
    // The row keys (rowids) in grid order, and where one of them stands (-1: not listed).
    const std::vector<qint64>& claves() const { return claves_; }
    int filaDeClave(qint64 clave) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    const DefinicionGrilla& definicion() const { return def_; }
    // The names the columns with a list show their codes by; without them, the codes alone.
    void nombro(NombresGrilla nombres);

private:
    static constexpr int kPagina = 128;
    const QVector<QVariantList>& pagina(int numero) const;
    QVariant valor(const QModelIndex& index, int role) const;
    QString muestro(const QVariant& valor, int columna) const;

    db::Database& base_;
    DefinicionGrilla def_;
    QChar separadorDecimal_;
    NombresGrilla nombres_;
    std::vector<qint64> claves_;
    mutable QHash<int, QVector<QVariantList>> paginas_;
};
