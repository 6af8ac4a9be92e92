/*
 * Declares the data-entry screen for the authorities of a foundation or civil association, built
 * on PantallaCarga. It overrides the base's hooks for clearing, showing a grid row, adding,
 * modifying, accepting, deleting, button state and event filtering. Private helpers move data
 * between the widgets and the FechasMandato and ValoresFundacion values, and react when focus
 * leaves the code, term and date fields. The Fundaciones store, the importesPendientes_ flag and
 * the optional documentoOriginal_ make up the state these methods share.
 */
#pragma once

#include <optional>

#include "entry/Fundaciones.h"
#include "entry/ui/CamposPersona.h"
#include "entry/ui/PantallaCarga.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class FechaCtl;

// Entry of the authorities of a foundation or civil association and, once per declaration,
// its four annual amounts, which one row (the amounts row) carries.
class FrmCgaManualFundacion : public PantallaCarga {
    Q_OBJECT
public:
    explicit FrmCgaManualFundacion(AppContext& ctx, QWidget* parent = nullptr);

    bool importesPendientes() const { return importesPendientes_; }

protected:
    void limpioCampos() override;
    void muestroFila(const FilaGrilla& fila) override;
    QWidget* primerCampo() override;
    void alAgregar() override;
    void alModificar() override;
    ResultadoValidacion aceptoFila() override;
    void eliminoFila(const FilaGrilla& fila) override;
    void ajustoEstado(EstadoBotones& estado) override;
    QString tituloMarco() const override { return QStringLiteral("Carga de datos"); }
    // Overrides QObject::eventFilter, so it sees events only for the objects this screen is
    // installed on as a filter.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construyoCampos();
    QGroupBox* construyoImportes();
    void cargoListas();
    void habilitoImportes(bool habilitado);
    void eligoCargo();
    void escriboCodigoCargo();
    void alSalirDelCodigoCargo();
    void alSalirDelTermino();
    void alSalirDelInicio();
    void alSalirDelCese();
    // leoFechas reads the mandate dates out of the widgets and escriboFechas writes them back, so
    // the two are inverses over FechasMandato.
    FechasMandato leoFechas() const;
    void escriboFechas(const FechasMandato& f);
    ValoresFundacion leoValores() const;
    void escriboValores(const ValoresFundacion& v);

    Fundaciones fundaciones_;
    // Starts true and is public only through importesPendientes(), so other code can read the flag
    // but only this class can change it.
    bool importesPendientes_ = true;
    // Stays empty until this class stores a document in it.
    std::optional<DocumentoFundacion> documentoOriginal_;

    QGroupBox* frame4_ = nullptr;
    QLineEdit* txtPN_ = nullptr;
    QLineEdit* txtPNActividadExenta_ = nullptr;
    QLineEdit* txtTA_ = nullptr;
    QLineEdit* txtTAActividadExenta_ = nullptr;
    entry::CamposDocumento documento_;
    QLineEdit* txtApyNom_ = nullptr;
    QLineEdit* txtDenominacionCargo_ = nullptr;
    QComboBox* cmbDenominacionCargo_ = nullptr;
    QRadioButton* optPermanente_ = nullptr;
    QRadioButton* optTemporaria_ = nullptr;
    FechaCtl* txtFechaInicio_ = nullptr;
    QLineEdit* txtTermino_ = nullptr;
    FechaCtl* txtFechaCese_ = nullptr;
};
