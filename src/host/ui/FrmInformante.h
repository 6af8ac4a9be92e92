#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "host/Contribuyentes.h"
#include "host/ListaProvincias.h"
#include "host/ReglasInformante.h"

class Control_CUIT;
class QComboBox;
class QLineEdit;

// The launcher's dialog for one informant: a new one (CUIT, name, address) or, given the
// informant, its name and address (the CUIT is shown, not changed). "Aceptar" hands the values to
// `grabo`, which checks and writes them; its refusal is shown and the dialog stays.
class FrmInformante : public QDialog {
    Q_OBJECT

public:
    using Grabo = std::function<ResultadoValidacion(const host::DatosInformante&)>;

    FrmInformante(const host::ListaProvincias& provincias, const std::optional<host::Contribuyente>& actual, Grabo grabo,
                  QWidget* parent = nullptr);

    host::DatosInformante datos() const;

private:
    void construyo(const host::ListaProvincias& provincias);
    void muestro(const host::Contribuyente& actual, const host::ListaProvincias& provincias);
    std::optional<int> provincia() const;
    void acepto();

    Grabo grabo_;
    Control_CUIT* cuit_ = nullptr;
    QLineEdit* nombre_ = nullptr;
    QLineEdit* calle_ = nullptr;
    QLineEdit* numero_ = nullptr;
    QLineEdit* localidad_ = nullptr;
    QLineEdit* codPost_ = nullptr;
    QComboBox* provincia_ = nullptr;
};
