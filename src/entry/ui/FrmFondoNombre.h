#pragma once

#include "entry/Fondos.h"
#include "entry/ui/PantallaCarga.h"

class QLabel;
class QLineEdit;

// The mutual funds of the open declaration: listed, added by name, deleted with their unit
// holders. Funds are never modified.
class FrmFondoNombre : public PantallaCarga {
    Q_OBJECT
public:
    explicit FrmFondoNombre(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void limpioCampos() override;
    void muestroFila(const FilaGrilla& fila) override;
    QWidget* primerCampo() override;
    ResultadoValidacion aceptoFila() override;
    void eliminoFila(const FilaGrilla& fila) override;
    void ajustoEstado(EstadoBotones& estado) override;

private:
    Fondos fondos_;
    QLabel* lblNombre_ = nullptr;
    QLineEdit* txtNombre_ = nullptr;
};
