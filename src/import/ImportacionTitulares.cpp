/*
 * Supplies the share-holder kind's hooks to an import run. preparo loads only the reference data,
 * and valido checks a line against it and the declaration's CUIT. valores writes a valid line as a
 * Titulares row in kColumnas order. The file's 22 fields do not follow the table's order, so
 * valores picks each one by its field number.
 */
#include "import/ImportacionTitulares.h"

#include "db/Statement.h"
#include "import/CamposTexto.h"
#include "import/Disenio.h"
#include "import/ValoresStaging.h"
#include "import/ReglasImportacionTitulares.h"

using namespace campo;

namespace {

// The columns of Titulares a run writes, in this order.
const QStringList kColumnas{
    "CUIT",     "Periodoinformado", "TipoPersona",     "Caracter",        "Entidad",          "ApellidoyNombre",
    "Calle",    "Numero",           "Piso",            "Depto",           "Sector",           "Torre",
    "Manzana",  "CodPost",          "Provincia",       "Localidad",       "CodigoDocumento",  "NumeroDocumento",
    "Pais",     "CantidadAcciones", "PorcentajeParticipacion", "ValorNominal", "Valuacion", "SaldoAcreedores",
    "Edit"};

}  // namespace

QString ImportacionTitulares::tipo() const { return TiposImportacion::Titulares; }
int ImportacionTitulares::cantidadCampos() const { return kCamposTitular; }
int ImportacionTitulares::longitudRegistro() const { return kLongitudTitular; }
QString ImportacionTitulares::mensajeLongitud() const { return QStringLiteral("LA LONGITUD DEL REGISTRO ES INCORRECTA."); }

// Neither the declarations database nor the replace flag is used.
void ImportacionTitulares::preparo(db::Database& referencia, db::Database&, bool) {
    referencia_ = ReferenciaImportacion::cargo(referencia);
}

QStringList ImportacionTitulares::valido(const Campos& campos) const {
    return ValidoLineaTitular(campos, referencia_, declaracion_.cuit);
}

QStringList ImportacionTitulares::columnasStaging() const { return kColumnas; }

// Fields are numbered from 1, as in the layout. Field 1 (TipoPersona, trimmed and upper-cased) and
// fields 2-3 come first, then the address in 7-17, then the document in 4-6, then the amounts in
// 18-22. Reordering these calls shifts every later column.
void ImportacionTitulares::valores(const Campos& f, const FilaStaging& fila, ValoresStaging& e) const {
    const auto texto = [&](int numero) { e.importado(f.at(numero - 1)); };
    const auto valor = [&](int numero) { e.numero(Valor(f.at(numero - 1))); };
    e.numero(declaracion_.cuit);
    e.numero(declaracion_.periodo);
    e.texto(f.at(0).trimmed().toString().toUpper());
    valor(2);
    valor(3);
    for (int numero = 7; numero <= 15; ++numero) texto(numero);  // ApellidoyNombre to CodPost
    valor(16);
    texto(17);  // Localidad
    valor(4);
    valor(5);
    texto(6);  // Pais
    valor(18);
    // The participation percentage, field 19, is stored divided by 100: a value of 2550 becomes
    // 25.5.
    e.numero(Valor(f.at(18)) / 100);
    valor(20);
    valor(21);
    valor(22);
    e.numero(fila.edit);
}

QString ImportacionTitulares::tablaFinal() const { return QStringLiteral("Titulares"); }
QStringList ImportacionTitulares::columnasFinal() const { return kColumnas; }
QStringList ImportacionTitulares::columnasDocumento() const {
    return {QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")};
}
QString ImportacionTitulares::separadorDuplicado() const { return QStringLiteral(" - "); }
