#pragma once

#include <optional>

#include "db/Provincias.h"
#include "entry/Cuotapartistas.h"
#include "entry/ui/CamposPersona.h"
#include "entry/ui/PantallaCarga.h"

class QComboBox;
class QLineEdit;

// Entry of the unit holders of one mutual fund of the open declaration. Until a fund is chosen
// only the fund list and "Salir" can be used.
class FrmCgaManualFondo : public PantallaCarga {
    Q_OBJECT
public:
    explicit FrmCgaManualFondo(AppContext& ctx, QWidget* parent = nullptr);

    // The chosen fund's number, if any.
    std::optional<double> fondo() const { return fondo_; }

protected:
    void limpioCampos() override;
    void muestroFila(const FilaGrilla& fila) override;
    QWidget* primerCampo() override;
    void alModificar() override;
    ResultadoValidacion aceptoFila() override;
    void eliminoFila(const FilaGrilla& fila) override;
    void ajustoEstado(EstadoBotones& estado) override;
    QWidget* focoEnConsulta() override;
    QVariantList valoresFiltro() const override;

private:
    void construyoCampos();
    void cargoListas();
    void eligoFondo(int indice);
    ValoresCuotapartista leoValores() const;
    void escriboValores(const ValoresCuotapartista& v);

    Cuotapartistas cuotapartistas_;
    Provincias provincias_;
    std::optional<double> fondo_;

    QComboBox* cmbFondo_ = nullptr;
    entry::CamposDocumento documento_;
    QLineEdit* txtApyNom_ = nullptr;
    entry::CamposDomicilio domicilio_;
    QLineEdit* txtCuota_ = nullptr;
    QLineEdit* txtValor_ = nullptr;
};
