#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "host/Contribuyentes.h"
#include "host/ListaProvincias.h"
#include "shell/Rechazo.h"

namespace host {

// What is typed for an informant: on the launcher's dialog or the command line.
struct DatosInformante {
    QString cuit;  // eleven digits or "NN-NNNNNNNN-N"
    QString nombre;
    Domicilio domicilio;
};

// The controls of the dialog, by object name: a refusal puts the focus on one of them.
namespace Foco {
constexpr char Cuit[] = "CtlCuit";
constexpr char Nombre[] = "TxtNombre";
constexpr char Calle[] = "TxtCalle";
constexpr char Numero[] = "TxtNumero";
constexpr char Localidad[] = "TxtLocalidad";
constexpr char CodPost[] = "TxtCodPost";
constexpr char Provincia[] = "CmbProv";
}  // namespace Foco

// The widest text each column of the host takes.
namespace Largo {
constexpr int Nombre = 100;
constexpr int Calle = 80;
constexpr int Numero = 6;
constexpr int Localidad = 42;
constexpr int CodPost = 10;
}  // namespace Largo

// The CUIT's check digit, judged with the host's exception lists (VerificoCuit).
using VerificoCuitFn = std::function<bool(const QString& digitos)>;

// Texts as the host keeps them: trimmed, names and addresses in upper case.
DatosInformante Normalizo(const DatosInformante& datos);

// What the CUIT control says when its check digit fails, and the rule below as well.
QString MensajeDigitoVerificador();

// The first refusal for a new informant: its CUIT (present and whole, a right check digit or
// listed by the host, a legal person's, not in `lista` yet), then its name and address.
ResultadoValidacion ValidoAlta(const DatosInformante& datos, const QList<Contribuyente>& lista,
                               const ListaProvincias& provincias, const VerificoCuitFn& verificoCuit);
// The first refusal for a name and address: name, street and locality present, nothing wider
// than the host's column, a province of the list.
ResultadoValidacion ValidoDatos(const DatosInformante& datos, const ListaProvincias& provincias);

// The refusal of a CUIT that names no informant of the list.
Rechazo NoEstaEnLaLista(const QString& digitos);

}  // namespace host
