/*
 * Tests copying a saved declaration to a later period. ReglasCopia decides from the typed fields
 * and the saved headers whether a copy may be made, and turns an accepted request into a
 * PedidoCopia. CopioDeclaracion then writes that request into a declarations database. The rule
 * tests run in memory against a fixed current date and a fixed header list. The CopiaEnBase
 * fixture builds a fresh database per test, fills it with SQL inserts, and compares rows before
 * and after a copy, including what travels, what stays put and a rollback after a failure at any
 * step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "db/Creacion.h"
#include "db/Database.h"
#include "declarations/Declaraciones.h"
#include "declarations/ReglasCopia.h"
#include "support/Fixtures.h"

using namespace declarations;

namespace {

constexpr double kCuit = 30500010912.0;
constexpr double kOtroCuit = 30600000004.0;

// Flattens a refusal into one string so that a mismatch prints message, title and focus field side
// by side.
std::string texto(const std::optional<Rechazo>& r) {
    return r ? (r->mensaje + QStringLiteral(" | ") + r->titulo + QStringLiteral(" | ") + r->foco).toStdString()
             : std::string("(accepted)");
}

// Sets only period, sequence, generation date and kind.
CabeceraGuardada guardada(double periodo, const char* secuencia, const char* tipo) {
    CabeceraGuardada c;
    c.periodo = periodo;
    c.secuencia = QString::fromLatin1(secuencia);
    c.fechaGeneracion = QStringLiteral("15032004");
    c.tipoInforme = QString::fromLatin1(tipo);
    return c;
}

TEST(ReglasCopia, ChecksInTheirOrder) {
    struct Caso {
        const char* nombre;
        SolicitudCopia solicitud;
        const char* mensaje;  // nullptr when the copy is accepted
        const char* foco;
    };
    const auto pido = [](const char* origen, const char* secuencia, const char* tipo, const char* destino,
                         const char* patrimonio = "1500") {
        return SolicitudCopia{QString::fromLatin1(origen), QString::fromLatin1(secuencia), QString::fromLatin1(tipo),
                              QString::fromLatin1(destino), QString::fromLatin1(patrimonio)};
    };
    // Each case expects the message of the first check that refuses it, so a request that breaks
    // several rules shows which check runs first.
    const std::vector<Caso> casos{
        {"no year", pido("2003", "01", "1", " "), "Debe ingresar el Período de Destino.", "TxtAnioDestino"},
        // Years compare as numbers; what the field cannot hold is refused as leaving it refuses it.
        {"three digits", pido("2003", "01", "1", "203"), "El Período no puede ser anterior al que quiere Copiar.",
         "TxtAnioDestino"},
        {"five digits", pido("2003", "01", "1", "20045"), "Debe ingresar los cuatro dígitos del año.", "TxtAnioDestino"},
        {"five digits below the current year", pido("2003", "01", "1", "10000"),
         "Debe ingresar los cuatro dígitos del año.", "TxtAnioDestino"},
        {"letters", pido("2003", "01", "1", "20a4"), "El Año debe ser numérico.", "TxtAnioDestino"},
        {"one digit", pido("2003", "01", "1", "2"), "El Período no puede ser anterior al que quiere Copiar.",
         "TxtAnioDestino"},
        {"next year", pido("2003", "01", "1", "2006"), "El Período que intenta generar no puede ser mayor al actual.",
         "TxtAnioDestino"},
        {"same year from original", pido("2003", "00", "1", "2003"), "Está queriendo Copiar el mismo Período y Secuencia.",
         "TxtAnioDestino"},
        {"earlier year", pido("2003", "01", "1", "2002"), "El Período no puede ser anterior al que quiere Copiar.",
         "TxtAnioDestino"},
        {"same year from rectifying", pido("2003", "01", "1", "2003"),
         "Está queriendo Copiar un Período con una Secuencia anterior.", "TxtAnioDestino"},
        {"other kind in destination", pido("2003", "01", "1", "2004"), "Para este Período ya tiene un Proceso cargado.",
         "TxtAnioDestino"},
        {"destination exists", pido("2002", "00", "3", "2004"), "El Período que intenta generar ya existe.",
         "TxtAnioDestino"},
        {"no net worth", pido("2003", "01", "1", "2005", ""), "Debe ingresar el Patrimonio Neto de Destino.", "txtPatNeto"},
        {"only a minus", pido("2003", "01", "1", "2005", "-"), "Debe ingresar el Patrimonio Neto de Destino.",
         "txtPatNeto"},
        {"accepted", pido("2003", "01", "1", "2005", "-1500"), nullptr, nullptr},
    };
    // The current date, 1 Feb 2005, makes 2005 the latest destination allowed. The saved headers
    // are 2002 kind 3, 2003 rectifying kind 1 and 2004 kind 3. So 2004 refuses a kind-1 copy
    // because another kind is loaded there, and refuses a kind-3 copy because it already exists,
    // while 2005 is free.
    const ReglasCopia reglas(QDate(2005, 2, 1), kCuit,
                             {guardada(2002, "00", "3"), guardada(2003, "01", "1"), guardada(2004, "00", "3")});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const AceptacionCopia r = reglas.acepto(caso.solicitud);
        const std::optional<Rechazo> esperado =
            caso.mensaje ? std::optional<Rechazo>(Rechazo{QString::fromUtf8(caso.mensaje), QStringLiteral("ERROR"),
                                                          QString::fromLatin1(caso.foco)})
                         : std::nullopt;
        EXPECT_EQ(texto(r.rechazo), texto(esperado));
        // A request is produced exactly when there is no refusal.
        EXPECT_EQ(r.pedido.has_value(), !caso.mensaje);
    }
    // Running the accepted case again shows what the request carries: the CUIT given to the rules,
    // both years as numbers, the kind, and the net worth parsed with its sign, -1500.
    const AceptacionCopia aceptada = reglas.acepto(casos.back().solicitud);
    ASSERT_TRUE(aceptada.pedido);
    EXPECT_EQ(aceptada.pedido->cuit, kCuit);
    EXPECT_EQ(aceptada.pedido->periodoOrigen, 2003);
    EXPECT_EQ(aceptada.pedido->periodoDestino, 2005);
    EXPECT_EQ(aceptada.pedido->tipoInforme, QStringLiteral("1"));
    EXPECT_EQ(aceptada.pedido->patrimonioNeto, -1500);
}

TEST(ReglasCopia, CaptionByKind) {
    const std::vector<std::pair<const char*, const char*>> casos{
        {"1", "Copiar Declaración Jurada -- Participaciones Societarias"},
        {"2", "Copiar Declaración Jurada -- Fondo Común de Inversión"},
        {"3", "Copiar Declaración Jurada -- Fundaciones y Asociaciones Civiles"}};
    for (const auto& [tipo, titulo] : casos) EXPECT_EQ(TituloCopia(QString::fromLatin1(tipo)).toStdString(), titulo);
}

// A declaration database with the rows each case needs.
struct CopiaEnBase : ::testing::Test {
    ProgramFolder carpeta;
    db::Database base;

    void SetUp() override {
        // Each test gets a new ProgramFolder and a newly created declarations database, so rows
        // never leak between tests.
        CreoBaseDeclaraciones(carpeta.declarations(), password(), carpeta.appFolder() + QStringLiteral("QT820547.mdb"));
        base = db::Database::open(carpeta.declarations(), password());
    }

    // Placeholders ?1..?n follow the map's order. QVariantMap::keys() and values() both come out
    // in key order, so column names and bound values line up.
    void inserto(const QString& tabla, const QVariantMap& valores) {
        QStringList marcas;
        for (int i = 1; i <= valores.size(); ++i) marcas << QStringLiteral("?%1").arg(i);
        base.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabla, valores.keys().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 valores.values());
    }

    // A complete header row: sequence and kind vary per case, and the other fields are fixed
    // content that a copy must carry over or replace.
    void cabecera(double cuit, double periodo, const char* secuencia, const char* tipo) {
        inserto(QStringLiteral("Cabecera"),
                {{"CUIT", cuit}, {"PeriodoInformado", periodo}, {"Secuencia", secuencia},
                 {"Denominacion", "EMPRESA DE PRUEBA S.A."}, {"MarcaSociedad", "S"}, {"PatrimonioNeto", 90000.0},
                 {"FechaGeneracion", "15032004"}, {"TipoInforme", tipo}, {"LugaryFecha", "BUENOS AIRES 15/03/2004"},
                 {"ApyNFirma", "PEREZ JUAN"}, {"CaracterFirma", "PRESIDENTE"}, {"Dependencia", 12.0}});
    }

    // Edit is a parameter so that the row comparisons can check that a copied row keeps its own
    // Edit value.
    void titular(double cuit, double periodo, double edit, const char* nombre) {
        inserto(QStringLiteral("Titulares"),
                {{"CUIT", cuit}, {"Periodoinformado", periodo}, {"TipoPersona", "F"}, {"Caracter", 1.0},
                 {"Entidad", 2.0}, {"ApellidoyNombre", nombre}, {"Calle", "CORRIENTES"}, {"Numero", "1234"},
                 {"Piso", "3"}, {"Depto", "B"}, {"Sector", ""}, {"Torre", "T1"}, {"Manzana", ""},
                 {"CodPost", "C1043AAZ"}, {"Provincia", 0.0}, {"Localidad", "CAPITAL"}, {"CodigoDocumento", 96.0},
                 {"NumeroDocumento", 20123456.0}, {"Pais", ""}, {"CantidadAcciones", 1500.0},
                 {"PorcentajeParticipacion", 12.35}, {"ValorNominal", 10.0}, {"Valuacion", 15000.0},
                 {"SaldoAcreedores", 0.0}, {"Edit", edit}});
    }

    // Kind-1 declaration of 2003 with every detail table filled, beside rows that must not travel.
    void declaracionDeAcciones() {
        // Besides kCuit's 2003 declaration, this adds a 2002 header and another CUIT's 2003
        // header, each with a Titulares row; none of these may reach the destination.
        cabecera(kCuit, 2002, "00", "1");
        cabecera(kCuit, 2003, "01", "1");
        cabecera(kOtroCuit, 2003, "00", "1");
        // Edit values 3 and 7 are not consecutive, so renumbering during the copy would show in
        // the row comparison.
        titular(kCuit, 2003, 3, "GOMEZ ANA");
        titular(kCuit, 2003, 7, "LOPEZ LUIS");
        titular(kCuit, 2002, 1, "DE OTRO AÑO");
        titular(kOtroCuit, 2003, 1, "DE OTRA CUIT");
        inserto(QStringLiteral("DatosGlobal"),
                {{"CUIT", kCuit}, {"PeriodoInformado", 2003.0}, {"CantidadAcciones", 50.0},
                 {"PorcentajeParticipacion", 4.5}, {"ValorNominal", 1.0}, {"Valuacion", 50.0}, {"SaldoAcreedores", 3.0}});
        inserto(QStringLiteral("Directores"),
                {{"CUIT", kCuit}, {"Periodoinformado", 2003.0}, {"ApellidoyNombre", "DIAZ EVA"}, {"Calle", "PERU"},
                 {"Numero", "10"}, {"Piso", ""}, {"Depto", ""}, {"Sector", ""}, {"Torre", ""}, {"Manzana", ""},
                 {"CodPost", "1000"}, {"Provincia", 1.0}, {"Localidad", "LA PLATA"}, {"CodigoDocumento", 80.0},
                 {"NumeroDocumento", 27111111119.0}, {"Pais", ""}, {"CodigoCaracter", 2.0},
                 {"FechaVtoMandato", 31122005.0}, {"Edit", 4}});
        for (double numero : {2.0, 5.0})
            inserto(QStringLiteral("Fondo"), {{"CUIT", kCuit}, {"PeriodoInformado", 2003.0},
                                              {"Nombre", QStringLiteral("FONDO %1").arg(numero)}, {"Numero", numero}});
        // Holders for fund 5 are inserted before those for fund 2, so comparing in rowid order
        // also checks that the copy keeps insertion order.
        for (const auto& [fondo, edit] : {std::pair{5.0, 2}, std::pair{2.0, 9}})
            inserto(QStringLiteral("FonInvTitulares"),
                    {{"CUIT", kCuit}, {"Periodoinformado", 2003.0}, {"NroFondo", fondo}, {"CodigoDocumento", 94.0},
                     {"NumeroDocumento", 555.0}, {"Pais", "URUGUAY"}, {"ApellidoyNombre", "SILVA RAUL"},
                     {"Calle", "RIVERA"}, {"Numero", "5"}, {"Piso", ""}, {"Depto", ""}, {"Sector", ""}, {"Torre", ""},
                     {"Manzana", ""}, {"CodPost", ""}, {"Provincia", 0.0}, {"Localidad", "MONTEVIDEO"},
                     {"CuotaParte", 100.25}, {"ValorNominal", 1.5}, {"Edit", edit}});
    }

    // Every column but the period, with its storage type, in stored order.
    QStringList filas(const QString& tabla, double periodo) {
        // Rows are read in rowid order with the period column dropped. A copy therefore equals its
        // source only if values, storage types and row order all match.
        db::Statement st = base.prepare(
            QStringLiteral("SELECT * FROM %1 WHERE CUIT = ?1 AND PeriodoInformado = ?2 ORDER BY rowid").arg(tabla));
        st.bind(1, kCuit).bind(2, periodo);
        QStringList resultado;
        while (st.next()) {
            QStringList valores;
            // The column name is compared ignoring case, so the period column is dropped however
            // its table spells it.
            for (int c = 0; c < st.columnCount(); ++c)
                if (st.columnName(c).compare(QLatin1String("PeriodoInformado"), Qt::CaseInsensitive) != 0)
                    valores << st.columnName(c) + '=' + st.value(c).typeName() + ':' + st.value(c).toString();
            resultado << valores.join('|');
        }
        return resultado;
    }

    // Every row of every table, with storage types and tagged by table name; two dumps are equal
    // only if the database content is unchanged.
    QStringList volcado() {
        QStringList todo;
        for (const QString& tabla : base.tables()) {
            db::Statement st = base.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
            while (st.next()) {
                QString fila = tabla;
                for (int c = 0; c < st.columnCount(); ++c)
                    fila += '|' + QString::fromLatin1(st.value(c).typeName()) + ':' + st.value(c).toString();
                todo << fila;
            }
        }
        return todo;
    }

    // Temporal holds detail rows during a copy; after any copy, whether it succeeds or fails, it
    // must be empty.
    qint64 filasEnTemporal() { return base.scalar(QStringLiteral("SELECT COUNT(*) FROM Temporal")).toLongLong(); }
};

const QStringList kTablasDeAcciones{QStringLiteral("Titulares"), QStringLiteral("DatosGlobal"),
                                     QStringLiteral("Directores"), QStringLiteral("Fondo"),
                                     QStringLiteral("FonInvTitulares")};

// Copies kCuit's kind-1 declaration of 2003 to 2004 with a net worth of 123456.
const PedidoCopia kAcciones{kCuit, 2003, QStringLiteral("1"), 2004, 123456.0};

TEST_F(CopiaEnBase, CopiesTheDeclarationWithItsDetailRows) {
    declaracionDeAcciones();
    QMap<QString, QStringList> origen;
    for (const QString& tabla : kTablasDeAcciones) origen[tabla] = filas(tabla, 2003);

    CopioDeclaracion(base, kAcciones);

    // Headers come back in period order (2002, 2003, 2004), so the new one is last.
    const QList<CabeceraGuardada> cabeceras = LeoCabeceras(base, kCuit);
    ASSERT_EQ(cabeceras.size(), 3);
    const CabeceraGuardada& nueva = cabeceras.last();
    EXPECT_EQ(nueva.periodo, 2004);
    EXPECT_EQ(nueva.secuencia, QStringLiteral("00"));
    // The copy is a fresh original: sequence 00, generation date zeroed and the requested net
    // worth, while the signature comes from the source header.
    EXPECT_EQ(nueva.fechaGeneracion, QStringLiteral("00000000"));
    EXPECT_EQ(nueva.patrimonioNeto, 123456.0);
    EXPECT_EQ(nueva.tipoInforme, QStringLiteral("1"));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT ApyNFirma FROM Cabecera WHERE PeriodoInformado = 2004")).toString(),
              QStringLiteral("PEREZ JUAN"));
    // The source header keeps its own sequence and date.
    EXPECT_EQ(cabeceras[1].secuencia, QStringLiteral("01"));
    EXPECT_EQ(cabeceras[1].fechaGeneracion, QStringLiteral("15032004"));

    for (const QString& tabla : kTablasDeAcciones) {
        SCOPED_TRACE(tabla.toStdString());
        EXPECT_FALSE(origen[tabla].isEmpty());
        // Destination rows equal the source rows, and the source rows are unchanged.
        EXPECT_EQ(filas(tabla, 2004), origen[tabla]);
        EXPECT_EQ(filas(tabla, 2003), origen[tabla]);
    }
    // Only the two 2003 holders travel; the 2002 row and the other CUIT's row do not.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Titulares WHERE PeriodoInformado = 2004")).toInt(), 2);
    EXPECT_EQ(filasEnTemporal(), 0);
}

TEST_F(CopiaEnBase, AFailureHalfwayLeavesTheDatabaseAsItWas) {
    declaracionDeAcciones();
    // Snapshot of the whole database, compared after each provoked failure.
    const QStringList antes = volcado();
    struct FalloProvocado : std::runtime_error {
        FalloProvocado() : std::runtime_error("provoked") {}
    };
    // Header just written; detail rows waiting in Temporal; everything done but emptying Temporal.
    for (int fallaEn : {6, 9, 26}) {
        SCOPED_TRACE(fallaEn);
        // The third argument is called with a step number as the copy proceeds; throwing at a step
        // aborts the copy there.
        EXPECT_THROW(CopioDeclaracion(base, kAcciones,
                                      [fallaEn](int numero) {
                                          if (numero == fallaEn) throw FalloProvocado();
                                      }),
                     FalloProvocado);
        // The throw must leave no open transaction and the content equal to the snapshot. Because
        // of this, each iteration starts from the same state.
        EXPECT_FALSE(base.inTransaction());
        EXPECT_EQ(volcado(), antes);
    }
}

TEST_F(CopiaEnBase, FoundationNetWorthGoesOnTheAmountsRow) {
    struct Caso {
        const char* nombre;
        std::vector<double> totalesAnuales;  // one foundation row each; 0 is an authority without amounts
        int filaConPatrimonio;
    };
    // In the first case the first row with amounts is index 1, so the net worth goes there and not
    // on the leading authority row. When no row has amounts, it goes on the first row.
    const std::vector<Caso> casos{{"amounts from the second row on", {0, 500, 300, 0}, 1}, {"authorities only", {0, 0}, 0}};
    // Each case uses its own period, 2001 and then 2002, copied ten years on to 2011 and 2012, so
    // the cases never see each other's rows.
    double periodo = 2000;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ++periodo;
        cabecera(kCuit, periodo, "00", "3");
        for (double total : caso.totalesAnuales)
            inserto(QStringLiteral("Fundaciones"),
                    {{"CUIT", kCuit}, {"Periodoinformado", periodo}, {"codigoDocumento", 80.0},
                     {"NumeroDocumento", 20111111112.0}, {"ApellidoyNombre", "RUIZ"}, {"DenominacionCargo", 3.0},
                     {"FechaInicio", 1012003.0}, {"PatrimonioNeto", 0.0}, {"TotalesAnuales", total}});
        CopioDeclaracion(base, PedidoCopia{kCuit, int(periodo), QStringLiteral("3"), int(periodo) + 10, 777.0});

        db::Statement st = base.prepare(QStringLiteral(
            "SELECT PatrimonioNeto, TotalesAnuales FROM Fundaciones WHERE PeriodoInformado = ?1 ORDER BY rowid"));
        st.bind(1, periodo + 10);
        // Every foundation row is copied in order with its own TotalesAnuales; only the chosen row
        // gets 777, and the others keep 0.
        for (int fila = 0; fila < int(caso.totalesAnuales.size()); ++fila) {
            ASSERT_TRUE(st.next());
            EXPECT_EQ(st.value(0).toDouble(), fila == caso.filaConPatrimonio ? 777.0 : 0.0) << fila;
            EXPECT_EQ(st.value(1).toDouble(), caso.totalesAnuales[fila]) << fila;
        }
        // No extra rows reached the destination.
        EXPECT_FALSE(st.next());
        EXPECT_EQ(filasEnTemporal(), 0);
    }
}

}  // namespace
