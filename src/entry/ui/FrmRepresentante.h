/*
 * The representatives screen is a PantallaCarga whose overrides supply the fields, row display,
 * checks, saving and deletion that the shared browse, add, modify and delete cycle calls; it emits
 * sinRepresentantes when a deletion leaves the declaration with none.
 */
#pragma once

#include "db/Provincias.h"
#include "entry/ReglasRepresentante.h"
#include "entry/Representantes.h"
#include "entry/ui/CamposPersona.h"
#include "entry/ui/PantallaCarga.h"

class QComboBox;
class QLineEdit;
class FechaCtl;

// Entry of the representatives and directors of the open declaration.
class FrmRepresentante : public PantallaCarga {
    Q_OBJECT
public:
    explicit FrmRepresentante(AppContext& ctx, QWidget* parent = nullptr);

signals:
    // A deletion left the declaration without representatives.
    void sinRepresentantes();

protected:
    void limpioCampos() override;
    void muestroFila(const FilaGrilla& fila) override;
    QWidget* primerCampo() override;
    void alModificar() override;
    ResultadoValidacion aceptoFila() override;
    void eliminoFila(const FilaGrilla& fila) override;

private:
    void construyoCampos();
    void cargoListas();
    ValoresRepresentante leoValores() const;
    void escriboValores(const ValoresRepresentante& v);

    // Held by value, so these live exactly as long as the screen.
    Representantes representantes_;
    Provincias provincias_;

    QLineEdit* txtApynom_ = nullptr;
    entry::CamposDomicilio domicilio_;
    entry::CamposDocumento documento_;
    QComboBox* cmbCodCara_ = nullptr;
    FechaCtl* txtfecha_ = nullptr;
};
