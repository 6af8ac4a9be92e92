/*
 * Supplies the foundation kind's hooks to an import run. preparo loads reference data, builds the
 * rules' context and decides whether this run carries the declaration's amounts; valido checks a
 * line against those. valores writes a valid line as a Fundaciones row in kColumnas order. The
 * file's nine fields map in order onto CodigoDocumento through FechaCese, and the four amounts
 * come from the constructor rather than the file.
 */
#include "import/ImportacionFundaciones.h"

#include "db/Database.h"
#include "import/CamposTexto.h"
#include "import/Disenio.h"
#include "import/TiposImportacion.h"
#include "import/ValoresStaging.h"
#include "shell/Seams.h"

using namespace campo;

namespace {

// The columns of Fundaciones a run writes, in this order.
const QStringList kColumnas{"CUIT",          "Periodoinformado", "CodigoDocumento",   "NumeroDocumento",
                            "Pais",          "ApellidoyNombre",  "DenominacionCargo", "CaracterAutoridad",
                            "FechaInicio",   "TerminoMandato",   "FechaCese",         "PatrimonioNeto",
                            "PNActividadExenta", "TotalesAnuales", "TAActividadExenta"};

}  // namespace

QString ImportacionFundaciones::tipo() const { return TiposImportacion::Fundaciones; }
int ImportacionFundaciones::cantidadCampos() const { return kCamposFundacion; }
int ImportacionFundaciones::longitudRegistro() const { return kLongitudFundacion; }
QString ImportacionFundaciones::mensajeLongitud() const { return QStringLiteral("LA LONGITUD DEL REGISTRO ES INCORRECTA "); }

void ImportacionFundaciones::preparo(db::Database& referencia, db::Database& declaraciones, bool reemplaza) {
    referencia_ = ReferenciaImportacion::cargo(referencia);
    // The rules get the declaration's CUIT and period, plus today's date from the clock seam,
    // taken once per preparo.
    contexto_ = {declaracion_.cuit, declaracion_.periodo, shell::Seams::reloj().hoy()};
    // Adding to a declaration that already has Fundaciones rows gives false, so every new row
    // carries zeros. Replacing, or adding to an empty declaration, gives true.
    conImportes_ = reemplaza || !TieneFilas(declaraciones, tablaFinal(), declaracion_);
}

QStringList ImportacionFundaciones::valido(const Campos& campos) const {
    return ValidoLineaFundacion(campos, referencia_, contexto_);
}

QStringList ImportacionFundaciones::columnasStaging() const { return kColumnas; }

void ImportacionFundaciones::valores(const Campos& f, const FilaStaging& fila, ValoresStaging& e) const {
    e.numero(declaracion_.cuit);
    e.numero(declaracion_.periodo);
    e.numero(Valor(f.at(0)));
    e.numero(Valor(f.at(1)));
    // Pais goes in trimmed and upper-cased as plain text, while ApellidoyNombre goes through
    // importado.
    e.texto(f.at(2).trimmed().toString().toUpper());  // Pais
    e.importado(f.at(3));                      // ApellidoyNombre
    for (int numero = 5; numero <= 9; ++numero) e.numero(Valor(f.at(numero - 1)));
    // Only the row from the file's first line can carry the amounts, so a run writes them into at
    // most one row.
    const bool importes = conImportes_ && fila.linea == 1;
    e.numero(importes ? importes_.patrimonioNeto : 0.0);
    e.numero(importes ? importes_.pnActividadExenta : 0.0);
    e.numero(importes ? importes_.totalesAnuales : 0.0);
    e.numero(importes ? importes_.taActividadExenta : 0.0);
}

QString ImportacionFundaciones::tablaFinal() const { return QStringLiteral("Fundaciones"); }
QStringList ImportacionFundaciones::columnasFinal() const { return kColumnas; }
QStringList ImportacionFundaciones::columnasDocumento() const {
    return {QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")};
}
QString ImportacionFundaciones::separadorDuplicado() const { return QStringLiteral("-"); }
