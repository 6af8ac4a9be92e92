#pragma once

#include <QString>

// Writes at `path` an encrypted declaration database as the previous program generation left it:
// kind codes such as '1-PartSoc', the presentation kind 'O'/'R' instead of a sequence, house
// numbers as numbers, no Sector/Torre/Manzana, a Detalle table and none of the newer tables.
// Its rows are the ones the conversion tests expect (see the constants below).
void writeOldGenerationFile(const QString& path, const QString& password);

namespace old_generation {
constexpr double kCuit = 30500010912.0;
constexpr double kOtherCuit = 30700000001.0;
// Every holder table holds one row with period 2003 and house number 1234, and one without period.
constexpr double kNumero = 1234;
constexpr double kTipoDocumentoFundacion = 80;
}  // namespace old_generation
