/*
 * Decides whether a header typed on the selection screen is accepted, and produces both what the
 * context should open and what should be written. `acepto` runs the field checks first, then the
 * check against a stored header of another kind in the same year, then the sequence rules against
 * the first stored header of the same year and kind. Each of these stages can stop with a
 * `Rechazo` that names a message, a title and the control to focus. The free functions hold the
 * field-level rules that the screen also applies while typing and when leaving fields: key
 * filters, the four-digit year, and the reading of net worth and sequence text.
 */
#include "declarations/ReglasCabecera.h"

#include <QRegularExpression>

namespace declarations {

namespace {

// Titles of the refusal dialogs; the stronger one is used for a missing amount or kind.
const QString kError = QStringLiteral("ERROR");
const QString kErrorFuerte = QStringLiteral("ERROR!!!");
// Names of the controls that a refusal puts the focus back on.
const QString kAnio = QStringLiteral("txtAnio");
const QString kSecuencia = QStringLiteral("cmbSecuencia");
const QString kPatrimonio = QStringLiteral("txtPatNeto");
const QString kTipo = QStringLiteral("Combo1");

// Compared as text in `revisoCampos`, not as a number.
constexpr int kPrimerAnio = 1950;
// Up to this year a rectifying declaration could be filed without an original in this program.
constexpr int kUltimoAnioSinOriginal = 2001;

Rechazo rechazo(const QString& mensaje, const QString& titulo, const QString& foco) {
    return Rechazo{mensaje, titulo, foco};
}

// Trims the stored kind and compares it whole with the one-character kind of the candidate.
bool mismoTipo(const CabeceraGuardada& cabecera, const QString& tipo) {
    return cabecera.tipoInforme.trimmed() == tipo;
}

// The leading digits of a text as a number, 0 when there are none (how a stored date "reads").
double leoDigitosIniciales(const QString& texto) {
    // Leading whitespace is skipped. "20230115" reads as 20230115, while "" and "abc" read as 0.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(texto);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// A null or blank generation date means the header was never generated.
bool sinGenerar(const CabeceraGuardada& existente) {
    return !existente.fechaGeneracion || existente.fechaGeneracion->trimmed().isEmpty();
}

// A null date, "0" (as `GraboCabecera` writes it) and "00000000" (as a copy writes it) all read as
// 0.
bool generadaEnCero(const CabeceraGuardada& existente) {
    return leoDigitosIniciales(existente.fechaGeneracion.value_or(QString())) == 0;
}

// Pads to two digits: 3 gives "03", and 12 stays "12".
QString dosDigitos(int numero) { return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')); }

}  // namespace

ReglasCabecera::ReglasCabecera(QDate hoy, QList<CabeceraGuardada> guardadas)
    : hoy_(hoy), guardadas_(std::move(guardadas)) {}

AceptacionCabecera ReglasCabecera::acepto(const CandidatoCabecera& c) const {
    AceptacionCabecera resultado;
    resultado.rechazo = revisoCampos(c);
    if (resultado.rechazo) return resultado;

    // `revisoCampos` has already ensured four digits, so these conversions cannot fail.
    const int anio = c.anio.trimmed().toInt();
    const int secuencia = NumeroSecuencia(c.secuencia);
    const QString tipo = c.tipo.trimmed().left(1);
    // The net worth is normalized the same way as on leaving its field, so " 0012 " is opened as
    // "12".
    DeclaracionAbierta abierta{c.anio.trimmed(), dosDigitos(secuencia), tipo,
                               c.comandita ? QStringLiteral("S") : QStringLiteral("N"),
                               PatrimonioAlSalir(c.patrimonioNeto)};

    resultado.rechazo = revisoOtroTipo(anio, tipo);
    if (resultado.rechazo) {
        resultado.abierta = abierta;
        return resultado;
    }

    const CabeceraGuardada* existente = primeraDelTipo(anio, tipo);
    resultado.rechazo = revisoSecuencia(existente, anio, secuencia);
    if (resultado.rechazo) {
        // Only refusals from the sequence rules clear the period and sequence; a refusal over a
        // different kind keeps them.
        abierta.periodo.clear();
        abierta.secuencia.clear();
        resultado.abierta = abierta;
        return resultado;
    }

    resultado.abierta = abierta;
    EscrituraCabecera escritura;
    // When a header of the same year and kind exists, the accepted one overwrites that stored row
    // in place instead of adding a new row.
    if (existente) escritura.sobrescribe = existente->fila;
    escritura.periodo = anio;
    escritura.secuencia = abierta.secuencia;
    escritura.marcaSociedad = abierta.marcaSociedad;
    // `revisoCampos` already refused text that does not read as a whole number, so the fallback to
    // 0 is not reached from this path.
    escritura.patrimonioNeto = LeoPatrimonio(abierta.patrimonioNeto).value_or(0);
    escritura.tipoInforme = tipo;
    resultado.escritura = escritura;
    return resultado;
}

ResultadoValidacion ReglasCabecera::revisoCampos(const CandidatoCabecera& c) const {
    const QString anio = c.anio.trimmed();
    if (anio.isEmpty()) return rechazo(QStringLiteral("El Año del período debe ser ingresado."), kError, kAnio);
    // For example, "0999" sorts below "1950" and is refused here. "999" and "abc" sort above it
    // and pass, then `RevisoAnioAlSalir` refuses them at the end.
    if (anio < QString::number(kPrimerAnio)) return rechazo(QStringLiteral("El Año del período es erroneo."), kError, kAnio);
    if (anio.toInt() > hoy_.year())
        return rechazo(QStringLiteral("El Período no puede ser mayor al Año actual."), kError, kAnio);
    if (NumeroSecuencia(c.secuencia) < 0)
        return rechazo(QStringLiteral("La Secuencia debe ser indicada."), kError, kSecuencia);
    const QString importe = c.patrimonioNeto.trimmed();
    // "-" passes, because it normalizes to "0". "1.5" fails, because `PatrimonioAlSalir` leaves it
    // unchanged and `LeoPatrimonio` rejects it.
    if (importe.isEmpty() || importe == QLatin1String(".") || importe == QLatin1String(",") ||
        !LeoPatrimonio(PatrimonioAlSalir(importe)))
        return rechazo(QStringLiteral("Debe ingresar el importe"), kErrorFuerte, kPatrimonio);
    if (c.tipo.trimmed().isEmpty()) return rechazo(QStringLiteral("Debe elegir un Tipo de Proceso."), kErrorFuerte, kTipo);
    // A year confirmed with Enter never left its field: without this, "203" would be stored.
    return RevisoAnioAlSalir(anio, kAnio);
}

// Any stored header of the same year with a different kind refuses the candidate, whatever its
// sequence.
ResultadoValidacion ReglasCabecera::revisoOtroTipo(int anio, const QString& tipo) const {
    for (const CabeceraGuardada& g : guardadas_)
        if (g.periodo == anio && !mismoTipo(g, tipo))
            return rechazo(QStringLiteral("Para este Período ya tiene un Proceso cargado."), kError, kAnio);
    return std::nullopt;
}

// The checks run in order and the first failure wins. With a generated "00" stored, sequence 1
// passes and overwrites that row, while sequence 2 is refused and asked for "01".
ResultadoValidacion ReglasCabecera::revisoSecuencia(const CabeceraGuardada* existente, int anio,
                                                    int secuencia) const {
    if (!existente) {
        // Without a stored header, only years up to the constant accept a rectification.
        if (anio > kUltimoAnioSinOriginal && secuencia > 0)
            return rechazo(QStringLiteral("No puede generar una presentación RECTIFICATIVA porque no existe una ORIGINAL."),
                           kError, kAnio);
        return std::nullopt;
    }
    // A sequence left empty in an older database reads as 0, yet it is no existing "00".
    const int vigente = qMax(0, NumeroSecuencia(existente->secuencia));
    // A blank or null date refuses every sequence, "00" included. A date that reads as 0 refuses
    // only rectifications.
    if (sinGenerar(*existente) || (secuencia > 0 && generadaEnCero(*existente)))
        return rechazo(
            QStringLiteral("No puede generar una presentación RECTIFICATIVA, ya que aún no generó la presentación anterior."),
            kError, kAnio);
    if (vigente > 0 && secuencia == 0)
        return rechazo(QStringLiteral("No puede generar una presentación ORIGINAL, ya que existe RECTIFICATIVA."), kError,
                       kAnio);
    if (vigente > 0 && secuencia < vigente)
        return rechazo(QStringLiteral("No puede generar una presentación RECTIFICATIVA inferior a la vigente."), kError,
                       kAnio);
    // Compares the padded candidate with the stored text as it stands, so "00" equals "00".
    if (dosDigitos(secuencia) == existente->secuencia)
        return rechazo(QStringLiteral("Está queriendo ingresar una presentación existente."), kError, kAnio);
    // Allows at most one step above the current sequence.
    if (secuencia - vigente > 1)
        return rechazo(QStringLiteral("La Secuencia del Período debe ser: ") + dosDigitos(vigente + 1), kError,
                       kSecuencia);
    return std::nullopt;
}

// Returns the first match in grid order. The pointer points into `guardadas_` and is valid for as
// long as this object lives.
const CabeceraGuardada* ReglasCabecera::primeraDelTipo(int anio, const QString& tipo) const {
    for (const CabeceraGuardada& g : guardadas_)
        if (g.periodo == anio && mismoTipo(g, tipo)) return &g;
    return nullptr;
}

QStringList EntradasSecuencia() {
    QStringList entradas;
    for (int i = 0; i <= 9; ++i)
        entradas << dosDigitos(i) + QLatin1Char('-') + (i == 0 ? QStringLiteral("Original") : QStringLiteral("Rectificativa"));
    return entradas;
}

// Period 2020.0 becomes "2020", a sequence outside 0–9 opens as empty, any mark other than "S"
// opens as "N", and the net worth keeps up to 15 significant digits.
DeclaracionAbierta AbroCabecera(const CabeceraGuardada& cabecera) {
    const int secuencia = NumeroSecuencia(cabecera.secuencia);
    return DeclaracionAbierta{QString::number(cabecera.periodo, 'f', 0),
                              secuencia >= 0 && secuencia <= 9 ? dosDigitos(secuencia) : QString(),
                              cabecera.tipoInforme.trimmed().left(1),
                              cabecera.marcaSociedad == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"),
                              QString::number(cabecera.patrimonioNeto, 'g', 15)};
}

bool AceptoTeclaAnio(QChar tecla) { return tecla.isDigit() || tecla == QLatin1Char('\b'); }

// Every other key follows the year filter, so only digits and backspace are accepted.
bool AceptoTeclaPatrimonio(QChar tecla, const QString& texto, bool todoSeleccionado) {
    if (tecla == QLatin1Char('-'))
        return (texto.isEmpty() || todoSeleccionado) && !texto.contains(QLatin1Char('-'));
    return AceptoTeclaAnio(tecla);
}

bool AnioCompleto(const QString& texto) { return texto.trimmed().size() == 4; }

// An empty field passes, letters are refused first, and then any length other than four is
// refused; for example, "203" is refused.
ResultadoValidacion RevisoAnioAlSalir(const QString& texto, const QString& control) {
    const QString anio = texto.trimmed();
    if (anio.isEmpty()) return std::nullopt;
    if (!QRegularExpression(QStringLiteral("^\\d+$")).match(anio).hasMatch())
        return Rechazo{QStringLiteral("El Año debe ser numérico."), kError, control};
    if (anio.size() != kLargoAnio)
        return Rechazo{QStringLiteral("Debe ingresar los cuatro dígitos del año."), kError, control};
    return std::nullopt;
}

QString PatrimonioAlSalir(const QString& texto) {
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty() || limpio == QLatin1String("-")) return QStringLiteral("0");
    const std::optional<double> valor = LeoPatrimonio(limpio);
    // A zero result is written as 0, so "-0" comes back as "0". Text that does not read as a whole
    // number, such as "1,5", is returned untrimmed.
    return valor ? QString::number(*valor == 0 ? 0.0 : *valor, 'f', 0) : texto;
}

std::optional<double> LeoPatrimonio(const QString& texto) {
    const QString limpio = texto.trimmed();
    // Accepts only an optional minus sign followed by digits, so decimals and separators make it
    // empty.
    if (!QRegularExpression(QStringLiteral("^-?\\d+$")).match(limpio).hasMatch()) return std::nullopt;
    return limpio.toDouble();
}

// Reads only the first two characters. "01-Rectificativa" gives 1 and "5" gives 5, while "", "1-"
// and "-1" give -1.
int NumeroSecuencia(const QString& texto) {
    const QString digitos = texto.trimmed().left(2);
    bool ok = false;
    const int numero = digitos.toInt(&ok);
    return ok && numero >= 0 ? numero : -1;
}

}  // namespace declarations
