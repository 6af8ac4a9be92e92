#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "entry/ReglasPersona.h"
#include "shell/Rechazo.h"

// Acceptance rules of the unit holders entry screen (FrmCgaManualFondo).

enum class ModoCuotapartista { Alta, Modificacion };

// Everything the edit area holds, texts as the controls hold them, list choices as codes.
struct ValoresCuotapartista {
    ModoCuotapartista modo = ModoCuotapartista::Alta;
    std::optional<int> tipoDocumento;  // cmbTipoDoc
    QString nroDoc;                    // txtNroDoc (when shown)
    QString cuit;                      // TxtCUIT (when shown)
    QString pais;                      // txtPais (when shown)
    QString apellidoyNombre;           // txtApyNom
    QString calle;                     // txtCalle
    QString numero;                    // TxtNumero
    QString piso;                      // TxtPiso
    QString depto;                     // TxtDepto
    QString sector;                    // TxtSector
    QString torre;                     // TxtTorre
    QString manzana;                   // TxtManzana
    QString codPost;                   // TxtCodPost
    std::optional<int> provincia;      // CmbProv
    QString localidad;                 // txtLocal
    QString cuotaParte;                // TxtCuota
    QString valuacion;                 // TxtValor
};

// Which of number, CUIT and country the document type shows.
bool MuestraCuit(const ValoresCuotapartista& v);
bool MuestraPais(const ValoresCuotapartista& v);
// The number stored as NumeroDocumento: txtNroDoc when shown, else the CUIT control.
QString TextoNumeroDocumento(const ValoresCuotapartista& v);

struct DependenciasCuotapartista {
    VerificoCodPostFn verificoCodPost;
    // Whether another holder of the chosen fund holds this document (the row being modified left out).
    std::function<bool(int codigoDocumento, double numeroDocumento)> existeDocumento;
    VerificoCuitFn verificoCuit;
};

class ReglasCuotapartista {
public:
    explicit ReglasCuotapartista(DependenciasCuotapartista dependencias);

    // The checks of the accept button in order; the first refusal. A document number of value
    // 0 is emptied, as the screen shows it.
    ResultadoValidacion acepto(ValoresCuotapartista& v) const;

private:
    ResultadoValidacion documento(ValoresCuotapartista& v) const;
    ResultadoValidacion domicilio(const ValoresCuotapartista& v) const;
    ResultadoValidacion importes(const ValoresCuotapartista& v) const;
    ResultadoValidacion duplicado(const ValoresCuotapartista& v) const;

    DependenciasCuotapartista dep_;
};
