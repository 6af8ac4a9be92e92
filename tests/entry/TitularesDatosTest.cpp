/*
 * Tests `Titulares`, which keeps the titular rows of one CUIT and period, against a declarations
 * base built fresh for each test. They also test `ArmoFilaTitular` and `ValoresDeFila`, which turn
 * entered values into a stored row and back. The fixture creates the base, rebuilds its indices
 * and opens it, and each test then builds a `Titulares` on that base for `kCuit` and a period.
 * Rows are made with `fila` and found by name through `rowidDe`, because rows can share an Edit
 * and only the rowid tells them apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "db/Creacion.h"
#include "db/Database.h"
#include "db/ReconstruyoIndices.h"
#include "entry/Titulares.h"
#include "support/Fixtures.h"

namespace {

constexpr double kCuit = 30500010912.0;
constexpr double kPeriodo = 2023;

// Fills every field with fixed values so that rows differ only in name and document; `edit` is
// left unset, since `agrego` assigns it.
FilaTitular fila(const char* nombre, double tipoDocumento, double numeroDocumento) {
    FilaTitular f;
    f.tipoPersona = QStringLiteral("F");
    f.apellidoyNombre = QString::fromUtf8(nombre);
    f.calle = QStringLiteral("RIVADAVIA");
    f.numero = QStringLiteral("100");
    f.codPost = QStringLiteral("1900");
    f.provincia = 1;
    f.localidad = QStringLiteral("LA PLATA");
    f.codigoDocumento = tipoDocumento;
    f.numeroDocumento = numeroDocumento;
    f.cantidadAcciones = 10;
    f.valorNominal = 100;
    return f;
}

class TitularesDatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreoBaseDeclaraciones(folder_.declarations(), password(), folder_.appFolder() + QStringLiteral("QT820547.mdb"));
        // Indices are rebuilt before opening so that the query-plan test checks the same indices a
        // real start leaves.
        ReconstruyoIndices(folder_.declarations(), password());  // as every start does
        base_ = db::Database::open(folder_.declarations(), password());
    }

    // Titulares of another period work on the same table, but their Edits, lookups and rows are
    // kept separate from `kPeriodo`.
    Titulares titulares(double periodo = kPeriodo) { return Titulares(base_, kCuit, periodo); }

    // Each test gives its rows distinct names, so the first rowid returned identifies exactly one
    // row.
    qint64 rowidDe(const char* nombre) {
        return base_.scalar(QStringLiteral("SELECT rowid FROM Titulares WHERE ApellidoyNombre = ?"),
                            {QString::fromLatin1(nombre)})
            .toLongLong();
    }

    ProgramFolder folder_;
    db::Database base_;
};

// Traced: rows get Edits 1, 2 and 3; deleting 3 leaves a largest Edit of 2, so the next row reuses
// 3; deleting 1 leaves 3 as the largest, so the next row gets 4 and the gap at 1 stays.
TEST_F(TitularesDatosTest, NumeraConUnoMasQueElMayorDelPeriodo) {
    Titulares otroPeriodo = titulares(2022);
    otroPeriodo.agrego(fila("OTRO", 96, 1));
    otroPeriodo.agrego(fila("OTRO", 96, 2));

    Titulares datos = titulares();
    struct Paso {
        const char* nombre;
        std::optional<double> eliminar;  // nullopt: add a row
        double editEsperado;             // Edit the added row gets
    };
    const std::vector<Paso> pasos = {
        {"primera fila", std::nullopt, 1}, {"segunda", std::nullopt, 2}, {"tercera", std::nullopt, 3},
        {"borrar la mayor", 3, 0},         {"reusa la mayor", std::nullopt, 3},
        {"borrar una del medio", 1, 0},    {"deja el hueco", std::nullopt, 4},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        if (paso.eliminar) {
            // The name is rebuilt from the Edit number, so it matches the name the row got when it
            // was added, e.g. "TITULAR 3".
            const QString nombre = QStringLiteral("TITULAR %1").arg(*paso.eliminar);
            datos.elimino(rowidDe(qPrintable(nombre)));
            // After `elimino`, reading by that Edit must find no row.
            EXPECT_FALSE(datos.leo(*paso.eliminar).has_value());
        } else {
            const QString nombre = QStringLiteral("TITULAR %1").arg(paso.editEsperado);
            EXPECT_EQ(datos.agrego(fila(qPrintable(nombre), 96, paso.editEsperado)), paso.editEsperado);
        }
    }
    // The 2022 rows kept Edits 1 and 2 through every 2023 change, so their next Edit is still 3.
    EXPECT_EQ(otroPeriodo.proximoEdit(), 3);
}

TEST_F(TitularesDatosTest, ModificarReescribeTodoMenosEdit) {
    Titulares datos = titulares();
    datos.agrego(fila("PRIMERO", 96, 11));
    datos.agrego(fila("SEGUNDO", 96, 22));

    FilaTitular nueva = fila("CAMBIADO", 80, 30712345678);
    nueva.tipoPersona = QStringLiteral("J");
    nueva.caracter = 1;
    nueva.entidad = 27;
    nueva.porcentajeParticipacion = 12.5;
    // A null `pais` must also be stored and read back, since the comparison below covers every
    // field.
    nueva.pais = QString();
    EXPECT_TRUE(datos.modifico(rowidDe("PRIMERO"), nueva));

    // `modifico` keeps the row's own Edit of 1 whatever `nueva.edit` holds, so the expected row
    // needs that Edit before the comparison.
    nueva.edit = 1;
    EXPECT_EQ(datos.leo(1), nueva);
    EXPECT_EQ(datos.leo(2)->apellidoyNombre, QStringLiteral("SEGUNDO"));
    // A rowid with no row reports failure and leaves the numbering unchanged, so the next Edit is
    // still 3.
    EXPECT_FALSE(datos.modifico(999, nueva));
    EXPECT_EQ(datos.proximoEdit(), 3);
}

// Imported or copied rows may share an Edit: each change reaches one row only.
TEST_F(TitularesDatosTest, FilasConElMismoEdit) {
    Titulares datos = titulares();
    datos.agrego(fila("PRIMERO", 96, 11));
    datos.agrego(fila("SEGUNDO", 96, 22));
    datos.agrego(fila("TERCERO", 96, 33));
    // Writing straight to the table bypasses `Titulares`, so all three rows share Edit 1 and only
    // the rowid can single one out.
    base_.run(QStringLiteral("UPDATE Titulares SET Edit = 1"));

    EXPECT_TRUE(datos.modifico(rowidDe("SEGUNDO"), fila("CAMBIADO", 96, 44)));
    datos.elimino(rowidDe("TERCERO"));

    db::Statement st = base_.prepare(QStringLiteral("SELECT ApellidoyNombre FROM Titulares ORDER BY rowid"));
    QStringList quedan;
    while (st.next()) quedan << st.value(0).toString();
    // PRIMERO is untouched, SEGUNDO is replaced in place at its rowid, and TERCERO is gone.
    EXPECT_EQ(quedan, (QStringList{QStringLiteral("PRIMERO"), QStringLiteral("CAMBIADO")}));
}

TEST_F(TitularesDatosTest, GuardaComillasYApostrofesTalCualSeEscribieron) {
    ValoresTitular v;
    v.tipoPersona = TipoPersona::Fisica;
    // The blanks at both ends and the lowercase letters show that the name is trimmed and
    // uppercased, while the quotes, apostrophe and semicolon are kept.
    v.apellidoyNombre = QStringLiteral("  o'Brien \"el chico\"; peña  ");
    v.calle = QStringLiteral("d'Annunzio");
    v.numero = QStringLiteral("12");
    v.provincia = 1;
    v.localidad = QStringLiteral("la plata");
    v.tipoDocumento = 96;
    v.nroDoc = QStringLiteral("12345678");
    v.valorNominal = v.valuacion = v.saldoAcreedores = QStringLiteral("0");

    Titulares datos = titulares();
    const double edit = datos.agrego(ArmoFilaTitular(v));
    const std::optional<FilaTitular> guardada = datos.leo(edit);
    ASSERT_TRUE(guardada.has_value());
    EXPECT_EQ(guardada->apellidoyNombre, QStringLiteral("O'BRIEN \"EL CHICO\"; PEÑA"));
    EXPECT_EQ(guardada->calle, QStringLiteral("D'ANNUNZIO"));
    // The document number is read from the text "12345678" in `nroDoc`.
    EXPECT_TRUE(datos.existeDocumento(96, 12345678, std::nullopt));
}

// `excepto` is the Edit of the row being modified, which must not count as a duplicate of itself.
// UNO has Edit 1 and DOS has Edit 2, so excluding 1 hides UNO's DNI while excluding 2 does not.
TEST_F(TitularesDatosTest, BuscaDocumentosDeLaDeclaracion) {
    titulares(2022).agrego(fila("OTRO PERIODO", 96, 999));
    Titulares datos = titulares();
    datos.agrego(fila("UNO", 96, 111));
    datos.agrego(fila("DOS", 80, 20123456786));
    struct Caso {
        const char* nombre;
        int tipo;
        double numero;
        std::optional<double> excepto;
        bool existe;
    };
    const std::vector<Caso> casos = {
        {"dni cargado", 96, 111, std::nullopt, true},
        {"cuit cargada", 80, 20123456786, std::nullopt, true},
        {"mismo numero otro tipo", 89, 111, std::nullopt, false},
        {"la fila que se modifica no cuenta", 96, 111, 1, false},
        {"otra fila si cuenta", 96, 111, 2, true},
        {"de otro periodo", 96, 999, std::nullopt, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(datos.existeDocumento(c.tipo, c.numero, c.excepto), c.existe);
    }
}

// `consultaDocumento` returns the SQL of the lookup. The detail column of each plan row is
// gathered, and "NumeroDocumento=?" appears there only when the search goes through an index on
// that column.
TEST_F(TitularesDatosTest, LaBusquedaDeDocumentosUsaUnIndice) {
    for (bool excepto : {false, true}) {
        SCOPED_TRACE(excepto);
        db::Statement plan = base_.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + titulares().consultaDocumento(excepto));
        QString detalle;
        while (plan.next()) detalle += plan.value(plan.columnCount() - 1).toString();
        EXPECT_TRUE(detalle.contains(QLatin1String("NumeroDocumento=?"))) << detalle.toStdString();
    }
}

TEST_F(TitularesDatosTest, GrillaOrdenadaPorDocumento) {
    Titulares datos = titulares();
    ModeloGrilla grilla(base_, GrillaTitulares(), QLatin1Char(','));
    // `releo` takes the CUIT and period as the grid's parameters, and the grid only shows new rows
    // after another `releo`.
    grilla.releo({kCuit, kPeriodo});
    EXPECT_EQ(grilla.rowCount(), 0);
    datos.agrego(fila("C", 96, 30));
    datos.agrego(fila("A", 80, 20123456786));
    datos.agrego(fila("B", 96, 5));
    grilla.releo({kCuit, kPeriodo});
    QStringList nombres;
    for (int i = 0; i < grilla.rowCount(); ++i) nombres << grilla.fila(i).texto(QStringLiteral("ApellidoyNombre"));
    // The order is by document type, then by number. A (type 80) comes first despite its larger
    // number, then B (96, 5) before C (96, 30).
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

// The padded and lowercase values show which fields are trimmed or uppercased. `nroDoc` (999)
// differs from `cuit`, so each document type shows which of the two it stores, and the comma
// separator is needed to parse "12,5".
ValoresTitular juridicaConCuit() {
    ValoresTitular v;
    v.separadorDecimal = QLatin1Char(',');
    v.tipoPersona = TipoPersona::Juridica;
    v.caracter = 2;
    v.entidad = 27;
    v.apellidoyNombre = QStringLiteral(" acme sa ");
    v.calle = QStringLiteral("corrientes ");
    v.numero = QStringLiteral(" 12b");
    v.piso = QStringLiteral("pb ");
    v.depto = QStringLiteral("a");
    v.sector = QStringLiteral("s1");
    v.torre = QStringLiteral("t");
    v.manzana = QStringLiteral("m ");
    v.codPost = QStringLiteral("c1425abc");
    v.provincia = 0;
    v.localidad = QStringLiteral("caba");
    v.tipoDocumento = 80;
    v.cuit = QStringLiteral("30712345678");
    v.nroDoc = QStringLiteral("999");
    v.pais = QStringLiteral("chile");
    v.cantidadAcciones = QStringLiteral("150");
    v.porcentaje = QStringLiteral("12,5");
    v.valorNominal = QStringLiteral("1000");
    v.valuacion = QStringLiteral("-20");
    v.saldoAcreedores = QStringLiteral("7");
    return v;
}

// With type 80, the number comes from `cuit`, not `nroDoc`, and `pais` is not stored. `numero`,
// `piso` and `depto` are trimmed but keep their case, while `sector`, `torre`, `manzana`,
// `codPost` and `localidad` are uppercased, and a negative `valuacion` is accepted.
TEST(FilaTitularTest, ArmaLaFilaDesdeLoAceptado) {
    FilaTitular esperada;
    esperada.tipoPersona = QStringLiteral("J");
    esperada.caracter = 2;
    esperada.entidad = 27;
    esperada.apellidoyNombre = QStringLiteral("ACME SA");
    esperada.calle = QStringLiteral("CORRIENTES");
    esperada.numero = QStringLiteral("12b");
    esperada.piso = QStringLiteral("pb");
    esperada.depto = QStringLiteral("a");
    esperada.sector = QStringLiteral("S1");
    esperada.torre = QStringLiteral("T");
    esperada.manzana = QStringLiteral("M");
    esperada.codPost = QStringLiteral("C1425ABC");
    esperada.provincia = 0;
    esperada.localidad = QStringLiteral("CABA");
    esperada.codigoDocumento = 80;
    esperada.numeroDocumento = 30712345678;
    esperada.cantidadAcciones = 150;
    esperada.porcentajeParticipacion = 12.5;
    esperada.valorNominal = 1000;
    esperada.valuacion = -20;
    esperada.saldoAcreedores = 7;
    EXPECT_EQ(ArmoFilaTitular(juridicaConCuit()), esperada);
}

// Each case starts from the full legal-entity row and applies to the expected row only the
// differences that one change should cause.
TEST(FilaTitularTest, CamposQueDependenDeLaPersonaYElDocumento) {
    struct Caso {
        const char* nombre;
        std::function<void(ValoresTitular&)> cambio;
        std::function<void(FilaTitular&)> esperado;
    };
    const std::vector<Caso> casos = {
        {"fisica no guarda caracter ni entidad",
         [](ValoresTitular& v) { v.tipoPersona = TipoPersona::Fisica; },
         [](FilaTitular& f) {
             f.tipoPersona = QStringLiteral("F");
             f.caracter = f.entidad = 0;
         }},
        {"pasaporte guarda el pais y el numero escrito",
         [](ValoresTitular& v) { v.tipoDocumento = 94; },
         [](FilaTitular& f) {
             f.codigoDocumento = 94;
             // Both passport and DNI store the written 999 instead of the CUIT, and only the
             // passport stores the country, uppercased.
             f.numeroDocumento = 999;
             f.pais = QStringLiteral("CHILE");
         }},
        {"dni toma el numero escrito",
         [](ValoresTitular& v) { v.tipoDocumento = 96; },
         [](FilaTitular& f) {
             f.codigoDocumento = 96;
             f.numeroDocumento = 999;
         }},
        {"entidad de solo acciones", [](ValoresTitular& v) { v.entidad = 19; },
         [](FilaTitular& f) {
             f.entidad = 19;
             // Entity 19 keeps shares but drops the percentage, while entity 43 below keeps the
             // percentage and drops the shares.
             f.porcentajeParticipacion = 0;
         }},
        {"entidad de solo porcentaje", [](ValoresTitular& v) { v.entidad = 43; },
         [](FilaTitular& f) {
             f.entidad = 43;
             f.cantidadAcciones = 0;
         }},
        {"cantidades vacias", [](ValoresTitular& v) { v.cantidadAcciones = v.porcentaje = QString(); },
         [](FilaTitular& f) { f.cantidadAcciones = f.porcentajeParticipacion = 0; }},
        {"porcentaje a dos decimales", [](ValoresTitular& v) { v.porcentaje = QStringLiteral("33,333"); },
         [](FilaTitular& f) { f.porcentajeParticipacion = 33.33; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ValoresTitular v = juridicaConCuit();
        FilaTitular esperada = ArmoFilaTitular(v);
        c.cambio(v);
        c.esperado(esperada);
        EXPECT_EQ(ArmoFilaTitular(v), esperada);
    }
}

// Going from the row to the displayed values and back must give the same row for both decimal
// separators. `ArmoFilaTitular` does not set `edit`, so both rows get 7, which the displayed
// values carry as `numeroFilaActual`.
TEST(FilaTitularTest, LoMostradoVuelveAGuardarLaMismaFila) {
    ValoresTitular pasaporte = juridicaConCuit();
    pasaporte.tipoPersona = TipoPersona::Fisica;
    pasaporte.tipoDocumento = 94;
    for (const ValoresTitular& v : {juridicaConCuit(), pasaporte}) {
        for (QChar separador : {QLatin1Char(','), QLatin1Char('.')}) {
            SCOPED_TRACE(std::string(1, separador.toLatin1()));
            FilaTitular guardada = ArmoFilaTitular(v);
            guardada.edit = 7;
            const ValoresTitular mostrados = ValoresDeFila(guardada, separador);
            EXPECT_EQ(mostrados.numeroFilaActual, 7);
            FilaTitular otraVez = ArmoFilaTitular(mostrados);
            otraVez.edit = 7;
            EXPECT_EQ(otraVez, guardada);
        }
    }
}

// The percentage is shown with two decimals and the given separator, e.g. 5 becomes "5,00" or
// "5.00", and a whole document number is shown without decimals.
TEST(FilaTitularTest, MuestraElPorcentajeConDosDecimales) {
    FilaTitular f = fila("X", 96, 1);
    f.porcentajeParticipacion = 5;
    EXPECT_EQ(ValoresDeFila(f, QLatin1Char(',')).porcentaje, QStringLiteral("5,00"));
    EXPECT_EQ(ValoresDeFila(f, QLatin1Char('.')).porcentaje, QStringLiteral("5.00"));
    EXPECT_EQ(ValoresDeFila(f, QLatin1Char('.')).nroDoc, QStringLiteral("1"));
}

}  // namespace
