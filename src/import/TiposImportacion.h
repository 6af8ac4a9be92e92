#pragma once

#include <QString>
#include <memory>

#include "import/TipoImportacion.h"
#include "shell/AppContext.h"

// The import kinds the program knows, by their layout kind ("1", "2", "3"); nullptr for a kind
// whose rules are not part of the program yet.
std::unique_ptr<TipoImportacion> CreoTipoImportacion(const QString& tipo, const DeclaracionImportada& declaracion);

// The open declaration of the context, as an import writes into it.
DeclaracionImportada DeclaracionDe(const AppContext& ctx);
