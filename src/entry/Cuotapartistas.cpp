/*
 * Stores the unit holders of a declaration's funds in FonInvTitulares and converts between
 * edit-area values, grid rows and stored rows. One column list drives writing, comparing and
 * reading back: camposEscritos without Edit, and CamposCuotapartista with Edit added. Values built
 * by valoresDe therefore line up with the columns given to FilasDeclaracion. Cuotapartistas
 * narrows its declaration-wide rows to one fund by NroFondo when adding and checking documents,
 * and modifies and deletes by rowid. New rows take their Edit from MayorEditCuotapartistas.
 */
#include "entry/Cuotapartistas.h"

#include <QStringList>
#include <QVariantList>

#include "db/Database.h"
#include "db/Rutinas.h"
#include "entry/NombreYDomicilio.h"

namespace {

// Every column written from the edit area, in the order of the row's fields.
const CamposFila<FilaCuotapartista>& camposEscritos() {
    // Built once, on the first call. Edit is left out because modifico must not rewrite it, and
    // agrego passes it as a separate argument.
    static const CamposFila<FilaCuotapartista> campos{
        {"CodigoDocumento", &FilaCuotapartista::codigoDocumento},
        {"NumeroDocumento", &FilaCuotapartista::numeroDocumento},
        {"Pais", &FilaCuotapartista::pais},
        {"ApellidoyNombre", &FilaCuotapartista::apellidoyNombre},
        {"Calle", &FilaCuotapartista::calle},
        {"Numero", &FilaCuotapartista::numero},
        {"Piso", &FilaCuotapartista::piso},
        {"Depto", &FilaCuotapartista::depto},
        {"Sector", &FilaCuotapartista::sector},
        {"Torre", &FilaCuotapartista::torre},
        {"Manzana", &FilaCuotapartista::manzana},
        {"CodPost", &FilaCuotapartista::codPost},
        {"Provincia", &FilaCuotapartista::provincia},
        {"Localidad", &FilaCuotapartista::localidad},
        {"CuotaParte", &FilaCuotapartista::cuotaParte},
        {"ValorNominal", &FilaCuotapartista::valorNominal},
    };
    return campos;
}

// Returns 16 values in camposEscritos order, without Edit.
QVariantList valoresDe(const FilaCuotapartista& f) { return ValoresDe(camposEscritos(), f); }

QString mayusculas(const QString& texto) { return texto.trimmed().toUpper(); }

QString textoNumero(double valor) { return NumeroComoTexto(valor, 'f', 0); }

}  // namespace

const CamposFila<FilaCuotapartista>& CamposCuotapartista() {
    // Edit is appended last, so it sits at index 16 and the first 16 entries match camposEscritos
    // position for position.
    static const CamposFila<FilaCuotapartista> campos = ConCampo(camposEscritos(), {"Edit", &FilaCuotapartista::edit});
    return campos;
}

bool FilaCuotapartista::operator==(const FilaCuotapartista& o) const {
    // Edit is compared on its own because valoresDe leaves it out.
    return valoresDe(*this) == valoresDe(o) && edit == o.edit;
}

FilaCuotapartista ArmoFilaCuotapartista(const ValoresCuotapartista& v) {
    FilaCuotapartista f;
    f.codigoDocumento = v.tipoDocumento.value_or(0);
    // Takes the number from whichever field the document type shows, keeping only its leading
    // number.
    f.numeroDocumento = leadingNumber(TextoNumeroDocumento(v));
    // The country is stored only when MuestraPais says the type shows one; otherwise it is stored
    // empty.
    f.pais = MuestraPais(v) ? mayusculas(v.pais) : QString();
    f.apellidoyNombre = mayusculas(v.apellidoyNombre);
    f.calle = mayusculas(v.calle);
    f.numero = v.numero.trimmed();
    f.piso = v.piso.trimmed();
    f.depto = v.depto.trimmed();
    f.sector = v.sector.trimmed();
    f.torre = v.torre.trimmed();
    f.manzana = v.manzana.trimmed();
    f.codPost = v.codPost.trimmed();
    f.provincia = v.provincia.value_or(0);
    f.localidad = mayusculas(v.localidad);
    f.cuotaParte = leadingNumber(v.cuotaParte);
    f.valorNominal = leadingNumber(v.valuacion);
    return f;
}

ValoresCuotapartista ValoresDeFila(const FilaCuotapartista& fila) {
    ValoresCuotapartista v;
    // The type must be set first, because MuestraCuit and MuestraPais decide from it where the
    // number and the country go.
    v.tipoDocumento = int(fila.codigoDocumento);
    // Prints the number with no decimals, so 12345678.0 becomes "12345678".
    const QString numero = textoNumero(fila.numeroDocumento);
    if (MuestraCuit(v)) v.cuit = numero;
    else v.nroDoc = numero;
    if (MuestraPais(v)) v.pais = fila.pais;
    CopioNombreYDomicilio(fila, v);
    v.provincia = int(fila.provincia);
    // Asks for up to 15 significant digits, not a fixed count of decimals.
    v.cuotaParte = NumeroComoTexto(fila.cuotaParte, 'g', 15);
    v.valuacion = NumeroComoTexto(fila.valorNominal, 'g', 15);
    return v;
}

FilaCuotapartista CuotapartistaDeGrilla(const FilaGrilla& g) { return LeoFila(CamposCuotapartista(), g); }

DefinicionGrilla GrillaCuotapartistas() {
    auto c = [](const char* titulo, const char* columna, int ancho = 0) {
        return ColumnaGrilla{QString::fromUtf8(titulo), QLatin1String(columna), ancho};
    };
    // The list after the columns names the document type and number, by which the header says the
    // grid is ordered. The last list names CUIT, period and fund.
    return {QStringLiteral("FonInvTitulares"),
            {ConNombre(c("Tipo de Doc.", "CodigoDocumento", 96), Listas::TiposDocumento),
             c("N° Documento", "NumeroDocumento", 110), c("Pais", "Pais", 90),
             c("Apellido(s) y Nombre(s)", "ApellidoyNombre", 260), c("Calle", "Calle", 180), c("Numero", "Numero", 64),
             c("Piso", "Piso", 50), c("Depto", "Depto", 50), c("Sector", "Sector", 56), c("Torre", "Torre", 50),
             c("Manzana", "Manzana", 64), c("Cod. Postal", "CodPost", 80),
             ConNombre(c("Prov.", "Provincia", 50), Listas::Provincias),
             c("Localidad", "Localidad", 150), c("Cuotaparte", "CuotaParte", 100), c("Valuación", "ValorNominal", 100)},
            {QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")},
            {QStringLiteral("CUIT"), QStringLiteral("Periodoinformado"), QStringLiteral("NroFondo")}};
}

// One seek per fund in the index on (CUIT, period, fund, Edit): the funds are walked in order
// from the lowest, and each gives its highest Edit. A declaration-wide index on Edit would cost
// every import of a million holders a million more index writes.
double MayorEditCuotapartistas(db::Database& base, double cuit, double periodo) {
    // The recursive part walks the funds upward from the lowest NroFondo and ends with a NULL row
    // that the filters drop. Each fund then gives its own MAX(Edit), and the UNION adds rows with
    // a NULL NroFondo, which MIN skips during the walk. For example, funds 1 and 3 with Edits
    // {1,2} and {5} give the maxima 2 and 5, so the result is 5.
    const QVariant mayor = base.scalar(
        QStringLiteral("WITH RECURSIVE fondos(nro) AS ("
                       " SELECT MIN(NroFondo) FROM FonInvTitulares WHERE CUIT = ?1 AND Periodoinformado = ?2"
                       " UNION ALL"
                       " SELECT (SELECT MIN(t.NroFondo) FROM FonInvTitulares t"
                       "         WHERE t.CUIT = ?1 AND t.Periodoinformado = ?2 AND t.NroFondo > fondos.nro)"
                       " FROM fondos WHERE fondos.nro IS NOT NULL) "
                       "SELECT MAX(mayor) FROM ("
                       " SELECT (SELECT MAX(t.Edit) FROM FonInvTitulares t"
                       "         WHERE t.CUIT = ?1 AND t.Periodoinformado = ?2 AND t.NroFondo = fondos.nro) AS mayor"
                       " FROM fondos WHERE fondos.nro IS NOT NULL"
                       " UNION ALL"
                       " SELECT MAX(Edit) FROM FonInvTitulares"
                       " WHERE CUIT = ?1 AND Periodoinformado = ?2 AND NroFondo IS NULL)"),
        {cuit, periodo});
    // With no rows at all, MAX is NULL and the result is 0.
    return mayor.isNull() ? 0 : mayor.toDouble();
}

Cuotapartistas::Cuotapartistas(db::Database& base, double cuit, double periodo)
    : filas_(base, QStringLiteral("FonInvTitulares"), ColumnasDe(camposEscritos()), cuit, periodo), cuit_(cuit), periodo_(periodo) {}

FilasDeclaracion Cuotapartistas::delFondo(double nroFondo) const {
    return filas_.donde(QStringLiteral("NroFondo"), nroFondo);
}

double Cuotapartistas::proximoEdit(double nroFondo) const {
    // An empty fund gives 1 even when other funds reach Edit 7. A fund with rows gives 8 when the
    // declaration's highest Edit is 7.
    return delFondo(nroFondo).vacia() ? 1 : MayorEditCuotapartistas(filas_.base(), cuit_, periodo_) + 1;
}

double Cuotapartistas::agrego(double nroFondo, const FilaCuotapartista& fila) {
    // The Edit is read and the row appended under one transaction, and the commit comes only after
    // both.
    db::Transaction tx(filas_.base());
    const double edit = proximoEdit(nroFondo);
    delFondo(nroFondo).agrego(valoresDe(fila), edit);
    tx.commit();
    return edit;
}

bool Cuotapartistas::modifico(qint64 rowid, const FilaCuotapartista& fila) {
    // valoresDe holds no Edit, so the stored Edit is left as it was.
    return filas_.modifico(rowid, valoresDe(fila));
}

bool Cuotapartistas::existeDocumento(double nroFondo, int codigoDocumento, double numeroDocumento,
                                     std::optional<qint64> exceptoRowid) const {
    // Only the given fund counts, so the same document in another fund is no clash. exceptoRowid
    // keeps a row being modified from matching itself.
    return delFondo(nroFondo).existeDocumento(codigoDocumento, numeroDocumento, exceptoRowid);
}
