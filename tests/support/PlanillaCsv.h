#pragma once

#include <QChar>
#include <QString>

#include "import/Disenio.h"
#include "import/FormatosCampo.h"

// Fixed-position import lines written again as a spreadsheet saves them as CSV: the kind's
// column names in the first row; texts trimmed; numbers with their thousands separators and
// the percentage with its decimals; dates as d/m/aaaa (aaaa-mm-dd in "," files); a cell quoted when it holds the
// separator or quotes. ";" files use the Spanish locale's marks, "," files the English ones.
class PlanillaCsv {
public:
    // The lines follow the layout's rows `disenio` of one kind.
    explicit PlanillaCsv(const QVector<FilaDisenio>& disenio, QChar separador = QLatin1Char(';'));
    QString encabezado() const;
    QString fila(const QString& lineaFija) const;

private:
    QString celda(const QString& texto) const;
    QString numero(QStringView campo, const FormatoCampo& formato) const;

    FormatosCampo formatos_;
    Posiciones posiciones_;
    QChar separador_;
};
