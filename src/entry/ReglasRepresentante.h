#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "entry/CicloCarga.h"
#include "entry/ReglasPersona.h"
#include "shell/Rechazo.h"

// Acceptance rules of the representatives entry screen (FrmRepresentante). The screen copies
// its controls into ValoresRepresentante, asks these rules, and applies the answer.

// Everything the edit area holds: texts as the controls hold them, list choices as the leading
// code of the chosen item (nullopt when the list has no choice).
struct ValoresRepresentante {
    ModoCarga modo = ModoCarga::Alta;

    QString apellidoyNombre;  // txtApynom
    QString calle;            // TxtCalle
    QString numero;           // TxtNumero
    QString piso;             // TxtPiso
    QString depto;            // TxtDepto
    QString sector;           // TxtSector
    QString torre;            // TxtTorre
    QString manzana;          // TxtManzana
    QString codPost;          // TxtCodPost
    std::optional<int> provincia;  // CmbProv
    QString localidad;        // TxtLocal

    std::optional<int> tipoDocumento;  // cmbDocumento
    QString nroDoc;  // txtNrodoc
    QString cuit;    // txtCUIT: the 11 digits or empty
    QString pais;    // txtPais

    std::optional<int> caracter;  // cmbCodCara
    QString fecha;                // txtfecha: "DD/MM/YYYY", "" or "0"

    std::optional<qint64> filaActual;  // stored row shown by the grid (the one being modified)
};

// What the rules need from outside.
struct DependenciasRepresentante {
    double informanteCuit = 0;
    int periodo = 0;  // PeriodoActivo
    QDate hoy;
    // VerificoCodPost: province code (two digits) and postal code.
    std::function<bool(const QString& provincia, const QString& codPost)> verificoCodPost;
    // Whether another row of the declaration holds this document; the row given is left out.
    std::function<bool(int codigoDocumento, double numeroDocumento, std::optional<qint64> exceptoFila)> existeDocumento;
    VerificoCuitFn verificoCuit;
};

// The mandate date typed ("DD/MM/YYYY", a one-digit day or month read as such); a null date when
// empty, "0" or not a real date.
QDate FechaMandato(const QString& texto);

class ReglasRepresentante {
public:
    explicit ReglasRepresentante(DependenciasRepresentante dependencias);

    // Runs the checks of the accept button in order and returns the first refusal. Like the
    // screen, it empties a document number of value 0, so the screen writes it back.
    ResultadoValidacion acepto(ValoresRepresentante& v) const;

private:
    ResultadoValidacion domicilio(const ValoresRepresentante& v) const;
    ResultadoValidacion cuitDelControl(const ValoresRepresentante& v) const;
    ResultadoValidacion documento(ValoresRepresentante& v) const;
    ResultadoValidacion mandato(const ValoresRepresentante& v) const;
    ResultadoValidacion duplicado(const ValoresRepresentante& v) const;

    DependenciasRepresentante dep_;
};
