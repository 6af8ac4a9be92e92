/*
 * Declares the share-holder entry screen on top of PantallaCarga. It holds the hook overrides, the
 * private handlers that chain person type, character and entity choices to field visibility, and
 * the state those handlers share: the Titulares store, the province table used for postcode checks
 * and the selected person type.
 */
#pragma once

#include "db/Provincias.h"
#include "entry/ReglasTitulares.h"
#include "entry/Titulares.h"
#include "entry/ui/CamposPersona.h"
#include "entry/ui/PantallaCarga.h"

class QRadioButton;
class QComboBox;
class QLabel;
class QLineEdit;

// Entry of the identified share holders of the open declaration.
class FrmCgaManualTitulares : public PantallaCarga {
    Q_OBJECT
public:
    explicit FrmCgaManualTitulares(AppContext& ctx, QWidget* parent = nullptr);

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
    void eligoPersona(TipoPersona tipo);
    void eligoCaracter();
    void eligoEntidad();
    void muestroCantidades(bool acciones, bool porcentaje);
    ValoresTitular leoValores() const;
    void escriboValores(const ValoresTitular& v);

    Titulares titulares_;
    Provincias provincias_;
    // Set by eligoPersona and reset to Ninguna by limpioCampos; leoValores and alModificar read it
    // instead of the radio buttons.
    TipoPersona persona_ = TipoPersona::Ninguna;

    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QLabel* lblCodCara_ = nullptr;
    QComboBox* cmbCodCara_ = nullptr;
    QLabel* lblEntidad_ = nullptr;
    QComboBox* cmbEntidad_ = nullptr;
    QLineEdit* txtApyNom_ = nullptr;
    entry::CamposDomicilio domicilio_;
    entry::CamposDocumento documento_;
    QLabel* lblCantAccio_ = nullptr;
    QLineEdit* txtCantAccio_ = nullptr;
    QLabel* lblPorcPart_ = nullptr;
    QLineEdit* txtPorcPart_ = nullptr;
    QLineEdit* txtValor_ = nullptr;
    QLineEdit* txtPat_ = nullptr;
    QLineEdit* txtAcre_ = nullptr;
};
