#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "shell/Rechazo.h"

// Rules shared by the entry screens that record people with an address and a document.

// Document types whose number is a CUIT, CUIL or CDI typed in the CUIT control.
constexpr int kDocCuit = 80;
constexpr int kDocCuil = 86;
constexpr int kDocCdi = 87;
// The passport, which needs the country.
constexpr int kDocPasaporte = 94;
// Province codes with rules of their own.
constexpr int kProvCapitalFederal = 0;
constexpr int kProvExterior = 99;

bool EsDocumentoCuit(std::optional<int> tipoDocumento);

// CUIT-type numbers beginning 50 or 55 may be recorded more than once.
bool DocumentoRepetible(std::optional<int> tipoDocumento, const QString& numero);

// A numeric postal code must have four digits within the province's range: the refusal
// message, or nullopt when the code is fine or not numeric (letter codes are judged apart).
std::optional<QString> RechazoCodPostNumerico(int provincia, const QString& codPost);

// In the Capital Federal the street number is a number other than 0: the refusal message.
std::optional<QString> RechazoNumeroCapital(const QString& numero);

// The province code as VerificoCodPost takes it ("00".."99").
QString TextoProvincia(int provincia);

// An amount field left empty, or with only the "-" of a number whose digits were deleted.
bool ImporteFaltante(const QString& texto);

// The first digit, or the first two, of a CUIT text; -1 when they are not digits.
int PrimerDigito(const QString& cuit);
int DosPrimerosDigitos(const QString& cuit);

// VerificoCodPost: province code (two digits) and postal code.
using VerificoCodPostFn = std::function<bool(const QString& provincia, const QString& codPost)>;

// Capital Federal (province 0): the street number is made of digits and is not 0.
ResultadoValidacion ReglaNumeroCapital(int provincia, const QString& numero, const QString& foco);

// Outside the country (province 99) there is no postal code; elsewhere it is required, a
// numeric one has four digits in the province's range, and it must fit the province.
ResultadoValidacion ReglaCodigoPostal(int provincia, const QString& codPost, const VerificoCodPostFn& verifico,
                                      const QString& foco);

// Name, street, number and province are required, in that order; in the Capital Federal the
// street number is a number other than 0. The number and province take the focus to
// "TxtNumero" and "CmbProv".
ResultadoValidacion ReglaNombreYDomicilio(const QString& nombre, const QString& calle, const QString& numero,
                                          std::optional<int> provincia, const QString& focoNombre,
                                          const QString& focoCalle);

// A typed document number is required and not 0; a 0 is wiped so that it is typed again.
ResultadoValidacion ReglaNumeroDocumento(QString& nroDoc, const QString& focoVacio, const QString& focoCero);

// A CUIL beginning 3 or 5 is not a natural person's; a CUIT beginning 51 is not taken.
ResultadoValidacion ReglaPrefijoCuilOCuit51(std::optional<int> tipoDocumento, const QString& cuit,
                                            const QString& foco);

// What the CUIT control of each entry screen says of a CUIT whose check digit fails.
namespace MensajesCuit {
inline const QString Titulares = QStringLiteral("CUIT invalida");
inline const QString Representantes = QStringLiteral("CUIT Inválida");
inline const QString Fondos = QStringLiteral("Cuit Invalida");
inline const QString Fundaciones = QStringLiteral("Cuit Invalida");
}  // namespace MensajesCuit

// Check digit of a CUIT the control holds; unset means the control already refused a wrong one.
using VerificoCuitFn = std::function<bool(const QString& cuit)>;

// A CUIT-type document whose CUIT fails `verifico` is refused with the control's message.
ResultadoValidacion ReglaDigitoCuit(std::optional<int> tipoDocumento, const QString& cuit,
                                    const VerificoCuitFn& verifico, const QString& mensaje, const QString& foco);

// The CUIT control holds a number (trimmed), other than the informant's own when the type is CUIT.
ResultadoValidacion ReglaCuitDelInformado(std::optional<int> tipoDocumento, const QString& cuit, double informanteCuit,
                                          const QString& foco);
