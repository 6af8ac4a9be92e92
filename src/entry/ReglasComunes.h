#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "shell/Rechazo.h"

// Checks that several entry screens make the same way, each with the focus its screen names.

// VerificoCodPost: province code (two digits) and postal code.
using VerificoCodPostFn = std::function<bool(const QString& provincia, const QString& codPost)>;

// Document types whose number is a CUIT, CUIL or CDI (80, 86, 87).
bool EsDocumentoCuit(std::optional<int> tipoDocumento);
// First digit, or first two digits, of a CUIT text; -1 when they are not digits.
int PrimerDigito(const QString& cuit);
int DosPrimerosDigitos(const QString& cuit);
// CUIT-type numbers beginning 50 or 55 may repeat in a table.
bool ExentoDeDuplicado(std::optional<int> tipoDocumento, const QString& numero);

// Capital Federal (province 0): the street number is made of digits and is not 0.
ResultadoValidacion ReglaNumeroCapital(int provincia, const QString& numero, const QString& foco);

// Outside the country (province 99) there is no postal code; elsewhere it is required, a
// numeric one has four digits in the province's range, and it must fit the province.
ResultadoValidacion ReglaCodigoPostal(int provincia, const QString& codPost, const VerificoCodPostFn& verifico,
                                      const QString& foco);

// A hyphen alone is what is left of an amount whose digits were deleted.
bool ImporteFaltante(const QString& texto);
