#include "import/ImportacionTitulares.h"

#include "db/Statement.h"
#include "import/CamposTexto.h"
#include "import/Disenio.h"
#include "import/ReglasImportacionTitulares.h"

using namespace campo;

namespace {

// Titulares and Dimporta share these names; the commit copies them in this order.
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

void ImportacionTitulares::preparo(db::Database& referencia, db::Database&) {
    referencia_ = ReferenciaImportacion::cargo(referencia);
}

QStringList ImportacionTitulares::valido(const Campos& campos) const {
    return ValidoLineaTitular(campos, referencia_, declaracion_.cuit);
}

QStringList ImportacionTitulares::columnasStaging() const { return kColumnas; }

void ImportacionTitulares::enlazo(db::Statement& insert, const Campos& f, const FilaStaging& fila) const {
    const auto texto = [&](int numero) { return Importado(f.at(numero - 1)); };
    const auto valor = [&](int numero) { return Valor(f.at(numero - 1)); };
    int i = 0;
    const auto bind = [&](const QVariant& v) { insert.bind(++i, v); };
    bind(declaracion_.cuit);
    bind(declaracion_.periodo);
    bind(f.at(0).trimmed().toString().toUpper());
    bind(valor(2));
    bind(valor(3));
    bind(texto(7));   // ApellidoyNombre
    bind(texto(8));   // Calle
    bind(texto(9));   // Numero
    bind(texto(10));  // Piso
    bind(texto(11));  // Depto
    bind(texto(12));  // Sector
    bind(texto(13));  // Torre
    bind(texto(14));  // Manzana
    bind(texto(15));  // CodPost
    bind(valor(16));
    bind(texto(17));  // Localidad
    bind(valor(4));
    bind(valor(5));
    bind(texto(6));  // Pais
    bind(valor(18));
    bind(valor(19) / 100);
    bind(valor(20));
    bind(valor(21));
    bind(valor(22));
    bind(fila.edit);
}

QString ImportacionTitulares::tablaFinal() const { return QStringLiteral("Titulares"); }
QStringList ImportacionTitulares::columnasFinal() const { return kColumnas; }
QStringList ImportacionTitulares::columnasDocumento() const {
    return {QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")};
}
QString ImportacionTitulares::separadorDuplicado() const { return QStringLiteral(" - "); }
