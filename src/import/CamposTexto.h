#pragma once

#include <QString>
#include <QStringView>
#include <string>

// How the import rules read a field text.
namespace campo {

// Empty or only blanks.
bool Blanco(QStringView texto);
// Digits only, not empty (EsNumerico).
bool Numerico(QStringView texto);
// The number its leading digits stand for, 0 when none.
double Valor(QStringView texto);
// A numeric conversion accepts it: blanks around, a sign, a decimal point.
bool LeeComoNumero(QStringView texto);
// The first character is `c`.
bool EmpiezaCon(QStringView texto, char c);
// Appends a text as staged, in UTF-8: trimmed, normalised (NormalizoTexto), trimmed again and
// upper-cased, in one pass without a copy between the steps.
void AgregoImportado(QStringView texto, std::string& destino);

}  // namespace campo
