#pragma once

#include <QString>
#include <memory>

#include "import/ImportacionFundaciones.h"
#include "import/TipoImportacion.h"
#include "shell/AppContext.h"

// The import kinds the program knows, by their layout kind ("1", "2", "3"); nullptr for an
// unknown kind. Foundations (kind "3") also take the declaration's amounts.
std::unique_ptr<TipoImportacion> CreoTipoImportacion(const QString& tipo, const DeclaracionImportada& declaracion,
                                                     const ImportesDeclaracion& importes = {});

// Whether `tabla` holds rows of the declaration (an import into it then replaces or adds).
bool TieneFilas(db::Database& base, const QString& tabla, const DeclaracionImportada& declaracion);

// The open declaration of the context, as an import writes into it.
DeclaracionImportada DeclaracionDe(const AppContext& ctx);
