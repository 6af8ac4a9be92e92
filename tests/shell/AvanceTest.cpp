#include <QStringList>
#include <gtest/gtest.h>

#include "shell/Avance.h"

namespace {

// What the progress box of every long command shows of one report: the text, and where its bar
// stands (in thousandths; -1 for a bar without an end).
TEST(AvanceTest, TextAndBarOfAReport) {
    const struct {
        const char* caso;
        shell::Informe informe;
        const char* texto;
        int milesimas;
    } casos[] = {
        {"a count with its total", {QStringLiteral("Escribiendo el registro"), 1500, 3008}, "Escribiendo el registro 1.500 de 3.008", 498},
        {"a count past its total", {QStringLiteral("Copiando"), 12, 10}, "Copiando 12 de 10", 1000},
        {"a count and the percentage", {QStringLiteral("Líneas leídas"), 123456, 0, 13}, "Líneas leídas: 123.456 (13 %)", 130},
        {"the percentage alone", {QStringLiteral("Leyendo"), 0, 0, 100}, "Leyendo (100 %)", 1000},
        {"a count without an end", {QStringLiteral("Copiando filas"), 100}, "Copiando filas: 100", -1},
        {"a step", {QStringLiteral("Guardando…")}, "Guardando…", -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(shell::TextoAvance(c.informe), QString::fromUtf8(c.texto));
        EXPECT_EQ(shell::MilesimasAvance(c.informe).value_or(-1), c.milesimas);
    }
}

// A box that keeps what it shows, its pace slowed to one report a minute.
class AvanceLento : public shell::Avance {
public:
    QStringList vistos;

protected:
    void muestro(const shell::Informe& informe) override { vistos << shell::TextoAvance(informe); }
    qint64 intervaloMs() const override { return 60000; }
};

// Reports come at most at the box's pace, but a new step is shown at once.
TEST(AvanceTest, ANewStepIsShownAtOnce) {
    AvanceLento caja;
    caja.informo(QStringLiteral("Líneas leídas"), 1, 0);
    caja.informo(QStringLiteral("Líneas leídas"), 2, 0);
    caja.anuncio(shell::Informe{QStringLiteral("Guardando…")});
    caja.informo(QStringLiteral("Líneas leídas"), 3, 0);
    EXPECT_EQ(caja.vistos, (QStringList{QStringLiteral("Líneas leídas: 1"), QStringLiteral("Guardando…")}));
}

}  // namespace
