/*
 * Tests helpers shared by the person entry screens: how province codes are written as text, CUIT
 * validity and the rule that applies it, the minimum date rule, and how stored codes are matched
 * against the reference lists. The last test opens the application's reference database from a
 * program folder and loads every list through CodigosListas.
 */
#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/Rutinas.h"
#include "entry/FechasMandato.h"
#include "entry/ListasReferencia.h"
#include "entry/ReglasPersona.h"
#include "support/Fixtures.h"

namespace {

TEST(ReglasPersona, TextoProvinciaHasAtLeastTwoDigits) {
    // Codes below 10 get a leading zero; 100 keeps its three digits, and -1 is written unpadded.
    const std::pair<int, const char*> casos[] = {{0, "00"}, {7, "07"}, {42, "42"}, {99, "99"}, {100, "100"}, {-1, "-1"}};
    for (const auto& [provincia, texto] : casos) EXPECT_EQ(TextoProvincia(provincia), QString::fromLatin1(texto));
}

// The CUIT control's policy: eleven digits, not zero, a right check digit; no exception list.
TEST(ReglasPersona, OneCuitPolicyForEveryCuitDocument) {
    const struct {
        const char* cuit;
        bool valida;
    } cuits[] = {{"20123456786", true}, {"20123456780", false}, {"00000000000", false},
                 {"2012345678", false}, {"201234567860", false}, {"2012345678a", false}};
    for (const auto& c : cuits) EXPECT_EQ(CuitValida(QString::fromLatin1(c.cuit)), c.valida) << c.cuit;

    const VerificoCuitFn politica = [](const QString& cuit) { return CuitValida(cuit); };
    const QString mensaje = MensajesCuit::Fondos;
    // The refusal carries the given message, the title "ERROR" and the given focus field.
    EXPECT_EQ(ReglaDigitoCuit(kDocCuit, QStringLiteral("20123456780"), politica, mensaje, QStringLiteral("TxtCUIT")),
              (Rechazo{mensaje, QStringLiteral("ERROR"), QStringLiteral("TxtCUIT")}));
    EXPECT_FALSE(ReglaDigitoCuit(kDocCuil, QStringLiteral("20123456786"), politica, mensaje, QString()));
    // The rule ignores a document of type 96 even when the number fails, and an empty policy
    // function also means no check.
    EXPECT_FALSE(ReglaDigitoCuit(96, QStringLiteral("20123456780"), politica, mensaje, QString()));
    EXPECT_FALSE(ReglaDigitoCuit(kDocCuit, QStringLiteral("20123456780"), {}, mensaje, QString()));
}

TEST(ReglasPersona, DatesBeforeTheMinimumAreRefused) {
    // 31/12/1949 is refused and 01/01/1950 accepted; a null date is not refused by this rule.
    EXPECT_EQ(ReglaFechaMinima(QDate(1949, 12, 31), QStringLiteral("txtfecha")),
              (Rechazo{kMensajeFechaMinima, QStringLiteral("ERROR"), QStringLiteral("txtfecha")}));
    EXPECT_FALSE(ReglaFechaMinima(QDate(1950, 1, 1), QStringLiteral("txtfecha")));
    EXPECT_FALSE(ReglaFechaMinima(QDate(), QStringLiteral("txtfecha")));
}

// A stored code is chosen only when its list offers it, as the screen's list shows it.
TEST(ReglasPersona, CodesAreChosenByTheListsThatOfferThem) {
    ProgramFolder folder;
    // Opens the reference database found in the program folder, using the password from the
    // fixtures.
    db::Database referencia = db::Database::open(folder.appFolder() + QStringLiteral("QT820547.mdb"), password());
    const CodigosListas listas = CodigosListas::cargar(referencia);
    // elegido returns a code only when that list offers it, and nullopt otherwise.
    EXPECT_EQ(listas.elegido(Listas::TiposDocumento, 96), 96);
    EXPECT_EQ(listas.elegido(Listas::TiposDocumento, 55), std::nullopt);
    EXPECT_EQ(listas.elegido(Listas::Provincias, 0), 0);
    EXPECT_EQ(listas.elegido(Listas::Provincias, 15), std::nullopt);
    EXPECT_EQ(listas.elegido(Listas::Directores, 12), std::nullopt);
    EXPECT_EQ(listas.elegido(Listas::Cargos, 0), std::nullopt);
    // entidad gives nullopt when its first argument is missing or the pair is not found.
    EXPECT_EQ(listas.entidad(std::nullopt, 27), std::nullopt);
    EXPECT_EQ(listas.entidad(1, 999), std::nullopt);
    // With width 2, "02-BUENOS AIRES" reads as code 2, found at index 1; a code found in no item
    // gives -1.
    EXPECT_EQ(IndiceDeCodigo({QStringLiteral("00-CAPITAL"), QStringLiteral("02-BUENOS AIRES")}, 2, 2), 1);
    EXPECT_EQ(IndiceDeCodigo({QStringLiteral("00-CAPITAL")}, 15, 2), -1);
}

}  // namespace
