#include "import/TiposImportacion.h"

#include "import/Disenio.h"
#include "import/ImportacionTitulares.h"

std::unique_ptr<TipoImportacion> CreoTipoImportacion(const QString& tipo, const DeclaracionImportada& declaracion) {
    if (tipo == TiposImportacion::Titulares) return std::make_unique<ImportacionTitulares>(declaracion);
    return nullptr;
}

DeclaracionImportada DeclaracionDe(const AppContext& ctx) { return {ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()}; }
