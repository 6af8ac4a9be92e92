/*
 * Converts a foundation authority between three forms: the screen's values (ValoresFundacion), the
 * stored row (FilaFundacion) and a grid row. One column table, CamposFundacion, gives the names
 * and the order used for the row's values, for reading the grid and for FilasDeclaracion's column
 * list. Fundaciones writes through FilasDeclaracion on table Fundaciones. It keeps the four
 * amounts on a single row: the grid order puts a row with amounts first, and deleting that row
 * moves its amounts to the first remaining row.
 */
#include "entry/Fundaciones.h"

#include <QStringList>
#include <QVariantList>

#include "db/Database.h"
#include "db/Rutinas.h"

namespace {

const QString kDeLaDeclaracion = QStringLiteral(" WHERE CUIT = ? AND Periodoinformado = ?");

// Values come in CamposFundacion order, the same order the constructor hands FilasDeclaracion as
// its columns, so inserts and updates line up.
QVariantList valoresDe(const FilaFundacion& f) { return ValoresDe(CamposFundacion(), f); }

// Zero decimals: 12 gives "12".
QString entero(double valor) { return NumeroComoTexto(valor, 'f', 0); }

}  // namespace

bool FilaFundacion::llevaImportes() const {
    // A row carries the amounts when any one of the four is not 0.
    return patrimonioNeto != 0 || pnActividadExenta != 0 || totalesAnuales != 0 || taActividadExenta != 0;
}

// Rows are equal when every stored column holds an equal value.
bool FilaFundacion::operator==(const FilaFundacion& o) const { return valoresDe(*this) == valoresDe(o); }

FilaFundacion ArmoFilaFundacion(const ValoresFundacion& v, bool conImportes) {
    // Dates become DDMMYYYY: "05/03/2020" gives 5032020, and an empty cease date gives 0. The term
    // "12" gives 12. Permanent gives 1 and every other character gives 2. No cargo gives 0. The
    // country is kept only when the document type shows one.
    const DocumentoFundacion doc = DocumentoDe(v);
    FilaFundacion f;
    f.codigoDocumento = doc.tipo;
    f.numeroDocumento = doc.numero;
    f.pais = MuestraPais(v) ? v.pais.trimmed().toUpper() : QString();
    f.apellidoyNombre = v.apellidoyNombre.trimmed().toUpper();
    f.denominacionCargo = v.cargo.value_or(0);
    f.caracterAutoridad = v.caracter == CaracterAutoridad::Permanente ? 1 : 2;
    f.fechaInicio = FechaComoNumero(v.fechas.inicio);
    f.terminoMandato = leadingNumber(v.fechas.termino);
    f.fechaCese = FechaComoNumero(v.fechas.cese);
    // Without `conImportes` the amounts keep their default of 0.
    if (conImportes) {
        f.patrimonioNeto = leadingNumber(v.patrimonioNeto);
        f.pnActividadExenta = leadingNumber(v.pnActividadExenta);
        f.totalesAnuales = leadingNumber(v.totalesAnuales);
        f.taActividadExenta = leadingNumber(v.taActividadExenta);
    }
    return f;
}

const CamposFila<FilaFundacion>& CamposFundacion() {
    // Built once. The strings are the stored column names, and their order is the column order of
    // every insert and update.
    static const CamposFila<FilaFundacion> c{
        {"codigoDocumento", &FilaFundacion::codigoDocumento},
        {"NumeroDocumento", &FilaFundacion::numeroDocumento},
        {"Pais", &FilaFundacion::pais},
        {"ApellidoyNombre", &FilaFundacion::apellidoyNombre},
        {"DenominacionCargo", &FilaFundacion::denominacionCargo},
        {"CaracterAutoridad", &FilaFundacion::caracterAutoridad},
        {"FechaInicio", &FilaFundacion::fechaInicio},
        {"TerminoMandato", &FilaFundacion::terminoMandato},
        {"FechaCese", &FilaFundacion::fechaCese},
        {"PatrimonioNeto", &FilaFundacion::patrimonioNeto},
        {"PNActividadExenta", &FilaFundacion::pnActividadExenta},
        {"TotalesAnuales", &FilaFundacion::totalesAnuales},
        {"TAActividadExenta", &FilaFundacion::taActividadExenta},
    };
    return c;
}

FilaFundacion FundacionDeGrilla(const FilaGrilla& g) { return LeoFila(CamposFundacion(), g); }

ValoresFundacion ValoresDeFila(const FilaFundacion& fila) {
    ValoresFundacion v;
    // The document type is set first, because MuestraCuit and MuestraPais decide from `v`. The
    // number then goes to either the CUIT field or the document number field.
    v.tipoDocumento = int(fila.codigoDocumento);
    if (MuestraCuit(v)) v.cuit = entero(fila.numeroDocumento);
    else v.nroDoc = entero(fila.numeroDocumento);
    if (MuestraPais(v)) v.pais = fila.pais;
    v.apellidoyNombre = fila.apellidoyNombre;
    v.cargo = int(fila.denominacionCargo);
    v.caracter = fila.caracterAutoridad == 1 ? CaracterAutoridad::Permanente : CaracterAutoridad::Temporaria;
    // 0 gives an empty date field. Any other number is shown with slashes.
    v.fechas.inicio = fila.fechaInicio == 0 ? QString() : FechaConBarras(fila.fechaInicio);
    v.fechas.termino = entero(fila.terminoMandato);
    v.fechas.cese = fila.fechaCese == 0 ? QString() : FechaConBarras(fila.fechaCese);
    // Amounts are shown without decimals, and 0 is shown as "0".
    v.patrimonioNeto = entero(fila.patrimonioNeto);
    v.pnActividadExenta = entero(fila.pnActividadExenta);
    v.totalesAnuales = entero(fila.totalesAnuales);
    v.taActividadExenta = entero(fila.taActividadExenta);
    // Keeps the stored document type and number alongside the editable fields.
    v.documentoOriginal = DocumentoFundacion{int(fila.codigoDocumento), fila.numeroDocumento};
    return v;
}

DefinicionGrilla GrillaFundaciones() {
    auto c = [](const char* titulo, const char* columna, int ancho) {
        return ColumnaGrilla{QString::fromUtf8(titulo), QLatin1String(columna), ancho};
    };
    // The order sorts the four amounts in descending order, so a row with amounts above 0 comes
    // before rows with 0. Ties are broken by document code and number, and OrdenSql adds rowid
    // last.
    return {QStringLiteral("Fundaciones"),
            {ConNombre(c("Código de Documento", "codigoDocumento", 165), Listas::TiposDocumento),
             c("Número de Documento", "NumeroDocumento", 170),
             c("Pais", "Pais", 90), c("Apellido (s) y Nombre(s)", "ApellidoyNombre", 240),
             ConNombre(c("Denominación del Cargo", "DenominacionCargo", 170), Listas::Cargos),
             ConNombre(c("Carácter de esa autoridad", "CaracterAutoridad", 180),
                       NombresGrilla::caracteresAutoridad()),
             ComoFecha(c("Fecha de inicio de la función", "FechaInicio", 200)),
             c("Término del mandato en años", "TerminoMandato", 200),
             ComoFecha(c("Fecha de cese de la función", "FechaCese", 190)),
             c("Valor del Patrimonio Neto", "PatrimonioNeto", 180),
             c("Valor Patrimonio Neto Actividad Exenta", "PNActividadExenta", 270),
             c("Ingresos Totales Anuales", "TotalesAnuales", 180),
             c("Ingresos Totales Anuales Actividad Exenta", "TAActividadExenta", 290)},
            {QStringLiteral("PatrimonioNeto DESC"), QStringLiteral("PNActividadExenta DESC"),
             QStringLiteral("TotalesAnuales DESC"), QStringLiteral("TAActividadExenta DESC"),
             QStringLiteral("codigoDocumento"), QStringLiteral("NumeroDocumento")}};
}

Fundaciones::Fundaciones(db::Database& base, double cuit, double periodo)
    : base_(base), cuit_(cuit), periodo_(periodo), filas_(base, QStringLiteral("Fundaciones"), ColumnasDe(CamposFundacion()), cuit, periodo) {}

bool Fundaciones::importesPendientes() const {
    // SELECT 1 gives null when no row of the declaration has any amount that is not 0, which is
    // the true case.
    return base_
        .scalar(QStringLiteral("SELECT 1 FROM Fundaciones") + kDeLaDeclaracion +
                    QStringLiteral(" AND (PatrimonioNeto <> 0 OR PNActividadExenta <> 0 OR TotalesAnuales <> 0 "
                                   "OR TAActividadExenta <> 0) LIMIT 1"),
                {cuit_, periodo_})
        .isNull();
}

// Inserts run without an Edit column.
void Fundaciones::agrego(const FilaFundacion& fila) { filas_.agrego(valoresDe(fila)); }

bool Fundaciones::modifico(qint64 rowid, const FilaFundacion& fila) { return filas_.modifico(rowid, valoresDe(fila)); }

void Fundaciones::elimino(qint64 rowid, double patrimonioNeto) {
    db::Transaction tx(base_);
    // The deleted row's amounts are read before it goes, inside the same transaction as the move.
    db::Statement st = base_.prepare(QStringLiteral("SELECT PatrimonioNeto, PNActividadExenta, TotalesAnuales, "
                                                    "TAActividadExenta FROM Fundaciones") +
                                     kDeLaDeclaracion + QStringLiteral(" AND rowid = ?"));
    st.bindAll({cuit_, periodo_, rowid});
    // A rowid outside the declaration leaves here without deleting anything.
    if (!st.next()) return;
    FilaFundacion borrada;
    borrada.patrimonioNeto = st.value(0).toDouble();
    borrada.pnActividadExenta = st.value(1).toDouble();
    borrada.totalesAnuales = st.value(2).toDouble();
    borrada.taActividadExenta = st.value(3).toDouble();
    // The read statement is released before the delete and the update run.
    st = db::Statement();
    filas_.elimino(rowid);
    // Only the row that carried the amounts passes them on.
    if (borrada.llevaImportes()) {
        // The first remaining row in grid order, by document code and number once the amounts row
        // is gone.
        const QVariant siguiente =
            base_.scalar(QStringLiteral("SELECT rowid FROM Fundaciones") + kDeLaDeclaracion + QStringLiteral(" ORDER BY ") +
                             OrdenSql(GrillaFundaciones().orden) + QStringLiteral(" LIMIT 1"),
                         {cuit_, periodo_});
        // With no remaining row, the amounts go nowhere. Otherwise the caller's `patrimonioNeto`
        // replaces the deleted net worth, and the other three amounts move as stored.
        if (!siguiente.isNull())
            base_.run(QStringLiteral("UPDATE Fundaciones SET PatrimonioNeto = ?, PNActividadExenta = ?, "
                                     "TotalesAnuales = ?, TAActividadExenta = ? WHERE rowid = ?"),
                      {patrimonioNeto, borrada.pnActividadExenta, borrada.totalesAnuales, borrada.taActividadExenta,
                       siguiente});
    }
    tx.commit();
}
