#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "host/Contribuyentes.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace host {
class Informantes;
class ModeloInformantes;
}  // namespace host

// The launcher's window ("Informantes"): the informants of the host databases, a filter box that
// narrows them as one types, and "Agregar", "Modificar", "Quitar" and "Abrir". Opening (also a
// double click or Enter) starts the program for the chosen informant as a process of its own,
// through the process seam; the window stays open.
class FrmInformantes : public QWidget {
    Q_OBJECT

public:
    // `programa`: the path of the program the launcher starts.
    FrmInformantes(host::Informantes& informantes, QString programa, QWidget* parent = nullptr);

    void agrego();
    void modifico();
    void quito();
    void abro();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construyo();
    // Reads the list again and shows it, keeping the informant of those digits chosen.
    void refresco(const QString& elegido = QString());
    void aplicoFiltro(const QString& elegido = QString());
    void aplicoEstado();
    std::optional<host::Contribuyente> elegido() const;
    void abroDialogo(const std::optional<host::Contribuyente>& actual);

    host::Informantes& informantes_;
    QString programa_;
    QList<host::Contribuyente> lista_;
    host::ModeloInformantes* modelo_ = nullptr;
    QLineEdit* filtro_ = nullptr;
    QTableView* grilla_ = nullptr;
    QLabel* aviso_ = nullptr;
    QPushButton* modificar_ = nullptr;
    QPushButton* quitar_ = nullptr;
    QPushButton* abrir_ = nullptr;
};
