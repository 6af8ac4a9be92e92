#pragma once

#include <QString>
#include <QVector>

#include "import/Disenio.h"
#include "import/FormatosCampo.h"

// The import layouts as the program delivers them (resources/reference/DisenioImportacion.tsv),
// read without a database: what a reader is given on a machine where nobody changed a layout.
// A file that cannot be read ends the process: the targets would fuzz nothing.
QVector<FilaDisenio> DisenioEntregado(const QString& tipo);
FormatosCampo FormatosEntregados(const QString& tipo);
Posiciones PosicionesEntregadas(const QString& tipo);
