/*
 * Maps share holders between the edit area's values, rows of the table Titulares and the grid.
 * camposEscritos lists the columns written from the edit area, and CamposTitular adds Edit after
 * them, so reads and comparisons include Edit while updates leave it alone. ArmoFilaTitular asks
 * VisibilidadDe which controls are shown and stores 0 or empty for the hidden ones. ValoresDeFila
 * uses the same visibility to put the number back in the CUIT or the plain document field.
 * Titulares reads one row by Edit with its own query and leaves adding, modifying, deleting and
 * document lookups to FilasDeclaracion.
 */
#include "entry/Titulares.h"

#include <QStringList>
#include <QVariantList>
#include <cmath>

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Rutinas.h"
#include "entry/NombreYDomicilio.h"

namespace {

// Every column written from the edit area, in the order of the row's fields.
const CamposFila<FilaTitular>& camposEscritos() {
    // Each entry's place is the order of the values that valoresDe produces for inserts and
    // updates.
    static const CamposFila<FilaTitular> campos{
        {"TipoPersona", &FilaTitular::tipoPersona},
        {"Caracter", &FilaTitular::caracter},
        {"Entidad", &FilaTitular::entidad},
        {"ApellidoyNombre", &FilaTitular::apellidoyNombre},
        {"Calle", &FilaTitular::calle},
        {"Numero", &FilaTitular::numero},
        {"Piso", &FilaTitular::piso},
        {"Depto", &FilaTitular::depto},
        {"Sector", &FilaTitular::sector},
        {"Torre", &FilaTitular::torre},
        {"Manzana", &FilaTitular::manzana},
        {"CodPost", &FilaTitular::codPost},
        {"Provincia", &FilaTitular::provincia},
        {"Localidad", &FilaTitular::localidad},
        {"CodigoDocumento", &FilaTitular::codigoDocumento},
        {"NumeroDocumento", &FilaTitular::numeroDocumento},
        {"Pais", &FilaTitular::pais},
        {"CantidadAcciones", &FilaTitular::cantidadAcciones},
        {"PorcentajeParticipacion", &FilaTitular::porcentajeParticipacion},
        {"ValorNominal", &FilaTitular::valorNominal},
        {"Valuacion", &FilaTitular::valuacion},
        {"SaldoAcreedores", &FilaTitular::saldoAcreedores},
    };
    return campos;
}

// Binds CUIT first and then period, in that order.
const QString kDeLaDeclaracion = QStringLiteral(" WHERE CUIT = ? AND Periodoinformado = ?");

QVariantList valoresDe(const FilaTitular& f) { return ValoresDe(camposEscritos(), f); }

QString mayusculas(const QString& texto) { return texto.trimmed().toUpper(); }

// Rounds to hundredths, with halves away from zero: 33.336 gives 3333.6, which rounds to 3334, so
// 33.34.
double dosDecimales(double valor) { return std::round(valor * 100) / 100; }

// General notation with 15 significant digits, as the amounts go back into the edit area.
QString textoNumero(double valor) { return NumeroComoTexto(valor, 'g', 15); }

}  // namespace

const CamposFila<FilaTitular>& CamposTitular() {
    // Edit is appended last, so it is read and compared but is not in the list of written columns.
    static const CamposFila<FilaTitular> campos = ConCampo(camposEscritos(), {"Edit", &FilaTitular::edit});
    return campos;
}

bool FilaTitular::operator==(const FilaTitular& o) const {
    // Compares every written column and also Edit.
    return valoresDe(*this) == valoresDe(o) && edit == o.edit;
}

FilaTitular ArmoFilaTitular(const ValoresTitular& v) {
    // Visibility comes from the same values, so the stored row matches what the screen showed.
    const VisibilidadTitular vis = VisibilidadDe(v);
    const bool juridica = v.tipoPersona == TipoPersona::Juridica;
    FilaTitular f;
    // Any type other than Juridica, including Ninguna, is stored as "F".
    f.tipoPersona = juridica ? QStringLiteral("J") : QStringLiteral("F");
    // Character and entity are kept only for a legal person. entidad holds the list's current item
    // whatever the person type, so it is zeroed here for others.
    f.caracter = juridica ? v.caracter.value_or(0) : 0;
    f.entidad = juridica ? v.entidad.value_or(0) : 0;
    f.apellidoyNombre = mayusculas(v.apellidoyNombre);
    f.calle = mayusculas(v.calle);
    // Number, floor and flat are trimmed but keep their case.
    f.numero = v.numero.trimmed();
    f.piso = v.piso.trimmed();
    f.depto = v.depto.trimmed();
    f.sector = mayusculas(v.sector);
    f.torre = mayusculas(v.torre);
    f.manzana = mayusculas(v.manzana);
    f.codPost = mayusculas(v.codPost);
    f.provincia = v.provincia.value_or(0);
    f.localidad = mayusculas(v.localidad);
    f.codigoDocumento = v.tipoDocumento.value_or(0);
    // TextoNumeroDocumento takes txtNroDoc when it is shown, else the CUIT control.
    f.numeroDocumento = leadingNumber(TextoNumeroDocumento(v));
    f.pais = vis.pais ? mayusculas(v.pais) : QString();
    // Hidden amounts are stored as 0 whatever text the control still holds.
    f.cantidadAcciones = vis.cantidadAcciones ? leadingNumber(v.cantidadAcciones) : 0;
    // Parsed with the screen's separator, then rounded: "33,336" with ',' gives 33.34.
    f.porcentajeParticipacion = vis.porcentaje ? dosDecimales(ValorPorcentaje(v.porcentaje, v.separadorDecimal)) : 0;
    // These three amounts are stored whatever the visibility.
    f.valorNominal = leadingNumber(v.valorNominal);
    f.valuacion = leadingNumber(v.valuacion);
    f.saldoAcreedores = leadingNumber(v.saldoAcreedores);
    return f;
}

DefinicionGrilla GrillaTitulares() {
    auto c = [](const char* titulo, const char* columna, int ancho = 0) {
        return ColumnaGrilla{QString::fromUtf8(titulo), QLatin1String(columna), ancho};
    };
    // The last member orders the grid by document type, then number.
    return {QStringLiteral("Titulares"),
            {ConNombre(c("Persona", "TipoPersona", 64), NombresGrilla::tiposPersona()),
             ConNombre(c("Caracter", "Caracter", 70), Listas::Caracteres),
             ConNombre(c("Entidad", "Entidad", 64), Listas::PersonasJuridicas),
             c("Apellido(s) y Nombre(s)", "ApellidoyNombre", 260), c("Calle", "Calle", 180), c("N°", "Numero", 60),
             c("Piso", "Piso", 50), c("Depto", "Depto", 50), c("Sector", "Sector", 56), c("Torre", "Torre", 50),
             c("Manzana", "Manzana", 64),
             c("Cod. Postal", "CodPost", 80), ConNombre(c("Cod. Prov.", "Provincia", 70), Listas::Provincias),
             c("Localidad", "Localidad", 150), ConNombre(c("Cod. Doc.", "CodigoDocumento", 70), Listas::TiposDocumento),
             c("N° Documento", "NumeroDocumento", 110), c("Pais", "Pais", 90),
             c("Cant. Acciones", "CantidadAcciones"), c("% de Participacion", "PorcentajeParticipacion"),
             c("Valor Nominal", "ValorNominal"), c("Valuacion", "Valuacion"), c("Saldo Acreedores", "SaldoAcreedores")},
            {QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")}};
}

FilaTitular FilaDeGrilla(const FilaGrilla& fila) { return LeoFila(CamposTitular(), fila); }

ValoresTitular ValoresDeFila(const FilaTitular& fila, QChar separadorDecimal) {
    ValoresTitular v;
    v.separadorDecimal = separadorDecimal;
    // A stored type other than "J" or "F" leaves the person type at Ninguna.
    const bool juridica = fila.tipoPersona == QLatin1String("J");
    if (juridica) {
        v.tipoPersona = TipoPersona::Juridica;
        v.caracter = int(fila.caracter);
        v.entidad = int(fila.entidad);
    } else if (fila.tipoPersona == QLatin1String("F")) {
        v.tipoPersona = TipoPersona::Fisica;
    }
    CopioNombreYDomicilio(fila, v);
    v.provincia = int(fila.provincia);
    v.tipoDocumento = int(fila.codigoDocumento);
    const QString numero = NumeroComoTexto(fila.numeroDocumento, 'f', 0);
    // VisibilidadDe reads tipoDocumento, which is set just above, so that must come first or the
    // number lands in the wrong field.
    if (VisibilidadDe(v).cuit) v.cuit = numero;
    else v.nroDoc = numero;
    if (VisibilidadDe(v).pais) v.pais = fila.pais;
    v.cantidadAcciones = textoNumero(fila.cantidadAcciones);
    // Two decimals with the screen's separator: 12.5 with ',' becomes "12,50".
    v.porcentaje = NumeroComoTexto(fila.porcentajeParticipacion, 'f', 2).replace(QLatin1Char('.'), separadorDecimal);
    v.valorNominal = textoNumero(fila.valorNominal);
    v.valuacion = textoNumero(fila.valuacion);
    v.saldoAcreedores = textoNumero(fila.saldoAcreedores);
    // The Edit becomes the current row, which the duplicate-document check leaves out.
    v.numeroFilaActual = fila.edit;
    return v;
}

Titulares::Titulares(db::Database& base, double cuit, double periodo)
    : base_(base), cuit_(cuit), periodo_(periodo), filas_(base, QStringLiteral("Titulares"), ColumnasDe(camposEscritos()), cuit, periodo) {}

std::optional<FilaTitular> Titulares::leo(double edit) const {
    // Selects every CamposTitular column, Edit included. The placeholders bind CUIT, period and
    // Edit in that order.
    db::Statement st = base_.prepare(QStringLiteral("SELECT ") + ColumnasDe(CamposTitular()).join(QStringLiteral(", ")) +
                                     QStringLiteral(" FROM Titulares") + kDeLaDeclaracion + QStringLiteral(" AND Edit = ?"));
    st.bindAll({cuit_, periodo_, edit});
    // No match gives nullopt. When rows share an Edit, only the first row returned is read.
    if (!st.next()) return std::nullopt;
    return LeoFila(CamposTitular(), st, 0);
}

double Titulares::agrego(const FilaTitular& fila) { return filas_.agregoConEdit(valoresDe(fila)); }

// Rows may share an Edit (imported or copied ones), so the row is addressed by its row id.
bool Titulares::modifico(qint64 rowid, const FilaTitular& fila) { return filas_.modifico(rowid, valoresDe(fila)); }
