/*
 * Checks fixed-position imports of fund unit holders (FonInvTitulares) and of foundations: what is
 * stored, how rows are numbered and which inputs refuse the whole file. The fixture's importo
 * writes LineaPrueba lines to a Windows-1252 file, loads the kind's design and builds the kind
 * with the declaration and its amounts. It then runs Importacion, adding or replacing.
 * cuotapartistas() and fundaciones() read the stored rows back in insertion order. Tests chain
 * several runs on one database, so later expectations depend on the rows earlier runs left.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "import/Disenio.h"
#include "import/Importacion.h"
#include "import/RegistroErrores.h"
#include "import/TiposImportacion.h"
#include "shell/Seams.h"
#include "support/RelojImportacion.h"
#include "support/ArchivoTitulares.h"
#include "support/ArchivosImportacion.h"
#include "support/Fixtures.h"
#include "support/MessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/ImportacionPrueba.h"
#include "support/ProgramaAbierto.h"

namespace {

using L = LineaPrueba;
using Estado = ResultadoImportacion::Estado;

// Hides the fixture's importo with one that takes test lines and a replace flag. importes are the
// declaration amounts handed to the kind, which the foundation tests store.
struct ImportacionOtrosTiposTest : ImportacionPrueba {
    ResultadoImportacion importo(const QString& tipo, const QList<L>& lineas, bool reemplaza,
                                 const ImportesDeclaracion& importes = {}) {
        QStringList textos;
        for (const L& l : lineas) textos << l.texto();
        const QString ruta = dir.filePath(QStringLiteral("archivo.txt"));
        EscriboArchivo(ruta, Codifico(textos, Codigo::Windows1252));
        CargoDisenio(base(), tipo);
        // GraboDisenio must return false before the kind is built from the loaded design.
        EXPECT_FALSE(GraboDisenio(base()));
        const auto t = CreoTipoImportacion(tipo, declaracion, importes);
        // reemplaza chooses between replacing the declaration's rows and adding to them.
        return Importacion(base(), ctx.BaseReferencia, *t, declaracion).Importo({ruta, reemplaza});
    }

    // Ordering by rowid follows insertion, so the Edit numbers can be checked in sequence.
    QStringList cuotapartistas() {
        return filasDe(QStringLiteral("SELECT NroFondo, CodigoDocumento, NumeroDocumento, ApellidoyNombre, CuotaParte, "
                                    "ValorNominal, Edit FROM FonInvTitulares ORDER BY rowid"));
    }
    QStringList fundaciones() {
        return filasDe(QStringLiteral("SELECT NumeroDocumento, ApellidoyNombre, FechaInicio, TerminoMandato, FechaCese, "
                                    "PatrimonioNeto, PNActividadExenta, TotalesAnuales, TAActividadExenta "
                                    "FROM Fundaciones ORDER BY rowid"));
    }
};

TEST_F(ImportacionOtrosTiposTest, UnitHoldersAreCommittedPerFundWithTheirEditNumbers) {
    // The first line renames the holder, and "Peña Ana" is stored as "PENA ANA". The second moves
    // it to fund 2 through field 1. The third sets cuotaparte 7 and nominal value 0 through fields
    // 16 and 17. Edit runs 1, 2, 3.
    const auto r = importo(TiposImportacion::Cuotapartistas,
                           {L::cuotapartista(11).con(5, "Peña Ana"), L::cuotapartista(11).con(1, "0002"),
                            L::cuotapartista(12).con(16, "000000000007").con(17, "000000000000")},
                           false);
    EXPECT_EQ(r.estado, Estado::Importado);
    EXPECT_EQ(r.filas, 3);
    EXPECT_EQ(cuotapartistas(), (QStringList{"1|96|11|PENA ANA|100|1500|1", "2|96|11|GOMEZ ANA|100|1500|2",
                                             "1|96|12|GOMEZ ANA|7|0|3"}));
    // Adding: the same holder in the same fund is refused, in another fund accepted; Edit goes on.
    auto again = importo(TiposImportacion::Cuotapartistas, {L::cuotapartista(12).con(1, "0002")}, false);
    EXPECT_EQ(again.estado, Estado::Importado);
    // The added row continues Edit at 4 after the three already stored.
    EXPECT_EQ(cuotapartistas().last(), "2|96|12|GOMEZ ANA|100|1500|4");
    again = importo(TiposImportacion::Cuotapartistas, {L::cuotapartista(11)}, false);
    // Holder 11 is already in fund 1, so the run is refused with a line-0 message and the four
    // rows stay.
    EXPECT_EQ(again.estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, "Este TIPO Y N° DE DOCUMENTO 96-00000000011 YA FUE INGRESADO"}}));
    EXPECT_EQ(cuotapartistas().size(), 4);
    // Replacing numbers by line.
    again = importo(TiposImportacion::Cuotapartistas, {L::cuotapartista(11)}, true);
    EXPECT_EQ(again.estado, Estado::Importado);
    // Replacing drops the earlier rows and restarts Edit at 1.
    EXPECT_EQ(cuotapartistas(), QStringList{"1|96|11|GOMEZ ANA|100|1500|1"});
}

TEST_F(ImportacionOtrosTiposTest, UnitHolderDuplicatesAreCountedPerFund) {
    // Holder 11 appears twice in fund 1 and once in fund 2. The listing holds only the message for
    // 96-00000000011, and the file is refused even in replace mode.
    const auto r = importo(TiposImportacion::Cuotapartistas,
                           {L::cuotapartista(11), L::cuotapartista(11).con(1, "0002"), L::cuotapartista(11),
                            L::cuotapartista().con(2, "80").con(3, CuitValido(50, 1)),
                            L::cuotapartista().con(2, "80").con(3, CuitValido(50, 1))},
                           true);
    EXPECT_EQ(r.estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, "TIPO Y N° DE DOCUMENTO: 96-00000000011 DUPLICADO"}}));
    EXPECT_TRUE(cuotapartistas().isEmpty());
}

TEST_F(ImportacionOtrosTiposTest, OneBadLineOfEitherKindCommitsNothing) {
    auto r = importo(TiposImportacion::Cuotapartistas, {L::cuotapartista(11), L::cuotapartista(12).con(1, "0009")}, true);
    EXPECT_EQ(r.estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{2, "N° DE FONDO(0009): NO HA SIDO DADO DE ALTA, CARGUELO MANUALMENTE "
                                                 "POR LA PANTALLA 'DENOMINACION'."}}));
    EXPECT_TRUE(cuotapartistas().isEmpty());
    // Field 6 set to "3" is an invalid authority character.
    r = importo(TiposImportacion::Fundaciones, {L::fundacion(11), L::fundacion(12).con(6, "3")}, true, {1000, 0, 500, 0});
    EXPECT_EQ(r.estado, Estado::ConErrores);
    EXPECT_EQ(errores(), (QVector<FilaError>{{2, "CARACTER DE ESA AUTORIDAD: EL VALOR ES ERRONEO."}}));
    EXPECT_TRUE(fundaciones().isEmpty());
    // The good lines of the refused files are kept nowhere.
    EXPECT_EQ(base().scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Fundaciones) + "
                                           "(SELECT COUNT(*) FROM FonInvTitulares)")).toInt(), 0);
}

// Amounts go on the first row only: 11 gets 1000|0|500|0 and the others get zeros. Row 12 has
// fields 8 and 9 zeroed, so its TerminoMandato and FechaCese are stored as 0.
TEST_F(ImportacionOtrosTiposTest, FoundationAmountsGoOnTheFirstRowOnly) {
    // An empty declaration: the box is disabled and unchecked, yet the amounts are stored.
    auto r = importo(TiposImportacion::Fundaciones,
                     {L::fundacion(11).con(4, "Muñoz Eva"), L::fundacion(12).con(8, "00").con(9, "00000000"),
                      L::fundacion(13)},
                     false, {1000, 0, 500, 0});
    EXPECT_EQ(r.estado, Estado::Importado);
    EXPECT_EQ(fundaciones(), (QStringList{"11|MUNOZ EVA|1032020|24|1032022|1000|0|500|0",
                                          "12|LOPEZ RAUL|1032020|0|0|0|0|0|0", "13|LOPEZ RAUL|1032020|24|1032022|0|0|0|0"}));
    // Adding to existing rows keeps the existing first row's amounts.
    r = importo(TiposImportacion::Fundaciones, {L::fundacion(14)}, false, {7, 7, 7, 7});
    // Adding with amounts 7, 7, 7, 7 stores none of them: row 14 gets zeros and row 11 keeps its
    // own.
    EXPECT_EQ(r.estado, Estado::Importado);
    EXPECT_EQ(fundaciones().first(), "11|MUNOZ EVA|1032020|24|1032022|1000|0|500|0");
    EXPECT_EQ(fundaciones().last(), "14|LOPEZ RAUL|1032020|24|1032022|0|0|0|0");
    // Already there, and twice in the file.
    r = importo(TiposImportacion::Fundaciones, {L::fundacion(12)}, false);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, "Este TIPO Y N° DE DOCUMENTO 96-00000000012 YA FUE INGRESADO"}}));
    r = importo(TiposImportacion::Fundaciones, {L::fundacion(15), L::fundacion(15)}, true);
    EXPECT_EQ(errores(), (QVector<FilaError>{{0, "TIPO Y N° DE DOCUMENTO: 96-00000000015 DUPLICADO"}}));
    // Replacing puts the new amounts on the new first row.
    r = importo(TiposImportacion::Fundaciones, {L::fundacion(16), L::fundacion(17)}, true, {1000, -5, 20, 3});
    EXPECT_EQ(r.estado, Estado::Importado);
    // Negative amounts such as -5 are stored as given.
    EXPECT_EQ(fundaciones(), (QStringList{"16|LOPEZ RAUL|1032020|24|1032022|1000|-5|20|3",
                                          "17|LOPEZ RAUL|1032020|24|1032022|0|0|0|0"}));
}

}  // namespace
