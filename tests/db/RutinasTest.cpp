/*
 * Unit tests for the shared text, number, date and drive routines, the postal-code check against
 * the province table, and the open-file dialog's filter translation and hook. Most tests run a
 * table of inputs and expected outputs through one routine, with SCOPED_TRACE naming the failing
 * input. The drive tests build a small /sys tree in a temporary folder, and the dialog test
 * installs a hook so no window opens.
 */
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "db/Database.h"
#include "db/Provincias.h"
#include "db/Rutinas.h"
#include "platform/Unidades.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "support/Fixtures.h"

namespace {

// The source literals are UTF-8, so accented inputs must be decoded with fromUtf8.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(Rutinas, LeadingNumberReadsLikeVal) {
    struct Case { const char* text; double expected; };
    // Blanks among the digits are skipped, reading stops at the first other character, and one
    // sign and one decimal point are taken. So " 1 2x" reads 12, "30-50001091-2" reads 30, and
    // empty or non-numeric text reads 0.
    const std::vector<Case> cases = {
        {"30500010912", 30500010912.0}, {"30-50001091-2", 30}, {" 1 2x", 12}, {"-5", -5},
        {"+7", 7}, {"1.5.3", 1.5}, {"", 0}, {"abc", 0}, {"5-3", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(leadingNumber(u(c.text)), c.expected);
    }
}

// The shortcut for whole numbers must write what the general formatter writes.
TEST(Rutinas, NumeroComoTextoWritesAsQStringNumber) {
    // The values include negative zero, halves that exercise rounding, numbers at and beyond 15
    // digits, and tiny fractions, so a fast path for whole numbers is tested exactly where it
    // could diverge.
    const double valores[] = {0.0, -0.0, 1, -1, 7, 100, 1000, 20123456, 30500010912.0, -30500010912.0,
                              999999999999999.0, -999999999999999.0, 1e15, 1e15 + 2, 1e16, 1e20, 0.5, 1.5, 2.5,
                              -2.5, 12.345, 99.999, 0.004, 1e-7, 123456789.125};
    // Every value is tried in fixed, general and exponent formats at several precisions.
    const std::pair<char, int> formatos[] = {{'f', 0}, {'f', 2}, {'f', 16}, {'f', 17}, {'g', 15}, {'g', 17}, {'g', 6}, {'e', 2}};
    for (const double v : valores)
        for (const auto& [formato, precision] : formatos)
            EXPECT_EQ(NumeroComoTexto(v, formato, precision), QString::number(v, formato, precision))
                << v << ' ' << formato << precision;
}

TEST(Rutinas, CharacterClasses) {
    struct Case { const char* text; bool numeric; bool alphabetic; };
    // EsNumerico accepts only ASCII digits, and EsAlfabetico accepts only letters with no blanks;
    // empty text is neither. Ñ, ñ and ¥ count as letters, while Á, dotless ı and Arabic digits do
    // not.
    const std::vector<Case> cases = {
        {"0123456789", true, false}, {"", false, false}, {"12a", false, false}, {"ABC", false, true},
        {"abc", false, true}, {"ÑANDU", false, true}, {"peña", false, true}, {"A B", false, false},
        {"Á", false, false}, {"¥", false, true}, {"ı", false, false}, {"١٢", false, false}, {"12.5", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EsNumerico(u(c.text)), c.numeric);
        EXPECT_EQ(EsAlfabetico(u(c.text)), c.alphabetic);
    }
}

TEST(Rutinas, NormalizoTextoReplacesOneForOne) {
    struct Case { QString text; QString expected; };
    // Each code point becomes exactly one character. Accents are dropped, & and the apostrophe
    // become blanks, control characters and unknown symbols become a blank, and the emoji, two
    // UTF-16 units, becomes a single blank.
    const std::vector<Case> cases = {
        {u("Peña & Cía."), u("Pena   Cia.")},
        {u("ÁÄÀÉËÈÍÏÌÓÖÒÚÜÙ"), u("AAAEEEIIIOOOUUU")},
        {u("áäàéëèíïìóöòúüù"), u("aaaeeeiiiooouuu")},
        {u("ÑAÑO ñoño"), u("NANO nono")},
        {u("¥¤"), u("Nn")},  // DOS Ñ and ñ read as Windows-1252
        {u("O'Neil"), u("O Neil")},
        {u("a\tb\nc") + QChar(0x1F), u("a b c ")},
        {u("âº°ç"), u("    ")},
        {u("a😀b"), u("a b")},
        {u("€ 100"), u("€ 100")},
        {u("CALLE 25 DE MAYO 1/2-3"), u("CALLE 25 DE MAYO 1/2-3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(NormalizoTexto(c.text), c.expected);
    }
    EXPECT_EQ(ReemplazoCaracter(QLatin1Char('x')), QLatin1Char(' '));
}

TEST(Rutinas, PaddingToWidth) {
    struct Case { QString text; int width; QString zeros; QString blanks; };
    // CompletoCeros pads with leading zeros and never shortens, while CompletoBlancos pads with
    // trailing blanks and truncates to the width. So 12345 at width 3 gives 12345 and 123.
    const std::vector<Case> cases = {
        {u("12345"), 3, u("12345"), u("123")},
        {u("ABCDE"), 3, u("ABCDE"), u("ABC")},
        {u("12"), 5, u("00012"), u("12   ")},
        {u("123"), 3, u("123"), u("123")},
        {u(""), 2, u("00"), u("  ")},
        {u("Ñ"), 2, u("0Ñ"), u("Ñ ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.width));
        EXPECT_EQ(CompletoCeros(c.text, c.width), c.zeros);
        EXPECT_EQ(CompletoBlancos(c.text, c.width), c.blanks);
    }
}

TEST(Rutinas, SacoCaracterRemovesEveryOccurrence) {
    EXPECT_EQ(SacoCaracter(u("1.234.567,89"), QLatin1Char('.')), u("1234567,89"));
    EXPECT_EQ(SacoCaracter(u("abc"), QLatin1Char('x')), u("abc"));
    EXPECT_EQ(SacoCaracter(u(""), QLatin1Char('.')), u(""));
}

TEST(Rutinas, CambioSignoUsesTheLocaleSeparators) {
    struct Case { const char* text; char decimal; const char* expected; };
    // CambioSigno negates in place, trimming blanks and removing the separator that is not the
    // given decimal mark. Zero and non-numeric text stay unchanged, and a 14-digit value keeps
    // every digit.
    const std::vector<Case> cases = {
        {"1234", '.', "-1234"},      {"-12.5", '.', "12.5"},  {"-12,5", ',', "12,5"},
        {"1.234,5", ',', "-1234,5"}, {"1,234.5", '.', "-1234.5"}, {"0", ',', "0"},
        {"  7 ", ',', "-7"},         {"abc", '.', "abc"},     {"12345678901234", '.', "-12345678901234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = u(c.text);
        CambioSigno(text, QLatin1Char(c.decimal));
        EXPECT_EQ(text, u(c.expected));
    }
}

TEST(Rutinas, DateConversions) {
    struct Slashes { const char* text; const char* expected; };
    // Slashes are removed only from a full dd/mm/yyyy text; any other shape comes back unchanged.
    const std::vector<Slashes> without = {
        {"05/03/2004", "05032004"}, {"5/3/2004", "5/3/2004"}, {"05-03-2004", "05-03-2004"}, {"", ""},
    };
    for (const Slashes& c : without) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FechaSinBarras(u(c.text)), u(c.expected));
    }
    struct Number { double value; const char* expected; };
    // The number is read as ddmmyyyy with the day padded to two digits, so 5032004 gives
    // 05/03/2004 and 0 gives all zeros.
    const std::vector<Number> with = {{5032004, "05/03/2004"}, {31122003, "31/12/2003"}, {0, "00/00/0000"}};
    for (const Number& c : with) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FechaConBarras(c.value), u(c.expected));
    }
}

TEST(Rutinas, SeparoCadenaEndsWithAnEmptyPiece) {
    const QChar nul(u'\0');
    struct Case { QString text; QChar separator; QStringList expected; };
    // The piece after the last separator is kept even when empty. A NUL-separated drive list
    // therefore ends with an empty item, and an empty text gives two empty pieces.
    const std::vector<Case> cases = {
        {u("A:\\") + nul + u("C:\\"), nul, {u("A:\\"), u("C:\\"), QString()}},
        {QString(), QLatin1Char(','), {QString(), QString()}},
        {u("a,,b"), QLatin1Char(','), {u("a"), QString(), u("b"), QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SeparoCadena(c.text, c.separator), c.expected);
    }
}

TEST(Rutinas, BorroTablaMatchesTheExactName) {
    QTemporaryDir dir;
    db::Database base = db::Database::create(dir.filePath(QStringLiteral("t.mdb")), std::nullopt);
    base.execute(QStringLiteral("CREATE TABLE tmpImportacion (x TEXT)"));
    base.execute(QStringLiteral("CREATE TABLE Otra (x TEXT)"));

    // Names are matched case-sensitively: a lowercase spelling deletes nothing and returns false,
    // as does a table that does not exist.
    EXPECT_FALSE(BorroTabla(base, QStringLiteral("tmpimportacion")));
    EXPECT_FALSE(BorroTabla(base, QStringLiteral("Nada")));
    EXPECT_EQ(base.tables(), (QStringList{QStringLiteral("tmpImportacion"), QStringLiteral("Otra")}));

    EXPECT_TRUE(BorroTabla(base, QStringLiteral("tmpImportacion")));
    EXPECT_EQ(base.tables(), QStringList{QStringLiteral("Otra")});
}

// Postal codes against the delivered province table.
class VerificoCodPostTest : public ::testing::Test {
protected:
    // Loads the province table once for the whole suite. The folder and database are local here,
    // so only the loaded Provincias outlives this function.
    static void SetUpTestSuite() {
        ProgramFolder folder;
        db::Database referencia = db::Database::open(folder.appFolder() + QStringLiteral("QT820547.mdb"), password());
        provincias = std::make_unique<Provincias>(Provincias::cargar(referencia));
    }
    // Releases the shared table when the suite ends.
    static void TearDownTestSuite() { provincias.reset(); }
    static std::unique_ptr<Provincias> provincias;
};
std::unique_ptr<Provincias> VerificoCodPostTest::provincias;

TEST_F(VerificoCodPostTest, FollowsTheProvinceLetter) {
    struct Case { const char* provincia; const char* codPost; bool accepted; };
    // Province codes are read as numbers, so 00 is 0, and an unknown province rejects every code.
    // The long form is the province letter, four digits and three letters (Ñ counts), in any case
    // and with blanks trimmed. Plain and long forms have separate limits, as 1600 and C1600ABC
    // show for letter C.
    const std::vector<Case> cases = {
        // Capital Federal, letter C
        {"0", "1425", true}, {"0", "1599", true}, {"0", "1600", false}, {"0", "C1425ABC", true},
        {"0", "C1600ABC", true}, {"0", "C1601ABC", false}, {"0", "B1425ABC", false},
        {"00", "c1425abc", true}, {"0", " 1425 ", true},
        // Buenos Aires, letter B
        {"1", "1900", true}, {"1", "0900", true}, {"1", "B1900ABC", true}, {"1", "B1599ABC", false},
        {"1", "B19001BC", false}, {"1", "B190ABC", false}, {"1", "190", false}, {"1", "19000", false},
        {"1", "B1900AB1", false}, {"1", "B1900ÑÑÑ", true}, {"1", "", false},
        // no province 15
        {"15", "1900", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.provincia) + " " + c.codPost);
        EXPECT_EQ(VerificoCodPost(*provincias, u(c.provincia), u(c.codPost)), c.accepted);
    }
}

TEST(Unidades, DriveTypeFromTheFileSystem) {
    struct Case { const char* type; bool readOnly; bool removable; TipoUnidad expected; };
    // The file-system name decides first: iso9660 and read-only udf are CD-ROM, tmpfs and ramfs
    // are RAM disks, and NFS and SMB are network drives. Otherwise the removable flag decides, and
    // read-only alone still leaves a disk Fija.
    const std::vector<Case> cases = {
        {"iso9660", true, false, TipoUnidad::CdRom}, {"udf", true, true, TipoUnidad::CdRom},
        {"udf", false, true, TipoUnidad::Removible}, {"tmpfs", false, false, TipoUnidad::RamDisk},
        {"ramfs", false, false, TipoUnidad::RamDisk}, {"nfs4", false, false, TipoUnidad::Red},
        {"cifs", false, false, TipoUnidad::Red},      {"smb3", false, false, TipoUnidad::Red},
        {"vfat", false, true, TipoUnidad::Removible}, {"ext4", false, false, TipoUnidad::Fija},
        {"ext4", true, false, TipoUnidad::Fija},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(tipoDeUnidad(QByteArray(c.type), c.readOnly, c.removable), c.expected);
    }
    // A path that does not exist gives Desconocida.
    EXPECT_EQ(tipoDeUnidad(QStringLiteral("/no/such/folder/here")), TipoUnidad::Desconocida);
}

TEST(Unidades, RemovableFlagOfTheDiskOrItsPartition) {
#ifdef _WIN32
    GTEST_SKIP() << "Linux's /sys layout of block devices: Windows tells a drive's kind itself";
#endif
    // A small copy of the kernel's layout: class/block/<name> links into devices/.
    QTemporaryDir sys;
    const QString devices = sys.path() + QStringLiteral("/devices/pci0/block/");
    const auto disk = [&](const QString& name, const char* removable) {
        QDir().mkpath(devices + name);
        QFile flag(devices + name + QStringLiteral("/removable"));
        ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
        flag.write(removable);
    };
    disk(QStringLiteral("sdz"), "1\n");
    disk(QStringLiteral("sda"), "0\n");
    // sdz1 sits under sdz with a partition marker and no removable file of its own, so the check
    // must climb to its parent disk's flag.
    QDir().mkpath(devices + QStringLiteral("sdz/sdz1"));
    QFile partition(devices + QStringLiteral("sdz/sdz1/partition"));
    ASSERT_TRUE(partition.open(QIODevice::WriteOnly));
    partition.close();
    QDir().mkpath(sys.path() + QStringLiteral("/class/block"));
    // class/block entries are symlinks named after the last path part, each pointing into devices.
    for (const char* link : {"sdz", "sda", "sdz/sdz1"})
        QFile::link(devices + QLatin1String(link),
                    sys.path() + QStringLiteral("/class/block/") + QFileInfo(QLatin1String(link)).fileName());

    struct Case { const char* device; bool removable; };
    // An unknown device and a name outside /dev, like overlay, both give false.
    const std::vector<Case> cases = {
        {"/dev/sdz", true}, {"/dev/sdz1", true}, {"/dev/sda", false}, {"/dev/sdq", false}, {"overlay", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(unidadRemovible(QLatin1String(c.device), sys.path()), c.removable);
    }
}

TEST(Unidades, ListsTheVolumeOfATemporaryFolder) {
    QTemporaryDir dir;
    // The root path of the temporary folder's volume must appear among the listed drives.
    EXPECT_TRUE(ListoUnidades().contains(QStorageInfo(dir.path()).rootPath()));
}

TEST(DialogoAbrirArchivo, FilterPairsBecomeNameFilters) {
    struct Case { const char* filter; QStringList expected; };
    // Each description and pattern pair becomes one name filter. Semicolons turn into spaces, each
    // extension is also added in uppercase, *.* becomes *, and an empty description leaves just
    // the patterns. A trailing bar or a description with no pattern adds nothing.
    const std::vector<Case> cases = {
        {"Archivos de texto (*.txt; *.prn)|*.txt;*.prn|Archivos de texto (*.txt)|*.txt|"
         "Archivos de texto (*.prn)|*.prn|Todos los archivos (*.*)|*.*",
         {u("Archivos de texto (*.txt *.TXT *.prn *.PRN)"), u("Archivos de texto (*.txt *.TXT)"),
          u("Archivos de texto (*.prn *.PRN)"), u("Todos los archivos (*)")}},
        {"Datos|*.dat|", {u("Datos (*.dat *.DAT)")}},
        {"|*.csv", {u("*.csv *.CSV")}},
        {"Sin patrones", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(filtrosDeNombre(u(c.filter)), c.expected);
    }
}

TEST(DialogoAbrirArchivo, AsksThroughTheHook) {
    // Clears the hook when the test ends, even after a failed assertion, so later tests see no
    // hook.
    struct RestoreDialog {
        ~RestoreDialog() { setDialogoAbrirArchivoHook({}); }
    } restore;
    PedidoArchivo asked;
    // The surrounding blanks and the newline must be trimmed from the hook's answer.
    QString answer = QStringLiteral("  /datos/TITULARES.TXT \n");
    setDialogoAbrirArchivoHook([&](const PedidoArchivo& pedido) {
        asked = pedido;
        return answer;
    });
    const QString filter = QStringLiteral("Textos|*.txt");

    EXPECT_EQ(DialogoAbrirArchivo(nullptr, filter, QStringLiteral("Abrir Archivo"), QStringLiteral("/datos")),
              QStringLiteral("/datos/TITULARES.TXT"));
    EXPECT_EQ(asked.titulo, QStringLiteral("Abrir Archivo"));
    EXPECT_EQ(asked.carpeta, QStringLiteral("/datos"));
    EXPECT_EQ(asked.filtros, filtrosDeNombre(filter));

    // An empty answer from the hook comes back as an empty path.
    answer.clear();
    EXPECT_EQ(DialogoAbrirArchivo(nullptr, filter, QStringLiteral("Abrir Archivo"), QStringLiteral("/datos")),
              QString());
}

}  // namespace
