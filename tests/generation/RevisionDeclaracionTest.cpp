/*
 * Checks the review of a stored declaration by building declarations in a DeclaracionPrueba,
 * running RevisoDeclaracion over them and comparing the findings with the expected table, row,
 * name and message. The helpers override one column of a row, review with the fixture's CUIT,
 * period 2024 and a fixed date, and flatten findings to text. The tests cover clean data, findings
 * in table and entry order, declaration-level checks and zero amounts. The last test derives its
 * expected findings from the entry grid and the screen's rules, so the review and the screen must
 * agree on every odd stored value.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "db/Provincias.h"
#include "db/Rutinas.h"
#include "entry/Cuotapartistas.h"
#include "entry/ModeloGrilla.h"
#include "generation/Registros.h"
#include "generation/RevisionDeclaracion.h"
#include "generation/Verificaciones.h"

using namespace generation;

namespace {

// Expected both for a fund row with no unit holders and for a unit holder whose fund number is 9,
// as the second test shows.
const QString kFaltaFondo = QStringLiteral(
    "No puede GENERAR la presentación, porque aún no ha cargado\nComprobantes de algún Fondo Común de Inversión.");
// Every row sharing the repeated type and number gets this finding, the first one entered as well
// as the later one.
const QString kDuplicado = QStringLiteral("Este TIPO y NUMERO de DOCUMENTO ya han sido cargados");

// Taking the row by value returns a changed copy, so calls nest, as con(con(r, a, x), b, y), and
// the fixture's row is left as it was.
QVariantMap con(QVariantMap fila, const char* columna, const QVariant& valor) {
    fila.insert(QString::fromLatin1(columna), valor);
    return fila;
}

// The fixed date keeps the findings the same on any day the tests run. References are loaded again
// from BaseReferencia on each call. The tests pass tipo 1 for the default fixture and 3 for the
// one built with "3".
std::vector<Hallazgo> reviso(DeclaracionPrueba& d, int tipo) {
    DeclaracionARevisar r;
    r.cuit = DeclaracionPrueba::kCuit;
    r.periodo = 2024;
    r.tipo = tipo;
    r.marcaSociedad = QStringLiteral("S");
    r.hoy = QDate(2025, 3, 31);
    return RevisoDeclaracion(d.ctx.BaseDeclaraciones, ReferenciasRevision::cargar(d.ctx.BaseReferencia), r);
}

// Each finding becomes table|row|name|detail on its own line, and an empty list gives "".
// Comparing strings makes gtest print the whole list when any finding differs.
std::string texto(const std::vector<Hallazgo>& hallazgos) {
    QStringList lineas;
    for (const Hallazgo& h : hallazgos) lineas << QStringList{h.tabla, h.fila, h.nombre, h.detalle}.join('|');
    return lineas.join('\n').toStdString();
}

// The name is read as UTF-8, and edit is the entry number that a finding reports as its row: edit
// 3 gives row "3".
QVariantMap titular(DeclaracionPrueba& d, const char* nombre, double edit, double documento) {
    return d.titularAceptado(QString::fromUtf8(nombre), edit, documento);
}

QVariantMap cuotapartista(DeclaracionPrueba& d, double fondo, const char* nombre, double edit, double documento) {
    return d.cuotapartistaAceptado(fondo, QString::fromUtf8(nombre), edit, documento);
}

// Returns an empty array when the file cannot be opened, so a missing file still compares as a
// value.
QByteArray bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RevisionDeclaracionTest, CleanDeclarationsHaveNoFinding) {
    DeclaracionPrueba d;
    d.cargoPartSocSinProblemas();
    EXPECT_EQ(texto(reviso(d, 1)), "");
    // VerificoPartSoc also answers false for this clean data.
    EXPECT_FALSE(VerificoPartSoc(d.ctx.BaseDeclaraciones, DeclaracionPrueba::kCuit, 2024));

    DeclaracionPrueba f(QStringLiteral("3"));
    f.inserto("Fundaciones", con(f.fundacion("FUNDADOR UNO"), "FechaCese", 0.0));
    EXPECT_EQ(texto(reviso(f, 3)), "");
}

// One problem of each family, each on its row with the check's or the screen's message, in table
// order and then in order of entry; the database keeps every byte.
TEST(RevisionDeclaracionTest, EveryProblemOnItsRowInTableOrder) {
    DeclaracionPrueba d;
    d.cargoPartSocSinProblemas();
    // Valuacion -5 is expected to give the negative-amount message for TITULARES.
    d.inserto("Titulares", con(titular(d, "FERREYRA JUAN", 3, 20333333), "Valuacion", -5.0));
    // Code 80 with an 11-digit number is expected to fail as "CUIT invalida".
    d.inserto("Titulares", con(con(titular(d, "GARCIA PEDRO", 4, 0), "CodigoDocumento", 80.0), "NumeroDocumento",
                               20123456781.0));
    d.inserto("Titulares", titular(d, "HERRERA SOL", 5, 20111111));  // ALVAREZ ANA's document
    // This row is expected to be reported only for its postal code 1200, and the Directores table
    // is reported as "Representantes".
    d.inserto("Directores", con(con(con(d.director("IBARRA LIA", 2), "FechaVtoMandato", 31122024.0), "CodPost", "1200"),
                                "NumeroDocumento", 20222222223.0));
    d.inserto("Fondo", {{"Numero", 2.0}, {"Nombre", "FONDO SIN TITULARES"}});
    d.inserto("FonInvTitulares", cuotapartista(d, 9, "JUAREZ TEO", 3, 30555666));
    // Closing first lets the file's bytes be read with no open connection. The review then runs on
    // a new connection, and after closing again the bytes must match, so the review writes
    // nothing.
    d.ctx.BaseDeclaraciones.close();
    const QByteArray antes = bytes(d.folder().declarations());
    d.ctx.BaseDeclaraciones = AbroBase(d.ctx, d.ctx.rutaDeclaraciones());

    const std::vector<Hallazgo> hallazgos = reviso(d, 1);
    const QString negativo = MensajeNegativo(QStringLiteral("TITULARES"));
    // Titulares rows come by edit, then Representantes, Fondos and Cuotapartistas, whatever order
    // they were inserted in.
    EXPECT_EQ(texto(hallazgos),
              texto({{"Titulares", "1", "ALVAREZ ANA", kDuplicado},
                     {"Titulares", "3", "FERREYRA JUAN", negativo},
                     {"Titulares", "4", "GARCIA PEDRO", QStringLiteral("CUIT invalida")},
                     {"Titulares", "5", "HERRERA SOL", kDuplicado},
                     {"Representantes", "2", "IBARRA LIA",
                      QStringLiteral("Si el Código Postal es numérico y no es de Capital Federal, debe ser mayor que 1599.")},
                     {"Fondos", "2", "FONDO SIN TITULARES", kFaltaFondo},
                     {"Cuotapartistas", "3", "JUAREZ TEO", kFaltaFondo}}));

    d.ctx.BaseDeclaraciones.close();
    EXPECT_EQ(bytes(d.folder().declarations()), antes);
}

// Rows stored out of their order of entry are listed in that order: when the first row read has
// a finding (share holders) and when a row out of order comes before any (unit holders).
TEST(RevisionDeclaracionTest, RowsStoredOutOfOrderAreListedInOrderOfEntry) {
    DeclaracionPrueba d;
    d.cargoPartSocSinProblemas();
    // Emptying the table lets the rows be stored as edits 3, 1, 2, out of their order of entry.
    d.ctx.BaseDeclaraciones.execute(QStringLiteral("DELETE FROM Titulares"));
    d.inserto("Titulares", con(titular(d, "CARRIZO EMA", 3, 20333333), "Valuacion", -5.0));
    d.inserto("Titulares", titular(d, "ALVAREZ ANA", 1, 20111111));
    d.inserto("Titulares", con(titular(d, "BENITEZ LUIS", 2, 20222222), "Valuacion", -5.0));
    // The holder stored second becomes the first entered, without locality.
    d.ctx.BaseDeclaraciones.execute(QStringLiteral(
        "UPDATE FonInvTitulares SET Edit = 3 - Edit, Localidad = CASE WHEN Edit = 2 THEN '' ELSE Localidad END"));
    const QString negativo = MensajeNegativo(QStringLiteral("TITULARES"));
    // BENITEZ LUIS (edit 2) must come before CARRIZO EMA (edit 3) even though CARRIZO EMA was
    // stored first. ALVAREZ ANA has no finding.
    EXPECT_EQ(texto(reviso(d, 1)),
              texto({{"Titulares", "2", "BENITEZ LUIS", negativo},
                     {"Titulares", "3", "CARRIZO EMA", negativo},
                     {"Cuotapartistas", "1", "ESPINOSA RUTH", QStringLiteral("La Localidad debe ser ingresada.")}}));
}

// With only a header and no data, two declaration-level findings are expected: first the one about
// no data loaded, then the one about more than one process.
TEST(RevisionDeclaracionTest, DeclarationLevelChecksComeFirst) {
    DeclaracionPrueba d;
    d.cabecera("01", "1");
    const std::vector<Hallazgo> hallazgos = reviso(d, 1);
    ASSERT_EQ(hallazgos.size(), 2u);
    EXPECT_EQ(hallazgos[0].tabla, QStringLiteral("Declaración"));
    EXPECT_TRUE(hallazgos[0].detalle.startsWith(QStringLiteral("No puede GENERAR la presentación, porque aún no ha cargado datos")));
    EXPECT_TRUE(hallazgos[1].detalle.contains(QStringLiteral("más de un Proceso")));
}

// Amounts of 0 are amounts the screen takes: no row is asked for them again.
TEST(RevisionDeclaracionTest, FoundationWithZeroAmountsAndNegativeIncome) {
    // FechaCese 0 and four amounts of 0 must pass, and reinicio clears the data before the case
    // with TotalesAnuales -1.
    DeclaracionPrueba f(QStringLiteral("3"));
    QVariantMap sinImportes = con(f.fundacion("FUNDADOR UNO"), "FechaCese", 0.0);
    for (const char* c : {"PatrimonioNeto", "PNActividadExenta", "TotalesAnuales", "TAActividadExenta"})
        sinImportes.insert(QString::fromLatin1(c), 0.0);
    f.inserto("Fundaciones", sinImportes);
    EXPECT_EQ(texto(reviso(f, 3)), "");

    f.reinicio();
    f.inserto("Fundaciones", con(con(f.fundacion("FUNDADOR DOS"), "FechaCese", 0.0), "TotalesAnuales", -1.0));
    const std::vector<Hallazgo> h = reviso(f, 3);
    ASSERT_FALSE(h.empty());
    // Only the first finding is checked, and it must be the negative-amount message for
    // FUNDACIONES.
    EXPECT_EQ(h[0].detalle, MensajeNegativo(QStringLiteral("FUNDACIONES")));
}

// Whatever a column holds (NULL, a number in a text column, a text in a number column), the check
// reads the row as the screen shows it and answers what the screen's rules answer; a text in a
// column the record writes as a number is also a record the writer refuses.
TEST(RevisionDeclaracionTest, OddStoredValuesReadAsTheScreenReadsThem) {
    DeclaracionPrueba d;
    const Provincias provincias = Provincias::cargar(d.ctx.BaseReferencia);
    DependenciasCuotapartista dep;
    // The postal code rule is bound to the reference provinces, so the test asks the same rules
    // the screen uses.
    dep.verificoCodPost = [&](const QString& p, const QString& cp) { return VerificoCodPost(provincias, p, cp); };
    const ReglasCuotapartista reglas(dep);
    // Each case overwrites one column of an otherwise valid unit holder with NULL, a value of the
    // other type, or blank text.
    const std::vector<std::pair<const char*, QVariant>> casos = {
        {"Calle", QVariant()},          {"Numero", 800.0},          {"CodPost", 1043.0},
        {"CuotaParte", "abc"},          {"CuotaParte", QVariant()}, {"ValorNominal", QVariant()},
        {"NumeroDocumento", "30999888"}, {"CodigoDocumento", QVariant()}, {"Provincia", "x"},
        {"ApellidoyNombre", "  "},      {"Localidad", 7.0},         {"Edit", "siete"},
    };
    for (const auto& [columna, valor] : casos) {
        SCOPED_TRACE(columna);
        // Reloading for each case keeps one case's row out of the next case.
        d.reinicio();
        d.cargoPartSocSinProblemas();
        d.inserto("FonInvTitulares", con(cuotapartista(d, 1, "FARIAS ROSA", 3, 30999888), columna, valor));
        // The inserted row is found among the grid's rows by its rowid, whatever order the grid
        // lists them in.
        const qint64 rowid = d.ctx.BaseDeclaraciones.scalar(QStringLiteral("SELECT max(rowid) FROM FonInvTitulares")).toLongLong();
        // The grid rebuilds the row as the screen shows it for this CUIT, period 2024 and type 1,
        // using '.' as the decimal separator.
        ModeloGrilla grilla(d.ctx.BaseDeclaraciones, GrillaCuotapartistas(), QLatin1Char('.'));
        grilla.releo({DeclaracionPrueba::kCuit, 2024.0, 1.0});
        FilaGrilla guardada;
        for (int i = 0; i < grilla.rowCount(); ++i)
            if (grilla.fila(i).rowid() == rowid) guardada = grilla.fila(i);
        ASSERT_FALSE(guardada.vacia());
        const FilaCuotapartista fila = CuotapartistaDeGrilla(guardada);
        ValoresCuotapartista v = ValoresDeFila(fila);
        const ResultadoValidacion pantalla = reglas.acepto(v);
        std::vector<Hallazgo> esperados;
        // The row key is the edit with no decimals, so 3.0 gives "3".
        const QString clave = QString::number(fila.edit, 'f', 0);
        if (pantalla) esperados.push_back({"Cuotapartistas", clave, fila.apellidoyNombre, pantalla->mensaje});
        // A string stored in CuotaParte or Provincia also adds the record writer's refusal for
        // section 4 of SeccionesPartSoc, after any screen finding.
        const bool textoEnNumero = valor.typeId() == QMetaType::QString && (columna == std::string("CuotaParte") ||
                                                                              columna == std::string("Provincia"));
        if (textoEnNumero)
            esperados.push_back({"Cuotapartistas", clave, fila.apellidoyNombre,
                                 MensajeRegistroInvalido(SeccionesPartSoc()[4])});
        EXPECT_EQ(texto(reviso(d, 1)), texto(esperados));
    }
}

}  // namespace
