#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "host/Contribuyentes.h"
#include "host/ListaProvincias.h"

namespace host {

// The launcher's grid: CUIT as "##-########-#", name and address, one informant a row.
class ModeloInformantes : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ModeloInformantes(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void muestro(const QList<Contribuyente>& filas, const ListaProvincias& provincias);
    const Contribuyente& fila(int i) const { return filas_.at(i); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : filas_.size(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Contribuyente> filas_;
    QStringList domicilios_;
};

// The CUIT as the list shows it: "##-########-#", or the host's text when it holds no CUIT.
QString CuitMostrado(const Contribuyente& c);

}  // namespace host
