#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "declarations/ReglasCabecera.h"

// The informant's declaration headers as the selection grid shows them: read-only.
class ModeloCabeceras : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { Periodo, Secuencia, FechaGenera, TipoInforme, Columnas };

    explicit ModeloCabeceras(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setFilas(QList<declarations::CabeceraGuardada> filas);
    // The kinds as "numero-nombre": the grid names the kind of each row with its entry.
    void setTipos(const QStringList& tipos);
    const QList<declarations::CabeceraGuardada>& filas() const { return filas_; }
    const declarations::CabeceraGuardada& fila(int numero) const { return filas_.at(numero); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString texto(const declarations::CabeceraGuardada& cabecera, int columna) const;
    QString nombreTipo(const QString& tipo) const;

    QList<declarations::CabeceraGuardada> filas_;
    QStringList tipos_;
};
