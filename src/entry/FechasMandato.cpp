/*
 * Reads, checks and writes dates as day, month and four-digit year. It keeps a mandate's start
 * date, term in months and end date consistent as the user leaves each field. Term and end date
 * convert through a 365-day year: end = start + floor(term / 12 × 365) days, and term = days / 365
 * × 12. Each AlSalir function takes the three texts by value and returns them updated;
 * AlSalirDelCese may also return a refusal.
 */
#include "entry/FechasMandato.h"

#include <QStringList>
#include <cmath>

#include "db/Rutinas.h"

namespace {

constexpr double kDiasPorAnio = 365;

bool lleno(const QString& texto) { return !texto.trimmed().isEmpty(); }

}  // namespace

QDate LeoFecha(const QString& texto, const QString& separador) {
    const QStringList partes = texto.trimmed().split(separador);
    // Exactly three parts and a four-character year are required, so a two-digit year is refused.
    // Numbers out of range, such as day 31 in month 2, make QDate return an invalid date.
    if (partes.size() != 3 || partes[2].size() != 4) return {};
    bool ok[3] = {false, false, false};
    const int dia = partes[0].toInt(&ok[0]);
    const int mes = partes[1].toInt(&ok[1]);
    const int anio = partes[2].toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2]) return {};
    return QDate(anio, mes, dia);
}

QDate FechaMinima() { return QDate(1950, 1, 1); }

ResultadoValidacion ReglaFechaMinima(const QDate& fecha, const QString& foco) {
    // An invalid date is left to other rules; only a valid date before FechaMinima is refused.
    if (!fecha.isValid() || fecha >= FechaMinima()) return std::nullopt;
    return Rechazo{kMensajeFechaMinima, QStringLiteral("ERROR"), foco};
}

ResultadoValidacion ReglaFechaIngresada(const QString& texto, const CampoFecha& campo) {
    const QString t = texto.trimmed();
    const QString titulo = QStringLiteral("ERROR");
    // An empty text or "0" counts as not entered, and is refused only when the field has a message
    // for a missing date.
    if (t.isEmpty() || t == QLatin1String("0")) {
        if (campo.faltante.isEmpty()) return std::nullopt;
        return Rechazo{campo.faltante, titulo, campo.foco};
    }
    const QDate fecha = LeoFecha(t);
    if (!fecha.isValid())
        return Rechazo{QStringLiteral("La %1 ingresada no es válida.").arg(campo.nombre), titulo, campo.foco};
    return ReglaFechaMinima(fecha, campo.foco);
}

QString EscriboFecha(const QDate& fecha) { return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

double FechaComoNumero(const QString& texto) {
    const QDate fecha = LeoFecha(texto);
    // For a day below 10, the leading zero of the ddMMyyyy digits is lost in the double.
    return fecha.isValid() ? fecha.toString(QStringLiteral("ddMMyyyy")).toDouble() : 0;
}

bool FechaCompleta(const QString& texto) {
    const QString t = texto.trimmed();
    // The text counts as complete once it ends in four digits.
    if (t.size() < 4) return false;
    for (QChar c : t.right(4))
        if (!c.isDigit()) return false;
    return true;
}

QDate CeseDesdeTermino(const QDate& inicio, double meses) {
    // Rounds the years to five decimals before counting days: 18 months is 1.5 years, so
    // floor(547.5) gives 547 days.
    const double anios = std::round(meses / 12 * 100000) / 100000;
    return inicio.addDays(static_cast<qint64>(std::floor(anios * kDiasPorAnio)));
}

double MesesEntre(const QDate& inicio, const QDate& cese) {
    // 365 days give exactly 12 months.
    return static_cast<double>(inicio.daysTo(cese)) / kDiasPorAnio * 12;
}

int TerminoEsperado(const QDate& inicio, const QDate& cese) {
    // 547 days give 17.995 months, which lround turns into 18.
    return static_cast<int>(std::lround(MesesEntre(inicio, cese)));
}

FechasMandato AlSalirDelTermino(FechasMandato f) {
    // An empty term also clears the end date.
    if (!lleno(f.termino)) {
        f.termino.clear();
        f.cese.clear();
        return f;
    }
    const double meses = leadingNumber(f.termino);
    // The term is rewritten with no decimals, which rounds it, so 12.6 becomes "13".
    f.termino = QString::number(meses, 'f', 0);
    const QDate inicio = LeoFecha(f.inicio);
    // The end date is filled in only when it is empty, so an end date the user typed is kept.
    if (inicio.isValid() && meses > 0 && !lleno(f.cese)) f.cese = EscriboFecha(CeseDesdeTermino(inicio, meses));
    return f;
}

FechasMandato AlSalirDelInicio(FechasMandato f) {
    // Recomputes only once the start ends in a full year and an end date exists. Unlike leaving
    // the term, this overwrites a valid end date.
    if (!FechaCompleta(f.inicio) || !lleno(f.cese)) return f;
    const double meses = leadingNumber(f.termino);
    const QDate inicio = LeoFecha(f.inicio);
    if (meses > 0 && inicio.isValid() && LeoFecha(f.cese).isValid())
        f.cese = EscriboFecha(CeseDesdeTermino(inicio, meses));
    return f;
}

SalidaDelCese AlSalirDelCese(FechasMandato f) {
    SalidaDelCese salida{f, std::nullopt};
    const QDate inicio = LeoFecha(f.inicio);
    const QDate cese = LeoFecha(f.cese);
    // The term is derived only when it is empty and both dates read as valid.
    if (!FechaCompleta(f.cese) || lleno(f.termino) || !inicio.isValid() || !cese.isValid()) return salida;
    // An end date on or before the start gives zero or negative months, so a refusal is returned
    // with focus on the end date field.
    if (MesesEntre(inicio, cese) > 0) {
        salida.fechas.termino = QString::number(TerminoEsperado(inicio, cese));
    } else {
        salida.rechazo = Rechazo{QStringLiteral("La Fecha de Cese no puede ser menor a la de Fecha de Inicio."),
                                 QStringLiteral("ERROR"), QStringLiteral("txtFechaCese")};
    }
    return salida;
}
