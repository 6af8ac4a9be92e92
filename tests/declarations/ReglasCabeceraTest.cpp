/*
 * Tests the header rules that sit behind the period screen, without any widgets. ReglasCabecera is
 * given a fixed today and the stored headers, then judges a typed candidate. It returns either a
 * refusal (message, title, control to focus) or a row to write, with the declaration the context
 * should open. Free functions cover the key filters, the normalisation applied when a field is
 * left, opening a stored row, and the sequence entries. Helpers build stored rows, candidates and
 * expected refusals, and refusals are compared as one joined string so a mismatch shows all three
 * parts.
 */
#include <gtest/gtest.h>

#include "declarations/ReglasCabecera.h"

using namespace declarations;

namespace {

// A fixed today keeps the future-year rule deterministic: "2006" is refused while "2005" is
// accepted.
const QDate kHoy(2005, 6, 15);

// Builds a stored header with marca "N"; an empty optional date stands for a null generation date
// in the database.
CabeceraGuardada guardada(qint64 fila, double periodo, const char* secuencia, std::optional<QString> fecha,
                          const char* tipo = "1") {
    CabeceraGuardada c;
    c.fila = fila;
    c.periodo = periodo;
    c.secuencia = QString::fromLatin1(secuencia);
    c.fechaGeneracion = std::move(fecha);
    c.tipoInforme = QString::fromLatin1(tipo);
    c.marcaSociedad = QStringLiteral("N");
    return c;
}

const QString kGenerada = QStringLiteral("15032004");
// A stored header whose date is this value counts as not generated, just as one with no date at
// all.
const QString kSinGenerar = QStringLiteral("0");

// The candidate takes, in order, the year text, sequence entry, comandita flag (true here),
// net-worth text and kind label; only the label's first character is kept as the kind code.
CandidatoCabecera candidato(const char* anio, const char* secuencia, const char* tipo = "1-Participaciones",
                            const char* patrimonio = "1000") {
    return CandidatoCabecera{QString::fromUtf8(anio), QString::fromUtf8(secuencia), true, QString::fromUtf8(patrimonio),
                             QString::fromUtf8(tipo)};
}

// Defaults give the most common refusal: title "ERROR" with focus on txtAnio.
Rechazo error(const char* mensaje, const char* foco = "txtAnio", const char* titulo = "ERROR") {
    return Rechazo{QString::fromUtf8(mensaje), QString::fromLatin1(titulo), QString::fromLatin1(foco)};
}

// Readable in a failure message: "message | title | focus".
std::string texto(const std::optional<Rechazo>& r) {
    return r ? (r->mensaje + QStringLiteral(" | ") + r->titulo + QStringLiteral(" | ") + r->foco).toStdString()
             : std::string("(accepted)");
}

// What the context is left holding after "Acep.".
enum class Contexto { SinCambio, Abierta, SinPeriodoNiSecuencia };

struct Caso {
    const char* nombre;
    QList<CabeceraGuardada> guardadas;
    CandidatoCabecera candidato;
    std::optional<Rechazo> rechazo;
    Contexto contexto;
    std::optional<qint64> sobrescribe;  // for accepted cases: the row replaced, if any
};

// The first failing rule decides. With no sequence chosen, "203" reports the missing sequence,
// while with one chosen "999" and "199" report the digit count, not the range. Refusals of the
// typed fields leave the context unchanged. Refusals that depend on stored rows still open a
// declaration, but with empty period and sequence. "Other kind in the year" is the exception: it
// opens the declaration with period and sequence filled. Accepted cases may replace a stored row:
// a stored sequence left empty reads as 00, so a new 00 or 01 overwrites row 7 instead of being a
// duplicate.
TEST(ReglasCabecera, AcceptsOrRefusesInTheirOrder) {
    const std::vector<Caso> casos{
        {"empty year", {}, candidato("  ", "00-Original"), error("El Año del período debe ser ingresado."),
         Contexto::SinCambio, {}},
        {"year 1949", {}, candidato("1949", "00-Original"), error("El Año del período es erroneo."), Contexto::SinCambio, {}},
        {"next year", {}, candidato("2006", "00-Original"), error("El Período no puede ser mayor al Año actual."),
         Contexto::SinCambio, {}},
        {"pasted letters", {}, candidato("20a4", "00-Original"), error("El Año debe ser numérico."), Contexto::SinCambio, {}},
        {"three digits", {}, candidato("999", "00-Original"), error("Debe ingresar los cuatro dígitos del año."),
         Contexto::SinCambio, {}},
        {"three digits, table first", {}, candidato("203", ""), error("La Secuencia debe ser indicada.", "cmbSecuencia"),
         Contexto::SinCambio, {}},
        {"year 199 is not below 1950 as text", {}, candidato("199", "00-Original"),
         error("Debe ingresar los cuatro dígitos del año."), Contexto::SinCambio, {}},
        {"no sequence", {}, candidato("2003", ""), error("La Secuencia debe ser indicada.", "cmbSecuencia"),
         Contexto::SinCambio, {}},
        {"no net worth", {}, candidato("2003", "00-Original", "1-P", ""),
         error("Debe ingresar el importe", "txtPatNeto", "ERROR!!!"), Contexto::SinCambio, {}},
        {"net worth a dot", {}, candidato("2003", "00-Original", "1-P", "."),
         error("Debe ingresar el importe", "txtPatNeto", "ERROR!!!"), Contexto::SinCambio, {}},
        {"no kind", {}, candidato("2003", "00-Original", " "), error("Debe elegir un Tipo de Proceso.", "Combo1", "ERROR!!!"),
         Contexto::SinCambio, {}},
        {"other kind in the year", {guardada(1, 2003, "00", kGenerada, "1")}, candidato("2003", "00-Original", "3-F"),
         error("Para este Período ya tiene un Proceso cargado."), Contexto::Abierta, {}},
        {"rectifying without original after 2001", {}, candidato("2003", "01-Rectificativa"),
         error("No puede generar una presentación RECTIFICATIVA porque no existe una ORIGINAL."),
         Contexto::SinPeriodoNiSecuencia, {}},
        {"rectifying without original in 2001", {}, candidato("2001", "01-Rectificativa"), std::nullopt,
         Contexto::Abierta, std::nullopt},
        {"rectifying before generating", {guardada(4, 2003, "00", kSinGenerar)}, candidato("2003", "01-Rectificativa"),
         error("No puede generar una presentación RECTIFICATIVA, ya que aún no generó la presentación anterior."),
         Contexto::SinPeriodoNiSecuencia, {}},
        {"null generation date", {guardada(4, 2003, "00", std::nullopt)}, candidato("2003", "00-Original"),
         error("No puede generar una presentación RECTIFICATIVA, ya que aún no generó la presentación anterior."),
         Contexto::SinPeriodoNiSecuencia, {}},
        {"overwrite generated original", {guardada(2, 2002, "00", kGenerada), guardada(7, 2003, "00", kGenerada)},
         candidato("2003", "01-Rectificativa"), std::nullopt, Contexto::Abierta, qint64(7)},
        {"jump to 02", {guardada(7, 2003, "00", kGenerada)}, candidato("2003", "02-Rectificativa"),
         error("La Secuencia del Período debe ser: 01", "cmbSecuencia"), Contexto::SinPeriodoNiSecuencia, {}},
        {"original after rectifying", {guardada(7, 2003, "01", kGenerada)}, candidato("2003", "00-Original"),
         error("No puede generar una presentación ORIGINAL, ya que existe RECTIFICATIVA."),
         Contexto::SinPeriodoNiSecuencia, {}},
        {"lower rectifying", {guardada(7, 2003, "03", kGenerada)}, candidato("2003", "02-Rectificativa"),
         error("No puede generar una presentación RECTIFICATIVA inferior a la vigente."),
         Contexto::SinPeriodoNiSecuencia, {}},
        {"same sequence again", {guardada(7, 2003, "01", kGenerada)}, candidato("2003", "01-Rectificativa"),
         error("Está queriendo ingresar una presentación existente."), Contexto::SinPeriodoNiSecuencia, {}},
        // Older databases may hold a header whose sequence was left empty: it reads as 0.
        {"empty stored sequence rectified", {guardada(7, 2003, "", kGenerada)}, candidato("2003", "01-Rectificativa"),
         std::nullopt, Contexto::Abierta, qint64(7)},
        {"empty stored sequence, jump to 02", {guardada(7, 2003, "", kGenerada)}, candidato("2003", "02-Rectificativa"),
         error("La Secuencia del Período debe ser: 01", "cmbSecuencia"), Contexto::SinPeriodoNiSecuencia, {}},
        {"empty stored sequence is not an existing 00", {guardada(7, 2003, "", kGenerada)},
         candidato("2003", "00-Original"), std::nullopt, Contexto::Abierta, qint64(7)},
        {"kind 3 beside kind 1 of another year", {guardada(7, 2003, "00", kGenerada, "1")},
         candidato("2004", "00-Original", "3-F"), std::nullopt, Contexto::Abierta, std::nullopt},
        {"this year is allowed", {}, candidato("2005", "00-Original"), std::nullopt, Contexto::Abierta, std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case builds fresh rules from its own stored rows, so no case sees another's data.
        const AceptacionCabecera r = ReglasCabecera(kHoy, caso.guardadas).acepto(caso.candidato);
        EXPECT_EQ(texto(r.rechazo), texto(caso.rechazo));
        // A write is produced exactly when there is no refusal.
        EXPECT_EQ(r.escritura.has_value(), !caso.rechazo.has_value());
        if (r.escritura) {
            EXPECT_EQ(r.escritura->sobrescribe, caso.sobrescribe);
        }
        // Asserted, not expected, because the following lines dereference the opened declaration.
        ASSERT_EQ(r.abierta.has_value(), caso.contexto != Contexto::SinCambio);
        if (r.abierta) {
            const bool vacia = caso.contexto == Contexto::SinPeriodoNiSecuencia;
            EXPECT_EQ(r.abierta->periodo.isEmpty(), vacia);
            EXPECT_EQ(r.abierta->secuencia.isEmpty(), vacia);
            // The opened kind is the candidate label's first character, e.g. "3" from "3-F".
            EXPECT_EQ(r.abierta->tipoInforme, caso.candidato.tipo.left(1));
        }
    }
}

// Traces each value into the write: " 2004 " is trimmed to 2004, "01-Rectificativa" keeps the code
// "01", comandita false gives marca "N", "-0075" becomes -75 (and "-75" for the open declaration),
// and "3-Fundaciones" is stored as "3". The write overwrites the stored original, row 3.
TEST(ReglasCabecera, WritesTheCandidateValues) {
    CandidatoCabecera c = candidato(" 2004 ", "01-Rectificativa", "3-Fundaciones", "-0075");
    c.comandita = false;
    const AceptacionCabecera r =
        ReglasCabecera(kHoy, {guardada(3, 2004, "00", kGenerada, "3")}).acepto(c);
    ASSERT_TRUE(r.escritura);
    EXPECT_EQ(r.escritura->sobrescribe, qint64(3));
    EXPECT_EQ(r.escritura->periodo, 2004);
    EXPECT_EQ(r.escritura->secuencia, QStringLiteral("01"));
    EXPECT_EQ(r.escritura->marcaSociedad, QStringLiteral("N"));
    EXPECT_EQ(r.escritura->patrimonioNeto, -75);
    EXPECT_EQ(r.escritura->tipoInforme, QStringLiteral("3"));
    ASSERT_TRUE(r.abierta);
    EXPECT_EQ(r.abierta->periodo, QStringLiteral("2004"));
    EXPECT_EQ(r.abierta->patrimonioNeto, QStringLiteral("-75"));
    EXPECT_EQ(r.abierta->marcaSociedad, QStringLiteral("N"));
}

// Digits and backspace pass, while letters and a dot are refused. A minus is accepted only on
// empty text or over a full selection, and even then not when the selected text already starts
// with one. The year filter refuses the minus outright.
TEST(ReglasCabecera, NetWorthKeyFilter) {
    struct Tecla {
        QChar tecla;
        const char* texto;
        bool todoSeleccionado;
        bool acepta;
    };
    const std::vector<Tecla> casos{
        {'7', "12", false, true},   {'\b', "12", false, true}, {'a', "", false, false}, {'.', "1", false, false},
        {'-', "", false, true},     {'-', "12", false, false}, {'-', "12", true, true}, {'-', "-1", true, false},
    };
    for (const Tecla& t : casos) {
        SCOPED_TRACE(std::string(1, t.tecla.toLatin1()) + " on " + t.texto);
        EXPECT_EQ(AceptoTeclaPatrimonio(t.tecla, QString::fromLatin1(t.texto), t.todoSeleccionado), t.acepta);
    }
    EXPECT_FALSE(AceptoTeclaAnio('-'));
    EXPECT_TRUE(AceptoTeclaAnio('0'));
}

// Leaving the amount turns empty, "-" and "-0" into "0" and drops leading zeros while keeping the
// sign. A twelve-digit value is left as it is. The year check passes empty or four-digit text and
// sends focus to whichever control name it is given, so the copy screen's TxtAnioDestino can reuse
// it.
TEST(ReglasCabecera, LeavingTheFields) {
    const std::vector<std::pair<const char*, const char*>> patrimonios{
        {"", "0"}, {"-", "0"}, {"007", "7"}, {"-0012", "-12"}, {"-0", "0"}, {"123456789012", "123456789012"}};
    for (const auto& [texto, queda] : patrimonios) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(PatrimonioAlSalir(QString::fromLatin1(texto)), QString::fromLatin1(queda));
    }
    const QString control = QStringLiteral("TxtAnioDestino");
    EXPECT_EQ(texto(RevisoAnioAlSalir(QString(), control)), texto(std::nullopt));
    EXPECT_EQ(texto(RevisoAnioAlSalir(QStringLiteral("2004"), control)), texto(std::nullopt));
    EXPECT_EQ(texto(RevisoAnioAlSalir(QStringLiteral("2o04"), control)),
              texto(error("El Año debe ser numérico.", "TxtAnioDestino")));
    EXPECT_EQ(texto(RevisoAnioAlSalir(QStringLiteral("204"), control)),
              texto(error("Debe ingresar los cuatro dígitos del año.", "TxtAnioDestino")));
}

// Opening a stored row pads sequence "1" to "01", trims kind "3 " to "3", and writes net worth as
// text.
TEST(ReglasCabecera, OpensAStoredRow) {
    CabeceraGuardada c = guardada(1, 2003, "1", kGenerada, "3 ");
    c.marcaSociedad = QStringLiteral("S");
    c.patrimonioNeto = 1500;
    const DeclaracionAbierta a = AbroCabecera(c);
    EXPECT_EQ(a.periodo, QStringLiteral("2003"));
    EXPECT_EQ(a.secuencia, QStringLiteral("01"));
    EXPECT_EQ(a.tipoInforme, QStringLiteral("3"));
    EXPECT_EQ(a.marcaSociedad, QStringLiteral("S"));
    EXPECT_EQ(a.patrimonioNeto, QStringLiteral("1500"));

    // Ten entries from 00 to 09; NumeroSecuencia reads each one back as its own index.
    const QStringList entradas = EntradasSecuencia();
    ASSERT_EQ(entradas.size(), 10);
    EXPECT_EQ(entradas.front(), QStringLiteral("00-Original"));
    EXPECT_EQ(entradas.back(), QStringLiteral("09-Rectificativa"));
    for (int i = 0; i < entradas.size(); ++i) EXPECT_EQ(NumeroSecuencia(entradas[i]), i);
}

}  // namespace
