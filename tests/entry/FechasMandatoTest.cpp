/*
 * Checks the mandate-date helpers: reading dd/MM/yyyy text, the cease date derived from a term in
 * months, the term derived back from two dates, and the updates made to the start, term and cease
 * when each field is left. The AlSalir functions take the three texts of a FechasMandato and
 * return them updated, so each case states the whole row before and after; AlSalirDelCese also
 * returns an optional refusal.
 */
#include <gtest/gtest.h>

#include "entry/FechasMandato.h"

// Readable failures: found by argument lookup, so beside the type's namespace.
void PrintTo(const FechasMandato& v, std::ostream* os) {
    *os << v.inicio.toStdString() << " | " << v.termino.toStdString() << " | " << v.cese.toStdString();
}

namespace {

// Builds a FechasMandato from three Latin-1 texts in the order start, term, cease.
FechasMandato f(const char* inicio, const char* termino, const char* cese) {
    return {QString::fromLatin1(inicio), QString::fromLatin1(termino), QString::fromLatin1(cese)};
}

TEST(FechasMandatoTest, CeaseFromTheTermInYearsOf365Days) {
    struct Caso {
        const char* inicio;
        double meses;
        const char* cese;
    };
    const Caso casos[] = {
        {"01/01/2005", 12, "01/01/2006"},
        {"01/01/2005", 6, "02/07/2005"},   // 0.5 x 365 = 182.5 days, the half dropped
        {"01/01/2004", 12, "31/12/2004"},  // a leap year is one day longer
        {"15/03/2010", 48, "14/03/2014"},
        {"01/01/2005", 1, "31/01/2005"},   // 0.08333 x 365 = 30.4 days
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        // The cease is the start plus months/12 times 365 whole days: 48 months is 1460 days, and
        // the leap day of 2012 brings 15/03/2010 to 14/03/2014.
        EXPECT_EQ(EscriboFecha(CeseDesdeTermino(LeoFecha(QString::fromLatin1(c.inicio)), c.meses)),
                  QString::fromLatin1(c.cese));
    }
}

TEST(FechasMandatoTest, TermFromTheTwoDates) {
    struct Caso {
        const char* inicio;
        const char* cese;
        int meses;
    };
    const Caso casos[] = {
        {"01/01/2005", "01/07/2005", 6}, {"01/01/2005", "01/01/2006", 12}, {"01/01/2005", "10/01/2005", 0},
        {"01/01/2005", "01/01/2009", 48}, {"01/01/2005", "31/12/2004", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cese);
        // The term comes out in whole months; a gap of nine days gives 0, and so does a cease
        // before the start instead of a negative count.
        EXPECT_EQ(TerminoEsperado(LeoFecha(QString::fromLatin1(c.inicio)), LeoFecha(QString::fromLatin1(c.cese))),
                  c.meses);
    }
}

TEST(FechasMandatoTest, ReadingDates) {
    EXPECT_EQ(LeoFecha(QStringLiteral("05/03/2004")), QDate(2004, 3, 5));
    EXPECT_FALSE(LeoFecha(QStringLiteral("31/02/2004")).isValid());
    // A two-digit year is not read as a date, and FechaCompleta likewise needs all four year
    // digits.
    EXPECT_FALSE(LeoFecha(QStringLiteral("05/03/04")).isValid());
    EXPECT_FALSE(LeoFecha(QString()).isValid());
    EXPECT_TRUE(FechaCompleta(QStringLiteral("05/03/2004")));
    EXPECT_FALSE(FechaCompleta(QStringLiteral("05/03/20")));
}

TEST(FechasMandatoTest, LeavingTheTerm) {
    struct Caso {
        const char* nombre;
        FechasMandato antes;
        FechasMandato despues;
    };
    // Leaving the term fills the cease only when the cease is empty, a start exists and the term
    // is above 0; an empty term clears the cease, and the term text loses its leading zeros.
    const Caso casos[] = {
        {"term gives the cease", f("01/01/2005", "12", ""), f("01/01/2005", "12", "01/01/2006")},
        {"leading zeros dropped", f("01/01/2005", "06", ""), f("01/01/2005", "6", "02/07/2005")},
        {"an empty term empties the cease", f("01/01/2005", "", "01/01/2006"), f("01/01/2005", "", "")},
        {"a cease already there is kept", f("01/01/2005", "12", "01/02/2006"), f("01/01/2005", "12", "01/02/2006")},
        {"term 0 gives nothing", f("01/01/2005", "0", ""), f("01/01/2005", "0", "")},
        {"no start, no cease", f("", "12", ""), f("", "12", "")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(AlSalirDelTermino(c.antes), c.despues);
    }
}

TEST(FechasMandatoTest, LeavingTheStart) {
    // Leaving the start recomputes the cease only when both a term and a cease are present; an
    // empty cease stays empty and no term means the cease is kept.
    EXPECT_EQ(AlSalirDelInicio(f("01/01/2006", "12", "01/01/2006")), f("01/01/2006", "12", "01/01/2007"));
    EXPECT_EQ(AlSalirDelInicio(f("01/01/2006", "12", "")), f("01/01/2006", "12", ""));
    EXPECT_EQ(AlSalirDelInicio(f("01/01/2006", "", "01/03/2006")), f("01/01/2006", "", "01/03/2006"));
}

TEST(FechasMandatoTest, LeavingTheCease) {
    // With no term, leaving the cease fills the term from the two dates; a cease before the start
    // is refused with focus sent to txtFechaCese and the texts left as typed.
    SalidaDelCese s = AlSalirDelCese(f("01/01/2005", "", "01/07/2005"));
    EXPECT_EQ(s.fechas, f("01/01/2005", "6", "01/07/2005"));
    EXPECT_FALSE(s.rechazo);

    s = AlSalirDelCese(f("01/01/2005", "", "01/12/2004"));
    ASSERT_TRUE(s.rechazo);
    EXPECT_EQ(s.rechazo->mensaje, QStringLiteral("La Fecha de Cese no puede ser menor a la de Fecha de Inicio."));
    EXPECT_EQ(s.rechazo->titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(s.rechazo->foco, QStringLiteral("txtFechaCese"));
    EXPECT_EQ(s.fechas, f("01/01/2005", "", "01/12/2004"));

    s = AlSalirDelCese(f("01/01/2005", "3", "01/12/2004"));
    EXPECT_FALSE(s.rechazo) << "with a term the dates are judged on accept";
    // With no start there is nothing to compare against, so no refusal.
    EXPECT_FALSE(AlSalirDelCese(f("", "", "01/12/2004")).rechazo);
}

}  // namespace
