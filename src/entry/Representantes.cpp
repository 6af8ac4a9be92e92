/*
 * Converts representatives of the table Directores between the edit area's values, the stored row
 * and the grid. CamposRepresentante is the one list of stored columns, and valores(), columnas()
 * and reading a grid row all follow its order, so they stay aligned. ArmoFilaRepresentante builds
 * the row written for accepted values, and ValoresDeRepresentante goes back, putting the document
 * number into the field that its type selects. Representantes hands every read and write to a
 * FilasDeclaracion limited to one CUIT and period.
 */
#include "entry/Representantes.h"

#include "db/Rutinas.h"
#include "entry/FechasMandato.h"
#include "entry/NombreYDomicilio.h"

namespace {

// Trims before upper-casing, so "  av. mayo " becomes "AV. MAYO".
QString mayusculas(const QString& texto) { return texto.trimmed().toUpper(); }

}  // namespace

const CamposFila<FilaRepresentante>& CamposRepresentante() {
    // Built once, on the first call. The order of these entries is the column order for valores(),
    // columnas() and LeoFila, so a new column is added here, in its place.
    static const CamposFila<FilaRepresentante> campos{
        {"ApellidoyNombre", &FilaRepresentante::apellidoyNombre},
        {"Calle", &FilaRepresentante::calle},
        {"Numero", &FilaRepresentante::numero},
        {"Piso", &FilaRepresentante::piso},
        {"Depto", &FilaRepresentante::depto},
        {"Sector", &FilaRepresentante::sector},
        {"Torre", &FilaRepresentante::torre},
        {"Manzana", &FilaRepresentante::manzana},
        {"CodPost", &FilaRepresentante::codPost},
        {"Provincia", &FilaRepresentante::provincia},
        {"Localidad", &FilaRepresentante::localidad},
        {"CodigoDocumento", &FilaRepresentante::codigoDocumento},
        {"NumeroDocumento", &FilaRepresentante::numeroDocumento},
        {"Pais", &FilaRepresentante::pais},
        {"CodigoCaracter", &FilaRepresentante::codigoCaracter},
        {"FechaVtoMandato", &FilaRepresentante::fechaVtoMandato},
    };
    return campos;
}

QVariantList FilaRepresentante::valores() const { return ValoresDe(CamposRepresentante(), *this); }

QStringList Representantes::columnas() { return ColumnasDe(CamposRepresentante()); }

FilaRepresentante ArmoFilaRepresentante(const ValoresRepresentante& v) {
    // A list with no choice counts as type 0. CampoParaTipo then says which control held the
    // number.
    const CampoDocumento campo = CampoParaTipo(v.tipoDocumento.value_or(0));
    FilaRepresentante f;
    // The name is upper-cased but not trimmed, unlike the address fields below.
    f.apellidoyNombre = v.apellidoyNombre.toUpper();
    f.calle = mayusculas(v.calle);
    f.numero = mayusculas(v.numero);
    f.piso = mayusculas(v.piso);
    f.depto = mayusculas(v.depto);
    f.sector = mayusculas(v.sector);
    f.torre = mayusculas(v.torre);
    f.manzana = mayusculas(v.manzana);
    f.codPost = mayusculas(v.codPost);
    f.provincia = v.provincia.value_or(0);
    f.localidad = mayusculas(v.localidad);
    f.codigoDocumento = v.tipoDocumento.value_or(0);
    // The number is read from the control that the type shows: the CUIT control for a CUIT type,
    // else the plain number field.
    f.numeroDocumento = leadingNumber(campo == CampoDocumento::Cuit ? v.cuit : v.nroDoc);
    // The country is kept only for a type that shows it. Any other type stores an empty country,
    // so text left from an earlier type is dropped.
    f.pais = campo == CampoDocumento::NumeroYPais ? mayusculas(v.pais) : QString();
    f.codigoCaracter = v.caracter.value_or(0);
    f.fechaVtoMandato = FechaComoNumero(v.fecha);
    return f;
}

ValoresRepresentante ValoresDeRepresentante(const FilaRepresentante& fila, qint64 rowid) {
    ValoresRepresentante v;
    CopioNombreYDomicilio(fila, v);
    v.provincia = int(fila.provincia);
    v.tipoDocumento = int(fila.codigoDocumento);
    // Fixed notation with no decimals, so an 11-digit CUIT comes back as plain digits.
    const QString numero = NumeroComoTexto(fila.numeroDocumento, 'f', 0);
    const CampoDocumento campo = CampoParaTipo(*v.tipoDocumento);
    (campo == CampoDocumento::Cuit ? v.cuit : v.nroDoc) = numero;
    if (campo == CampoDocumento::NumeroYPais) v.pais = fila.pais;
    v.caracter = int(fila.codigoCaracter);
    // A stored date of 0 means no date, and the date field stays empty.
    if (fila.fechaVtoMandato > 0) v.fecha = FechaConBarras(fila.fechaVtoMandato);
    // The row id is what modifico and elimino later address.
    v.filaActual = rowid;
    return v;
}

ValoresRepresentante ValoresDeRepresentante(const FilaGrilla& fila) {
    // The grid row is read in the column order of CamposRepresentante.
    return ValoresDeRepresentante(LeoFila(CamposRepresentante(), fila), fila.rowid());
}

DefinicionGrilla GrillaRepresentantes() {
    // Builds a column from a UTF-8 title and a column name. The width is 0 when none is given.
    auto c = [](const char* titulo, const char* columna, int ancho = 0) {
        return ColumnaGrilla{QString::fromUtf8(titulo), QLatin1String(columna), ancho};
    };
    // The empty last member gives no ordering columns, so rows keep their stored order.
    return {QStringLiteral("Directores"),
            {c("Apellido(s) y Nombre(s)", "ApellidoyNombre", 260), c("Calle", "Calle", 180), c("Número", "Numero", 60),
             c("Piso", "Piso", 50), c("Depto", "Depto", 50), c("Sector", "Sector", 56), c("Torre", "Torre", 50),
             c("Manzana", "Manzana", 64), c("CodPost", "CodPost", 70),
             ConNombre(c("Provincia", "Provincia", 70), Listas::Provincias), c("Localidad", "Localidad", 150),
             ConNombre(c("Cod. Doc.", "CodigoDocumento", 70), Listas::TiposDocumento),
             c("N° de Documento", "NumeroDocumento", 110), c("Pais", "Pais", 90),
             ConNombre(c("Cod.Caracter", "CodigoCaracter", 90), Listas::Directores),
             ComoFecha(c("Fecha Mandato", "FechaVtoMandato", 100))},
            {}};
}

// The row store is limited to this declaration's CUIT and period and uses the stored column list.
Representantes::Representantes(db::Database& base, double cuit, double periodo)
    : filas_(base, QStringLiteral("Directores"), columnas(), cuit, periodo) {}
