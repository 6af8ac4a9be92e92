#pragma once

#include <QAbstractTableModel>
#include <QVector>

#include "import/Disenio.h"

namespace db {
class Database;
}

// The layout grid over the working copy tmpImportacion. Only "Desde" can be edited: the
// screen asks comienzoEdicion before an edit opens, and setData applies the edit rules, writes
// the working copy and tells through the message seam why an edit was turned back.
class ModeloDisenio : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDisenio(db::Database& base, QObject* parent = nullptr);

    // Re-reads the working copy.
    void recargo();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Before an edit opens: false (after the warning) when the cell does not hold a number.
    bool comienzoEdicion(const QModelIndex& index);

signals:
    // An edit of "Desde" was accepted on this row: the grid moves down by one.
    void desdeAceptado(int fila);

private:
    db::Database& base_;
    QVector<FilaDisenio> filas_;
    qint64 recordado_ = 0;
};
