/*
 * Turns fixed-position import lines into the rows a spreadsheet saves as CSV. The constructor
 * takes the field formats from the layout and each layout row's start and length, and fila reads
 * both lists at the same index k. It cuts each field from the line, trims text fields, and passes
 * the other fields through numero. Every cell then goes through celda for quoting, and the cells
 * are joined with the separator.
 */
#include "support/PlanillaCsv.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

#include "db/Rutinas.h"

PlanillaCsv::PlanillaCsv(const QVector<FilaDisenio>& disenio, QChar separador)
    : formatos_(FormatosDeDisenio(disenio)), separador_(separador) {
    // A row without desde gets 0 here.
    for (const FilaDisenio& f : disenio) posiciones_ << PosicionCampo{f.desde.value_or(0), f.longitudCampo()};
}

QString PlanillaCsv::celda(const QString& texto) const {
    // A cell is quoted only when it must be, and inner quotes are doubled: a"b becomes "a""b".
    if (!texto.contains(separador_) && !texto.contains(QLatin1Char('"'))) return texto;
    return QLatin1Char('"') + QString(texto).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString PlanillaCsv::encabezado() const {
    QStringList nombres;
    for (const FormatoCampo& f : formatos_) nombres << celda(f.descripcion);
    return nombres.join(separador_);
}

QString PlanillaCsv::numero(QStringView campo, const FormatoCampo& f) const {
    const QStringView digitos = campo.trimmed();
    // Anything that is not all digits, or has more than 15 digits, comes back trimmed and
    // unchanged. Fifteen digits fit a qlonglong and convert exactly to double below.
    if (!EsNumerico(digitos) || digitos.size() > 15) return digitos.toString();
    // A ";" file uses es_AR marks; any other separator uses en_US marks.
    const QLocale locale = separador_ == QLatin1Char(';') ? QLocale(QLocale::Spanish, QLocale::Argentina)
                                                          : QLocale(QLocale::English, QLocale::UnitedStates);
    const qlonglong valor = digitos.toLongLong();
    // A slash date of a file with the decimal point could be read either way: such files say AAAA-MM-DD.
    if (f.clase == FormatoCampo::Clase::Fecha && valor != 0 && separador_ == QLatin1Char(','))
        return QStringLiteral("%1-%2-%3").arg(digitos.mid(4), digitos.mid(2, 2), digitos.left(2));
    // In other files the same date becomes "5/3/2023": toInt drops the leading zeros of the day
    // and month. A zero date skips both branches and is written as the number 0.
    if (f.clase == FormatoCampo::Clase::Fecha && valor != 0)
        return QStringLiteral("%1/%2/%3").arg(digitos.left(2).toInt()).arg(digitos.mid(2, 2).toInt()).arg(digitos.mid(4));
    if (f.decimales == 0) return locale.toString(valor);
    // With 2 decimals, "000012345" becomes 123.45. The locale adds group separators, so in a ","
    // file 1234567 with 0 decimals gives "1,234,567", which celda then quotes.
    return locale.toString(static_cast<double>(valor) / std::pow(10.0, f.decimales), 'f', f.decimales);
}

QString PlanillaCsv::fila(const QString& lineaFija) const {
    QStringList celdas;
    for (int k = 0; k < formatos_.size(); ++k) {
        const PosicionCampo p = posiciones_.at(k);
        // desde counts from 1, so 1 is subtracted to get the position in the string.
        const QStringView campo = QStringView(lineaFija).mid(p.desde - 1, p.longitud);
        const FormatoCampo& f = formatos_.at(k);
        celdas << celda(f.clase == FormatoCampo::Clase::Texto ? campo.trimmed().toString() : numero(campo, f));
    }
    return celdas.join(separador_);
}
