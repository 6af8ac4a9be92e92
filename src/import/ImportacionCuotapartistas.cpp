/*
 * Supplies the unit-holder kind's hooks to an import run. preparo loads the reference data and the
 * declaration's fund numbers. valido hands each split line to the line rules along with both.
 * valores turns a valid line into the values of one FonInvTitulares row. Staging and final columns
 * are the same list, kColumnas, so the order in which valores emits values must follow that list
 * entry by entry.
 */
#include "import/ImportacionCuotapartistas.h"

#include "db/Database.h"
#include "entry/Cuotapartistas.h"
#include "import/CamposTexto.h"
#include "import/Disenio.h"
#include "import/ValoresStaging.h"
#include "import/ReglasImportacionCuotapartistas.h"

using namespace campo;

namespace {

// The columns of FonInvTitulares a run writes, in this order.
const QStringList kColumnas{"CUIT",   "Periodoinformado", "NroFondo", "CodigoDocumento", "NumeroDocumento",
                            "Pais",   "ApellidoyNombre",  "Calle",    "Numero",          "Piso",
                            "Depto",  "Sector",           "Torre",    "Manzana",         "CodPost",
                            "Provincia", "Localidad",     "CuotaParte", "ValorNominal",  "Edit"};

}  // namespace

QString ImportacionCuotapartistas::tipo() const { return TiposImportacion::Cuotapartistas; }
int ImportacionCuotapartistas::cantidadCampos() const { return kCamposCuotapartista; }
int ImportacionCuotapartistas::longitudRegistro() const { return kLongitudCuotapartista; }
QString ImportacionCuotapartistas::mensajeLongitud() const {
    return QStringLiteral("LA LONGITUD DEL REGISTRO ES INCORRECTA ");
}

void ImportacionCuotapartistas::preparo(db::Database& referencia, db::Database& declaraciones, bool) {
    // Must run before valido, which reads referencia_ and fondos_. The set is cleared so that
    // funds read by an earlier call are not kept. The replace flag plays no part here.
    referencia_ = ReferenciaImportacion::cargo(referencia);
    fondos_.clear();
    db::Statement st =
        declaraciones.prepare(QStringLiteral("SELECT Numero FROM Fondo WHERE CUIT = ?1 AND PeriodoInformado = ?2"));
    st.bind(1, declaracion_.cuit).bind(2, declaracion_.periodo);
    // Funds with a null Numero are left out; the rest are kept as doubles.
    while (st.next())
        if (!st.isNull(0)) fondos_.insert(st.value(0).toDouble());
}

QStringList ImportacionCuotapartistas::valido(const Campos& campos) const {
    return ValidoLineaCuotapartista(campos, referencia_, fondos_);
}

QStringList ImportacionCuotapartistas::columnasStaging() const { return kColumnas; }

// Emits one value per kColumnas entry, in its order, with field n of the line at f.at(n - 1). The
// 17 fields map as follows: 1-3 to NroFondo through NumeroDocumento, 4-13 to Pais through CodPost,
// 14 to Provincia, 15 to Localidad, 16 to CuotaParte and 17 to ValorNominal.
void ImportacionCuotapartistas::valores(const Campos& f, const FilaStaging& fila, ValoresStaging& e) const {
    e.numero(declaracion_.cuit);
    e.numero(declaracion_.periodo);
    for (int numero : {1, 2, 3}) e.numero(Valor(f.at(numero - 1)));
    for (int numero = 4; numero <= 13; ++numero) e.importado(f.at(numero - 1));  // Pais to CodPost
    e.numero(Valor(f.at(13)));      // Provincia
    e.importado(f.at(14));   // Localidad
    e.numero(Valor(f.at(15)));      // CuotaParte
    e.numero(Valor(f.at(16)));      // ValorNominal
    e.numero(fila.edit);
}

QString ImportacionCuotapartistas::tablaFinal() const { return QStringLiteral("FonInvTitulares"); }
QStringList ImportacionCuotapartistas::columnasFinal() const { return kColumnas; }
double ImportacionCuotapartistas::ultimoEdit(db::Database& declaraciones,
                                             const DeclaracionImportada& declaracion) const {
    return MayorEditCuotapartistas(declaraciones, declaracion.cuit, declaracion.periodo);
}

QStringList ImportacionCuotapartistas::columnasDocumento() const {
    return {QStringLiteral("NroFondo"), QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")};
}
QString ImportacionCuotapartistas::separadorDuplicado() const { return QStringLiteral("-"); }
