#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "entry/FechasMandato.h"
#include "entry/ReglasPersona.h"
#include "shell/Rechazo.h"

// Acceptance rules of the foundations entry screen (FrmCgaManualFundacion).

enum class ModoFundacion { Alta, Modificacion };
enum class CaracterAutoridad { Ninguno, Permanente, Temporaria };

// A document type and number, as stored.
struct DocumentoFundacion {
    int tipo = 0;
    double numero = 0;
};

// Everything the two frames hold, texts as the controls hold them, list choices as codes.
struct ValoresFundacion {
    ModoFundacion modo = ModoFundacion::Alta;
    // No row of the declaration carries the amounts yet: this row will.
    bool importesPendientes = false;

    QString patrimonioNeto;     // txtPN (the declaration's net worth)
    QString pnActividadExenta;  // txtPNActividadExenta
    QString totalesAnuales;     // txtTA
    QString taActividadExenta;  // txtTAActividadExenta

    std::optional<int> tipoDocumento;  // cmbTipoDoc
    QString nroDoc;                    // txtNroDoc (when shown)
    QString cuit;                      // TxtCUIT (when shown)
    QString pais;                      // txtPais (when shown)
    QString apellidoyNombre;           // txtApyNom
    std::optional<int> cargo;          // cmbDenominacionCargo
    CaracterAutoridad caracter = CaracterAutoridad::Ninguno;
    FechasMandato fechas;              // txtFechaInicio, txtTermino, txtFechaCese

    // When modifying: the document of the row as it was shown.
    std::optional<DocumentoFundacion> documentoOriginal;
};

bool MuestraCuit(const ValoresFundacion& v);
bool MuestraPais(const ValoresFundacion& v);
// The document of the edit area: type code and the number of txtNroDoc or the CUIT control.
DocumentoFundacion DocumentoDe(const ValoresFundacion& v);

struct DependenciasFundacion {
    double informanteCuit = 0;
    int periodo = 0;
    QDate hoy;
    // Whether a row of the declaration holds this document.
    std::function<bool(int codigoDocumento, double numeroDocumento)> existeDocumento;
    VerificoCuitFn verificoCuit;
};

class ReglasFundacion {
public:
    explicit ReglasFundacion(DependenciasFundacion dependencias);

    // The checks of the accept button in order; the first refusal. Like the screen, it empties
    // a negative annual income and a document number of 0, and turns an empty exempt income
    // into "0" while the amounts are asked for.
    ResultadoValidacion acepto(ValoresFundacion& v) const;

private:
    ResultadoValidacion importes(ValoresFundacion& v) const;
    ResultadoValidacion documento(ValoresFundacion& v) const;
    ResultadoValidacion cuit(const ValoresFundacion& v) const;
    ResultadoValidacion fechas(const ValoresFundacion& v) const;
    ResultadoValidacion duplicado(const ValoresFundacion& v) const;

    DependenciasFundacion dep_;
};
