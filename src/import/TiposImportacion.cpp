#include "import/TiposImportacion.h"

#include "import/Disenio.h"
#include "import/ImportacionCuotapartistas.h"
#include "import/ImportacionTitulares.h"

std::unique_ptr<TipoImportacion> CreoTipoImportacion(const QString& tipo, const DeclaracionImportada& declaracion,
                                                     const ImportesDeclaracion& importes) {
    if (tipo == TiposImportacion::Titulares) return std::make_unique<ImportacionTitulares>(declaracion);
    if (tipo == TiposImportacion::Cuotapartistas) return std::make_unique<ImportacionCuotapartistas>(declaracion);
    if (tipo == TiposImportacion::Fundaciones)
        return std::make_unique<ImportacionFundaciones>(declaracion, importes);
    return nullptr;
}

DeclaracionImportada DeclaracionDe(const AppContext& ctx) { return {ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()}; }
