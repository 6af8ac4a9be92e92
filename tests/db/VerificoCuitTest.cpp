/*
 * Exercises VerificoCuit, which accepts an eleven-digit CUIT when its weighted check digit holds
 * and, if it does not, only when a host database set through ExcepcionesCuit::configurar lists it.
 * One ProgramFolder is built for the whole suite, with a host database naming kSinDigitoPosible
 * under --exception and kExtranjera under --foreign. Each test points the configuration at that
 * database or somewhere else. TearDown clears the configuration so no test inherits another's path
 * or loaded lists. The tests also cover when the lists are read, that they stay in memory once
 * read, and which files yield no lists.
 */
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

#include "db/Database.h"
#include "db/ExcepcionesCuit.h"
#include "db/Rutinas.h"
#include "support/Fixtures.h"

namespace {

// Check digits worked out by hand with the weights 5,4,3,2,7,6,5,4,3,2,1.
const QString kValida = QStringLiteral("30500010912");       // sum 66
const QString kOtraValida = QStringLiteral("20123456786");   // sum 154
const QString kDigitoMal = QStringLiteral("30500010913");    // sum 67
// The first ten digits leave remainder 1: no check digit makes the sum a multiple of 11.
const QString kSinDigitoPosible = QStringLiteral("30500010980");
// Weighted sum 100, not a multiple of 11, so it is accepted only through the host's foreign list.
const QString kExtranjera = QStringLiteral("30500019910");
// Weighted sum 85: it fails the check digit and is named in neither host list, so it stays refused
// even with the host configured.
const QString kNoListada = QStringLiteral("30500010987");

struct Case {
    QString cuit;
    bool accepted;
};

// SCOPED_TRACE tags each failure with its CUIT, so one call reports every mismatching case instead
// of stopping at the first.
void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cuit.toStdString());
        EXPECT_EQ(VerificoCuit(c.cuit), c.accepted);
    }
}

class VerificoCuitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<ProgramFolder>(ProgramFolder::defaultHost() +
                                                 QStringList{QStringLiteral("--exception"), kSinDigitoPosible,
                                                             QStringLiteral("--foreign"), kExtranjera});
    }
    static void TearDownTestSuite() { folder.reset(); }
    void TearDown() override { ExcepcionesCuit::configurar(QString(), std::nullopt); }

    static QString sistema() { return folder->root() + QStringLiteral("sistema.mdb"); }
    // Reaches the suite's sistema.mdb through a path relative to the application folder, using the
    // fixture password.
    static void useHost() { ExcepcionesCuit::configurar(folder->appFolder() + QStringLiteral("../sistema.mdb"), password()); }

    static std::unique_ptr<ProgramFolder> folder;
};
std::unique_ptr<ProgramFolder> VerificoCuitTest::folder;

TEST_F(VerificoCuitTest, CheckDigitWithoutTheHostDatabase) {
    // With a path that does not exist, only the check digit decides, so kSinDigitoPosible is
    // refused here.
    ExcepcionesCuit::configurar(folder->root() + QStringLiteral("missing/sistema.mdb"), password());
    expectAll({
        {kValida, true},
        {kOtraValida, true},
        {kDigitoMal, false},
        {kSinDigitoPosible, false},
        {QStringLiteral("00000000000"), false},
        {QString(), false},
        {QStringLiteral("abc"), false},
        {QStringLiteral("3050001091"), false},   // missing eleventh digit counts 0: sum 64
        {QStringLiteral("17"), true},            // missing positions count 0: sum 33
        {QStringLiteral("3a500010912"), true},   // a non-digit counts 0, as the zero it replaced
    });
}

TEST_F(VerificoCuitTest, HostListsAcceptFailedCheckDigits) {
    useHost();
    expectAll({
        {kSinDigitoPosible, true},
        {kExtranjera, true},
        {kNoListada, false},
        {kDigitoMal, false},
        {kValida, true},
    });
}

TEST_F(VerificoCuitTest, HostDatabaseIsReadOnlyWhenTheCheckDigitFailsAndThenKept) {
    useHost();
    EXPECT_TRUE(VerificoCuit(kValida));
    // A CUIT whose check digit holds is accepted without the host lists being loaded.
    EXPECT_FALSE(ExcepcionesCuit::cargadas());

    EXPECT_TRUE(VerificoCuit(kSinDigitoPosible));
    EXPECT_TRUE(ExcepcionesCuit::cargadas());

    // With the file moved away, kExtranjera is still accepted, because the lists read by the
    // previous call are kept and not read again. Renaming the file back restores it for the
    // suite's later tests.
    const QString saved = sistema() + QStringLiteral(".saved");
    ASSERT_TRUE(QFile::rename(sistema(), saved));
    EXPECT_TRUE(VerificoCuit(kExtranjera));
    ASSERT_TRUE(QFile::rename(saved, sistema()));
}

TEST_F(VerificoCuitTest, UnreadableHostDatabaseListsNothing) {
    const QString garbage = folder->root() + QStringLiteral("garbage.mdb");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const QString empty = folder->root() + QStringLiteral("empty.mdb");
    db::Database::create(empty, password()).execute(QStringLiteral("CREATE TABLE otra (x TEXT)"));

    struct Unreadable { QString path; std::optional<QString> password; };
    // A missing file, a file of plain bytes, the right file with the wrong password, and a
    // database without the lists: each must fail to load and list nothing.
    const std::vector<Unreadable> cases = {
        {folder->root() + QStringLiteral("missing.mdb"), password()},
        {garbage, password()},
        {sistema(), QStringLiteral("otra clave")},
        {empty, password()},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ExcepcionesCuit lists;
        EXPECT_FALSE(lists.load(c.path, c.password));
        EXPECT_FALSE(lists.contains(kSinDigitoPosible.toDouble()));
    }

    ExcepcionesCuit lists;
    // A fresh reader succeeds on the suite's database, which holds exactly the two entries given
    // at setup.
    EXPECT_TRUE(lists.load(sistema(), password()));
    EXPECT_EQ(lists.size(), 2);
}

}  // namespace
