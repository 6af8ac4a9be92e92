/*
 * Builds fixed-width share-holder import lines and the files that carry them. LineaTitularPrueba
 * keeps 22 fields, each padded with blanks or cut to its width from kAnchos, and texto joins them
 * in order. CuitValido searches upward from a number for one that admits a check digit. Codifico
 * encodes lines as UTF-8 or Windows-1252, each followed by the separator.
 */
#include "support/ArchivoTitulares.h"

#include <QFile>
#include <stdexcept>

#include "db/TextoWindows1252.h"

namespace {

// Widths of fields 1 to 22 in order; they add up to 262, the line length of this layout.
constexpr int kAnchos[22] = {1, 1, 3, 2, 11, 35, 60, 30, 6, 5, 5, 5, 5, 5, 8, 2, 25, 12, 5, 12, 12, 12};

// Weighted sum of ten digits modulo 11, then (11 - r) % 11. For example, "2012345678" gives 148, r
// = 5, digit 6. When r = 1 the result is 10, which no digit can hold. The string must have at
// least ten digit characters.
int digitoVerificador(const QString& diez) {
    static constexpr int kPesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += kPesos[i] * diez.at(i).digitValue();
    return (11 - suma % 11) % 11;
}

}  // namespace

QString CuitValido(int tipo, qint64 numero) {
    // A number whose check would be 10 is skipped by trying the next one, so the returned CUIT may
    // carry a number above the one asked for.
    for (;; ++numero) {
        const QString diez = QString::number(tipo).rightJustified(2, '0') + QString::number(numero).rightJustified(8, '0');
        const int dv = digitoVerificador(diez);
        if (dv < 10) return diez + QString::number(dv);
    }
}

LineaTitularPrueba::LineaTitularPrueba(qint64 dni) {
    // Every field first gets its blank width, so texto keeps all 262 columns even for fields never
    // set.
    for (int i = 1; i <= 22; ++i) {
        campos_ << QString();
        con(i, QString());
    }
    con(1, "F").con(2, "0").con(3, "000").con(4, "96").con(5, QString::number(dni).rightJustified(11, '0'));
    con(7, "PEREZ JUAN").con(8, "CORRIENTES").con(9, "1234").con(15, "1043").con(16, "00").con(17, "CABA");
    con(18, "000000000100").con(19, "00000").con(20, "000000001000").con(21, "000000001500").con(22, "000000000000");
}

LineaTitularPrueba LineaTitularPrueba::juridica(const QString& cuit) {
    LineaTitularPrueba l;
    l.con(1, "J").con(2, "1").con(3, "019").con(4, "80").con(5, cuit).con(7, "EMPRESA SA");
    return l;
}

int LineaTitularPrueba::ancho(int numero) { return kAnchos[numero - 1]; }

LineaTitularPrueba& LineaTitularPrueba::con(int numero, const QString& texto) {
    // leftJustified with truncation pads short text with blanks and cuts long text. For example,
    // "PEREZ" in field 7 (width 60) gets 55 trailing blanks. numero is 1-based.
    campos_[numero - 1] = texto.leftJustified(ancho(numero), ' ', true);
    return *this;
}

QString LineaTitularPrueba::texto() const { return campos_.join(QString()); }

QByteArray Codifico(const QStringList& lineas, Codigo codigo, const QByteArray& salto) {
    QByteArray salida;
    for (const QString& l : lineas) {
        // The separator follows every line, the last one included.
        salida += codigo == Codigo::Utf8 ? l.toUtf8() : BytesExactosWindows1252(l).value();
        salida += salto;
    }
    return salida;
}

QByteArray LeoArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EscriboArchivo(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size())
        throw std::runtime_error("cannot write " + ruta.toStdString());
}
