/*
 * Declares the global holdings screen. It adds only the five amount fields and the DatosGlobal
 * store to PantallaCarga, and it overrides filaUnica so that the base treats the declaration as
 * having a single row.
 */
#pragma once

#include "entry/DatosGlobal.h"
#include "entry/ui/PantallaCarga.h"

class QLineEdit;

// Entry of the holdings a shareholdings declaration reports globally: one row per declaration.
class FrmDatosGlobal : public PantallaCarga {
    Q_OBJECT
public:
    explicit FrmDatosGlobal(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void limpioCampos() override;
    void muestroFila(const FilaGrilla& fila) override;
    QWidget* primerCampo() override;
    void alModificar() override;
    ResultadoValidacion aceptoFila() override;
    void eliminoFila(const FilaGrilla& fila) override;
    // Returns true unconditionally.
    bool filaUnica() const override { return true; }

private:
    void construyoCampos();
    ValoresDatosGlobal leoValores() const;

    DatosGlobal datos_;

    QLineEdit* txtcantaccio_ = nullptr;
    QLineEdit* txtPorcPart_ = nullptr;
    QLineEdit* txtValorNominal_ = nullptr;
    QLineEdit* txtpat_ = nullptr;
    QLineEdit* txtacre_ = nullptr;
};
