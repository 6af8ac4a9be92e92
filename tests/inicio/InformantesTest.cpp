/*
 * Tests the informant store below the window: adding, modifying, removing and counting
 * declarations against real host and declaration databases in a fresh program folder. It also
 * covers the name and CUIT filter, the natural-person check and host database creation. The
 * fixture lists `kListada` as an exception, and `filas` counts rows straight from the host file,
 * so the checks see what was written. A validation result is empty on success; otherwise it holds
 * a message, the object name to focus and a title.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/ExcepcionesCuit.h"
#include "host/BasesHost.h"
#include "host/FiltroInformantes.h"
#include "host/Informantes.h"
#include "host/PersonaJuridica.h"
#include "support/Cli.h"
#include "support/Fixtures.h"

namespace {

using host::DatosInformante;

const QString kListada = QStringLiteral("30500000020");  // no check digit fits: only the host's list lets it in

// A valid informant whose address has every field set, province 12 included; tests change one
// field to make a single fault.
DatosInformante empresa(const QString& cuit, const QString& nombre = QStringLiteral("Alfa S.A.")) {
    return {cuit, nombre, {QStringLiteral("San Martín"), QStringLiteral("100"), QStringLiteral("Rosario"),
                           QStringLiteral("S2000ABC"), 12}};
}

// Reads the province table from the application folder, using the shared password.
host::ListaProvincias provincias(const ProgramFolder& folder) {
    return host::ListaProvincias::leo(folder.appFolder() + QStringLiteral("QT820547.mdb"), password());
}

// A program folder whose host holds the demo informant and lists one CUIT as an exception.
struct InformantesTest : ::testing::Test {
    ProgramFolder folder{ProgramFolder::defaultHost() + QStringList{QStringLiteral("--exception"), kListada}};
    host::Informantes informantes{host::LugarHost{folder.root(), password()}, folder.declarations(), provincias(folder)};

    QStringList cuits() const {
        QStringList lista;
        for (const host::Contribuyente& c : informantes.lista()) lista << c.cuit;
        return lista;
    }
    // Opens the host file anew on each call, so the count reflects what is on disk.
    int filas(const char* tabla) {
        db::Database vesk = db::Database::open(folder.root() + QStringLiteral("vesk.mdb"), password());
        return vesk.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))).toInt();
    }
};

TEST_F(InformantesTest, AddRefusesTheFirstFaultAndWritesNothing) {
    struct Caso {
        const char* nombre;
        DatosInformante datos;
        QString mensaje;
        QString foco;
    };
    // Each copy below changes one field of a valid informant, so every case carries exactly one
    // fault.
    DatosInformante sinCalle = empresa(QStringLiteral("30-54668997-9"));
    sinCalle.domicilio.calle = QStringLiteral("   ");
    DatosInformante sinLocalidad = empresa(QStringLiteral("30-54668997-9"));
    sinLocalidad.domicilio.localidad.clear();
    DatosInformante numeroLargo = empresa(QStringLiteral("30-54668997-9"));
    numeroLargo.domicilio.numero = QStringLiteral("1234567");
    DatosInformante otraProvincia = empresa(QStringLiteral("30-54668997-9"));
    otraProvincia.domicilio.provincia = 77;
    const QList<Caso> casos = {
        {"no CUIT", empresa(QString()), QStringLiteral("Ingrese el CUIT del informante."), QStringLiteral("CtlCuit")},
        {"half a CUIT", empresa(QStringLiteral("3054668")),
         QStringLiteral("El CUIT debe tener once dígitos: ingréselo completo, como NN-NNNNNNNN-N."), QStringLiteral("CtlCuit")},
        {"wrong check digit", empresa(QStringLiteral("30-54668997-8")),
         QStringLiteral("El dígito verificador del CUIT no es correcto: revise el número e ingréselo nuevamente."),
         QStringLiteral("CtlCuit")},
        {"natural person", empresa(QStringLiteral("20123456786")),
         QStringLiteral("Este Aplicativo permite solamente el ingreso de Personas Jurídicas. Ingrese el CUIT de la "
                        "empresa: sus dos primeros dígitos son 30 o más."),
         QStringLiteral("CtlCuit")},
        {"listed already, written otherwise", empresa(QStringLiteral("30500010912")),
         QStringLiteral("El CUIT 30-50001091-2 ya está en la lista de informantes, como EMPRESA DE PRUEBA S.A.: para "
                        "cambiar sus datos, modifíquelo."),
         QStringLiteral("CtlCuit")},
        {"no name", empresa(QStringLiteral("30-54668997-9"), QStringLiteral("  ")),
         QStringLiteral("Ingrese el nombre o la razón social del informante."), QStringLiteral("TxtNombre")},
        {"no street", sinCalle, QStringLiteral("Ingrese la calle del domicilio del informante."), QStringLiteral("TxtCalle")},
        {"no locality", sinLocalidad, QStringLiteral("Ingrese la localidad del domicilio del informante."),
         QStringLiteral("TxtLocalidad")},
        {"street number too wide", numeroLargo,
         QStringLiteral("El número de la calle puede tener hasta 6 caracteres: corríjalo."), QStringLiteral("TxtNumero")},
        {"no such province", otraProvincia,
         QStringLiteral("La provincia 77 no está en la tabla de provincias: elija una de la tabla (por ejemplo 0, "
                        "CAPITAL FEDERAL)."),
         QStringLiteral("CmbProv")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ResultadoValidacion r = informantes.agrego(c.datos);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensaje, c.mensaje);
        EXPECT_EQ(r->foco, c.foco);
        // After each refusal both tables still hold only the demo informant's one row.
        EXPECT_EQ(filas("contribs"), 1);
        EXPECT_EQ(filas("domicilio"), 1);
    }
}

TEST_F(InformantesTest, AddStoresTheHostsFormUpperCaseAndTrimmed) {
    // An undashed CUIT and padded, mixed-case text are stored dashed, trimmed and upper-cased,
    // accented letters included.
    DatosInformante datos = empresa(QStringLiteral("30546689979"), QStringLiteral("  Peña & Cía. s.r.l. "));
    datos.domicilio.numero = QStringLiteral(" 12b ");
    ASSERT_FALSE(informantes.agrego(datos).has_value());
    ASSERT_FALSE(informantes.agrego(empresa(kListada, QStringLiteral("zeta sa"))).has_value());

    const QList<host::Contribuyente> lista = informantes.lista();
    ASSERT_EQ(lista.size(), 3);
    // Spanish order: EMPRESA, PEÑA, ZETA.
    EXPECT_EQ(lista.at(1).cuit, QStringLiteral("30-54668997-9"));
    EXPECT_EQ(lista.at(1).nombre, QStringLiteral("PEÑA & CÍA. S.R.L."));
    ASSERT_TRUE(lista.at(1).domicilio.has_value());
    EXPECT_EQ(lista.at(1).domicilio->calle, QStringLiteral("SAN MARTÍN"));
    EXPECT_EQ(lista.at(1).domicilio->numero, QStringLiteral("12B"));
    EXPECT_EQ(lista.at(1).domicilio->codpost, QStringLiteral("S2000ABC"));
    EXPECT_EQ(lista.at(1).domicilio->provincia, 12);
    EXPECT_EQ(lista.at(2).cuit, QStringLiteral("30-50000002-0"));
    // Each stored informant gets its own number.
    EXPECT_NE(lista.at(1).numero, lista.at(2).numero);
    EXPECT_NE(lista.at(1).numero, lista.at(0).numero);
    // Province 12 reads as SANTA FE from the table, giving "SAN MARTÍN 12B, ROSARIO (S2000ABC),
    // SANTA FE".
    EXPECT_EQ(host::TextoDomicilio(*lista.at(1).domicilio, informantes.provincias()),
              QStringLiteral("SAN MARTÍN 12B, ROSARIO (S2000ABC), SANTA FE"));
}

// What the start-up reads is what the launcher wrote: the program starts for the new informant.
TEST_F(InformantesTest, TheStartUpFindsAnAddedInformantByItsDashedCuit) {
    // A freshly opened host database finds the new informant by its dashed CUIT, with an address
    // row. The undashed lookup finds nothing, so only the dashed form is stored.
    ASSERT_FALSE(informantes.agrego(empresa(QStringLiteral("30-54668997-9"))).has_value());
    db::Database vesk = host::AbroVesk(host::LugarHost{folder.root(), password()});
    const std::optional<host::Contribuyente> c = host::BuscoContribuyente(vesk, QStringLiteral("30-54668997-9"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->nombre, QStringLiteral("ALFA S.A."));
    EXPECT_TRUE(host::TieneDomicilio(vesk, c->numero));
    EXPECT_FALSE(host::BuscoContribuyente(vesk, QStringLiteral("30546689979")).has_value());
}

TEST_F(InformantesTest, ModifyChangesNameAndAddressOnlyAndRemoveTakesBothRows) {
    const QString demo = QString::fromLatin1(ProgramFolder::kCuitDigits);
    // The CUIT in the changed data differs, yet the stored CUIT stays the demo's, and the address
    // row is replaced rather than added.
    DatosInformante cambio = empresa(QStringLiteral("30-99999999-5"), QStringLiteral("Nueva Razón"));
    ASSERT_FALSE(informantes.modifico(demo, cambio).has_value());
    const QList<host::Contribuyente> lista = informantes.lista();
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista.at(0).cuit, QString::fromLatin1(ProgramFolder::kCuit));
    EXPECT_EQ(lista.at(0).nombre, QStringLiteral("NUEVA RAZÓN"));
    EXPECT_EQ(lista.at(0).domicilio->localidad, QStringLiteral("ROSARIO"));
    EXPECT_EQ(filas("domicilio"), 1);

    cambio.nombre.clear();
    // Both refusals return a value: an empty name points focus at the name field, and an unlisted
    // CUIT is reported in dashed form.
    EXPECT_EQ(informantes.modifico(demo, cambio)->foco, QStringLiteral("TxtNombre"));
    EXPECT_EQ(informantes.modifico(QStringLiteral("30546689979"), empresa(QString()))->mensaje,
              QStringLiteral("El CUIT 30-54668997-9 no está en la lista de informantes: revise el número."));

    // Removal deletes both the informant row and its address row; a second removal of the same
    // CUIT is refused.
    ASSERT_FALSE(informantes.quito(demo).has_value());
    EXPECT_EQ(filas("contribs"), 0);
    EXPECT_EQ(filas("domicilio"), 0);
    EXPECT_TRUE(informantes.quito(demo).has_value());
}

TEST_F(InformantesTest, CountsTheDeclarationsOfTheInformantOnly) {
    const QString demo = QString::fromLatin1(ProgramFolder::kCuitDigits);
    // With no declaration database, the count is 0 and no file is created.
    EXPECT_EQ(informantes.declaraciones(demo), 0);  // no declaration database yet
    EXPECT_FALSE(QFile::exists(folder.declarations()));
    ASSERT_TRUE(CreoDeclaracionCli(folder));
    {
        db::Database base = db::Database::open(folder.declarations(), password());
        // CUITs are stored as numbers in `Cabecera`, and `?1`/`?2` are bound in list order. With
        // the row written by `CreoDeclaracionCli`, the demo has two declarations and the other
        // CUIT has one.
        for (const auto& [cuit, periodo] : {std::pair{30500010912.0, 2023}, std::pair{30546689979.0, 2024}})
            base.run(QStringLiteral("INSERT INTO Cabecera (CUIT, PeriodoInformado, Secuencia, TipoInforme, "
                                    "MarcaSociedad, PatrimonioNeto) VALUES (?1, ?2, '00', '1', 'N', 1000)"),
                     {cuit, periodo});
    }
    EXPECT_EQ(informantes.declaraciones(demo), 2);
    EXPECT_EQ(informantes.declaraciones(QStringLiteral("30546689979")), 1);
}

TEST(FiltroInformantesTest, NarrowsByNameOrCuitDigits) {
    auto contribuyente = [](const char* cuit, const char* nombre) {
        return host::Contribuyente{QString::fromLatin1(cuit), QString::fromUtf8(nombre), 0, std::nullopt};
    };
    const QList<host::Contribuyente> lista = {contribuyente("30-50001091-2", "EMPRESA DE PRUEBA S.A."),
                                              contribuyente("30546689979", "PEÑA HERMANOS"),
                                              contribuyente("30-70707070-2", "ACME 3050 SRL")};
    struct Caso {
        const char* texto;
        QStringList quedan;
    };
    // Empty or blank text keeps every row in its input order. Name matching ignores case and
    // accents, and digits match a CUIT whether it is stored dashed or not. "3050" keeps one row by
    // its CUIT and one by its name.
    const Caso casos[] = {
        {"", {"EMPRESA DE PRUEBA S.A.", "PEÑA HERMANOS", "ACME 3050 SRL"}},
        {"  ", {"EMPRESA DE PRUEBA S.A.", "PEÑA HERMANOS", "ACME 3050 SRL"}},
        {"pena", {"PEÑA HERMANOS"}},
        {"Peña", {"PEÑA HERMANOS"}},
        {"prueba", {"EMPRESA DE PRUEBA S.A."}},
        {"30-5000", {"EMPRESA DE PRUEBA S.A."}},
        {"3050", {"EMPRESA DE PRUEBA S.A.", "ACME 3050 SRL"}},
        {"89979", {"PEÑA HERMANOS"}},
        {"0-7070", {"ACME 3050 SRL"}},
        {"zeta", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QStringList quedan;
        for (const host::Contribuyente& x : host::FiltroInformantes(lista, QString::fromUtf8(c.texto))) quedan << x.nombre;
        EXPECT_EQ(quedan, c.quedan);
    }
}

TEST(PersonaJuridicaTest, PrefixesBelowThirtyAreNaturalPersons) {
    // Only a two-digit prefix below 30 is refused, and 50 passes. The message here is the first
    // sentence of the one the add path shows.
    const std::pair<const char*, bool> casos[] = {{"20123456786", true}, {"27123456780", true}, {"29000000000", true},
                                                  {"30500010912", false}, {"33710000021", false}, {"50000000000", false}};
    for (const auto& [cuit, refusada] : casos) {
        SCOPED_TRACE(cuit);
        const ResultadoValidacion r = host::RechazoPersonaFisica(QString::fromLatin1(cuit));
        EXPECT_EQ(r.has_value(), refusada);
        if (r) {
            EXPECT_EQ(r->mensaje, QStringLiteral("Este Aplicativo permite solamente el ingreso de Personas Jurídicas."));
            EXPECT_EQ(r->titulo, QStringLiteral("ERROR"));
        }
    }
}

TEST(BasesHostTest, CreatesWhatIsMissingKeyedAndLeavesWhatExists) {
    QTemporaryDir dir;
    // The nested folder does not exist yet; `CreoBasesHost` must create it along with both
    // databases and their tables.
    const host::LugarHost lugar{dir.filePath(QStringLiteral("usuario/rg7316/")), password()};
    host::CreoBasesHost(lugar);
    {
        db::Database vesk = host::AbroVesk(lugar);
        EXPECT_TRUE(vesk.hasTable(QStringLiteral("contribs")));
        EXPECT_TRUE(vesk.hasTable(QStringLiteral("domicilio")));
        host::EscriboContribuyente(vesk, QStringLiteral("30-50001091-2"), QStringLiteral("X"), 1);
        db::Database sistema = host::AbroSistema(lugar);
        EXPECT_TRUE(sistema.hasTable(QStringLiteral("CUITS")));
        EXPECT_TRUE(sistema.hasTable(QStringLiteral("CUITEXTR")));
    }
    // Opening with another password throws, so the file is keyed with `password()`.
    EXPECT_THROW(db::Database::open(lugar.vesk(), QStringLiteral("otra clave")), db::DbError);
    // The inner scope closed both databases before one file is removed; a second call recreates it
    // and keeps the written informant in the other.
    QFile::remove(lugar.sistema());
    host::CreoBasesHost(lugar);
    db::Database vesk = host::AbroVesk(lugar);
    EXPECT_EQ(host::LeoContribuyentes(vesk).size(), 1);
    EXPECT_TRUE(QFile::exists(lugar.sistema()));
    // No scratch file stays behind.
    EXPECT_EQ(QDir(lugar.carpeta).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

}  // namespace
