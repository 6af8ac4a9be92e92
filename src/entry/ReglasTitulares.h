#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

#include "entry/ReglasPersona.h"
#include "shell/Rechazo.h"

// Acceptance and visibility rules of the share-holders entry screen (FrmCgaManualTitulares).
// The screen copies its controls into ValoresTitular, asks these rules, and applies the answer.

enum class TipoPersona { Ninguna, Fisica, Juridica };
enum class ModoTitular { Alta, Modificacion };

// Kind of legal person that may report shares and percentage together.
constexpr int kEntidadAccionesYPorcentaje = 27;

// Everything the edit area holds, texts exactly as the controls hold them and list choices as
// the leading code of the chosen item (nullopt when the list has no choice).
struct ValoresTitular {
    ModoTitular modo = ModoTitular::Alta;
    QChar separadorDecimal = '.';

    TipoPersona tipoPersona = TipoPersona::Ninguna;
    std::optional<int> caracter;  // CmbCodCara
    std::optional<int> entidad;   // CmbEntidad's current item, whatever the person type

    QString apellidoyNombre;  // txtApyNom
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

    std::optional<int> tipoDocumento;  // cmbtipodoc
    QString nroDoc;  // txtNroDoc
    QString cuit;    // txtCUIT: the 11 digits or empty
    QString pais;    // txtpais

    QString cantidadAcciones;  // txtcantaccio
    QString porcentaje;        // TxtPorcPart
    QString valorNominal;      // TxtValor
    QString valuacion;         // txtpat
    QString saldoAcreedores;   // txtacre

    std::optional<double> numeroFilaActual;  // Edit of the row being modified
};

// Which optional controls of the edit area are shown.
struct VisibilidadTitular {
    bool listasJuridica = false;    // CmbCodCara, CmbEntidad and their labels
    bool cantidadAcciones = true;   // txtcantaccio and its label
    bool porcentaje = true;         // TxtPorcPart and its label
    bool nroDoc = true;             // txtNroDoc
    bool cuit = false;              // txtCUIT
    bool pais = false;              // txtpais and lblPais

    bool operator==(const VisibilidadTitular& o) const {
        return listasJuridica == o.listasJuridica && cantidadAcciones == o.cantidadAcciones &&
               porcentaje == o.porcentaje && nroDoc == o.nroDoc && cuit == o.cuit && pais == o.pais;
    }
};

VisibilidadTitular VisibilidadDe(const ValoresTitular& v);

// The relation (1 to 4) of the kinds of entity listed for a character code, or nullopt when the
// character leaves the kind list as it was.
std::optional<int> RelacionDeCaracter(int codigoCaracter);

// The number stored as NumeroDocumento: txtNroDoc when shown, else the CUIT control.
QString TextoNumeroDocumento(const ValoresTitular& v);

// Value of a percentage text written with the given decimal separator ("." is accepted too).
double ValorPorcentaje(const QString& texto, QChar separadorDecimal);

// What the rules need from outside.
struct DependenciasTitular {
    double informanteCuit = 0;
    // VerificoCodPost: province code (two digits) and postal code.
    std::function<bool(const QString& provincia, const QString& codPost)> verificoCodPost;
    // Check digit of the CUIT control's value; unset means the control already checked it.
    VerificoCuitFn verificoCuit;
    // Whether another row of the declaration holds this document; the Edit given is left out.
    std::function<bool(int codigoDocumento, double numeroDocumento, std::optional<double> exceptoEdit)>
        existeDocumento;
};

class ReglasTitulares {
public:
    explicit ReglasTitulares(DependenciasTitular dependencias);

    // Runs the checks of the accept button in order and returns the first refusal; an empty
    // foco leaves the focus where it is. Like the screen, it empties what it rejects: a
    // document number of value 0 and any hidden amount, so the screen writes those back.
    ResultadoValidacion acepto(ValoresTitular& v) const;

private:
    ResultadoValidacion personaYListas(const ValoresTitular& v) const;
    ResultadoValidacion prefijoCuit(const ValoresTitular& v) const;
    ResultadoValidacion domicilio(const ValoresTitular& v) const;
    ResultadoValidacion codigoPostal(const ValoresTitular& v) const;
    ResultadoValidacion documento(ValoresTitular& v) const;
    ResultadoValidacion cuitDelControl(const ValoresTitular& v) const;
    ResultadoValidacion cantidades(ValoresTitular& v) const;
    ResultadoValidacion ambasCantidades(const ValoresTitular& v) const;
    ResultadoValidacion importes(const ValoresTitular& v) const;
    ResultadoValidacion duplicado(const ValoresTitular& v) const;

    DependenciasTitular dep_;
};
