/*
 * Checks the layout editing rules as plain functions: which column may be edited, the check made
 * before an edit, the result of editing the Desde position, and the check of a whole layout for
 * empty, zero and overlapping ranges.
 */
#include <gtest/gtest.h>

#include "import/ReglasDisenio.h"

namespace {

using Accion = EdicionDesde::Accion;

TEST(ReglasDisenio, OnlyDesdeIsEditable) {
    // Every column index is checked, so a second editable column would fail.
    for (int c = 0; c < ColumnasDisenio; ++c) EXPECT_EQ(ColumnaEditable(c), c == ColDesde) << c;
    EXPECT_EQ(RechazoColumnaFija().mensaje, QStringLiteral("Esta columna no puede ser modificada por el usuario."));
    EXPECT_EQ(RechazoColumnaFija().titulo, QStringLiteral("ERROR"));
}

TEST(ReglasDisenio, BeforeAnEditTheCellMustHoldANumber) {
    // An empty optional means the cell may be edited. A blank cell returns a rejection.
    EXPECT_FALSE(AntesDeEditarDesde(QStringLiteral("12")));
    const auto r = AntesDeEditarDesde(QString());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensaje, QStringLiteral("Este campo permite únicamente el ingreso de números."));
    EXPECT_EQ(r->titulo, QStringLiteral("ADVERTENCIA"));
}

TEST(ReglasDisenio, EditOfDesde) {
    struct Caso {
        QString nuevo;
        Accion accion;
        qint64 desde, hasta;
        QString mensaje;
    };
    // A field of length 10 at 1..10.
    const std::vector<Caso> casos{
        {"5", Accion::Acepta, 5, 14, {}},
        {" 5 ", Accion::Acepta, 5, 14, {}},
        {"1", Accion::Nada, 0, 0, {}},
        {"32000", Accion::Acepta, 32000, 32009, {}},
        {"0", Accion::Revierte, 1, 10, "La posición desde no puede ser 0(cero)."},
        {"32001", Accion::Revierte, 1, 10, "La posición desde ingresada excede el máximo permitido (32000)."},
        {"", Accion::Revierte, 1, 10, "La posición desde debe ser informada."},
        {"abc", Accion::Revierte, 1, 10, "La posición desde debe ser informada."},
        {"-3", Accion::Revierte, 1, 10, "La posición desde debe ser informada."},
        {"2.5", Accion::Revierte, 1, 10, "La posición desde debe ser informada."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nuevo.toStdString());
        // The current range is 1..10 with length 10, and Hasta becomes the new Desde plus the
        // length minus 1, e.g. "5" gives 5..14 and "32000" gives 32000..32009. The text is
        // trimmed. Re-entering the current Desde returns Nada. Zero, anything above 32000 and
        // anything that is not a positive integer revert to 1..10.
        const EdicionDesde r = EditoDesde(c.nuevo, 1, 10, 10);
        EXPECT_EQ(r.accion, c.accion);
        // With Nada, positions are not compared.
        if (c.accion == Accion::Nada) continue;
        EXPECT_EQ(r.desde, c.desde);
        EXPECT_EQ(r.hasta, c.hasta);
        EXPECT_EQ(r.rechazo ? r.rechazo->mensaje : QString(), c.mensaje);
        if (r.rechazo) {
            // Every rejection in these cases has the title "ERROR".
            EXPECT_EQ(r.rechazo->titulo, QStringLiteral("ERROR"));
        }
    }
}

TEST(ReglasDisenio, LayoutChecks) {
    const auto rango = [](std::optional<qint64> d, std::optional<qint64> h) { return RangoCampo{d, h}; };
    const QString superpuestos = QStringLiteral("Tiene rangos superpuestos en el diseño ingresado.");
    const QString desde = QStringLiteral("La posición DESDE no puede estar vacía o en 0(cero).");
    const QString hasta = QStringLiteral("La posición HASTA no puede estar vacía o en 0(cero).");
    struct Caso {
        const char* nombre;
        QVector<RangoCampo> rangos;
        std::optional<QString> falla;
    };
    // 10 next to 11 is accepted, but both ranges holding 10 overlap. The order of the rows does
    // not matter. In the last case, the overlap of the first two rows is reported rather than the
    // third row's empty Desde.
    const std::vector<Caso> casos{
        {"touching", {rango(1, 10), rango(11, 20)}, std::nullopt},
        {"out of order, apart", {rango(11, 20), rango(1, 10)}, std::nullopt},
        {"inside, later", {rango(1, 10), rango(3, 4)}, superpuestos},
        {"inside, earlier", {rango(3, 4), rango(1, 10)}, superpuestos},
        {"one shared position", {rango(1, 10), rango(10, 12)}, superpuestos},
        {"first Desde empty", {rango(std::nullopt, 10), rango(11, 20)}, desde},
        {"first Hasta 0", {rango(1, 0), rango(11, 20)}, hasta},
        {"later Desde 0", {rango(1, 10), rango(11, 20), rango(0, 30)}, desde},
        {"later Hasta empty", {rango(1, 10), rango(21, std::nullopt)}, hasta},
        {"empty before an overlap", {rango(1, 10), rango(5, 6), rango(std::nullopt, 3)}, superpuestos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // std::nullopt means the layout is accepted.
        EXPECT_EQ(VerificoDisenio(c.rangos), c.falla);
    }
}

}  // namespace
