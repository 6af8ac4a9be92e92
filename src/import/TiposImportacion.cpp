/*
 * Maps a layout kind to the import object that handles it, and queries a kind's final table for
 * one declaration, which is identified by its CUIT and reported period. CreoTipoImportacion is the
 * factory. ultimoEdit and TieneFilas both filter the table named by the caller (or by tablaFinal)
 * on the same CUIT and period, and quote that name before putting it into the SQL text.
 */
#include "import/TiposImportacion.h"

#include "db/Database.h"
#include "import/Disenio.h"
#include "import/ImportacionCuotapartistas.h"
#include "import/ImportacionTitulares.h"

// An unknown kind yields nullptr, so every caller must check the result before using it. Only the
// foundations kind receives `importes`.
std::unique_ptr<TipoImportacion> CreoTipoImportacion(const QString& tipo, const DeclaracionImportada& declaracion,
                                                     const ImportesDeclaracion& importes) {
    if (tipo == TiposImportacion::Titulares) return std::make_unique<ImportacionTitulares>(declaracion);
    if (tipo == TiposImportacion::Cuotapartistas) return std::make_unique<ImportacionCuotapartistas>(declaracion);
    if (tipo == TiposImportacion::Fundaciones)
        return std::make_unique<ImportacionFundaciones>(declaracion, importes);
    return nullptr;
}

// When the declaration has no rows, MAX over nothing is SQL NULL, which this returns as 0.
double TipoImportacion::ultimoEdit(db::Database& declaraciones, const DeclaracionImportada& declaracion) const {
    const QVariant mayor = declaraciones.scalar(
        QStringLiteral("SELECT MAX(Edit) FROM %1 WHERE CUIT = ?1 AND Periodoinformado = ?2")
            .arg(db::Database::quoted(tablaFinal())),
        {declaracion.cuit, declaracion.periodo});
    return mayor.isNull() ? 0 : mayor.toDouble();
}

DeclaracionImportada DeclaracionDe(const AppContext& ctx) { return {ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()}; }

// LIMIT 1 stops at the first matching row. scalar gives a null value when no row matched, which
// makes the answer false.
bool TieneFilas(db::Database& base, const QString& tabla, const DeclaracionImportada& declaracion) {
    return !base.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE CUIT = ?1 AND Periodoinformado = ?2 LIMIT 1")
                            .arg(db::Database::quoted(tabla)),
                        {declaracion.cuit, declaracion.periodo})
                .isNull();
}
