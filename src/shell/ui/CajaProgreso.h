#pragma once

#include <QDialog>

#include "shell/Avance.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The window's progress box of a long command: what is being done, how far, and "Cancelar".
// The work runs on the window's thread in short slices; each report paints the box and serves
// the events waiting, so the window paints and the button answers. The box is modal: the
// person cannot start a second command meanwhile.
class CajaProgreso : public QDialog, public shell::Avance {
    Q_OBJECT
public:
    explicit CajaProgreso(const QString& titulo, QWidget* parent = nullptr);

    QPushButton* botonCancelar() const { return cancelar_; }
    QString texto() const;

public slots:
    // Esc and the close box ask to stop, as Cancelar does.
    void reject() override;

protected:
    void muestro(const shell::Informe& informe) override;
    void alPermitir(bool si) override;

private:
    QLabel* texto_ = nullptr;
    QProgressBar* barra_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

// Makes a CajaProgreso for each long command.
class ServicioAvanceQt : public shell::ServicioAvance {
public:
    std::unique_ptr<shell::Avance> empiezo(const QString& titulo) override;
};
