#pragma once

#include <QString>

class RegistrosArchivo;

// Reads every record of an import source as the run would: the fields of a complete record and
// the messages of every one; with RG_FUZZ_VERBOSE, says how many there were.
void consumeRecords(RegistrosArchivo& registros, const QString& tipo);
