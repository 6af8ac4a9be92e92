#pragma once

#include <QString>
#include <QVector>
#include <memory>

#include "import/Disenio.h"
#include "import/FormatosCampo.h"
#include "import/TipoImportacion.h"

// The import layouts as the program delivers them (resources/reference/DisenioImportacion.tsv),
// read without a database: what a reader is given on a machine where nobody changed a layout.
// A file that cannot be read ends the process: the targets would fuzz nothing.
QVector<FilaDisenio> DisenioEntregado(const QString& tipo);
FormatosCampo FormatosEntregados(const QString& tipo);
Posiciones PosicionesEntregadas(const QString& tipo);

// The import kind; its declaration is one of no account, the readers never look at it.
std::unique_ptr<TipoImportacion> TipoEntregado(const QString& tipo);
