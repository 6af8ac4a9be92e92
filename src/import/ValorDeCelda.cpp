/*
 * Turns one cell from a CSV file or a workbook into the field a fixed-position line would hold.
 * ValorDeCelda::campo dispatches on the cell's source type. deTexto then trims the cell and either
 * keeps a text as written or hands it to fecha or numero, which read digits with CifrasDeFecha or
 * CifrasDeNumero. escribo appends those digits, zero-filled, to the `cifras` buffer the caller
 * shares across a row. The result points into the cell when escrito is false, stands for what was
 * appended when escrito is true, and carries a message when the cell is refused.
 */
#include "import/ValorDeCelda.h"

#include <algorithm>

namespace {

constexpr QChar kComa = QLatin1Char(',');
// Example: the cell 01052024 read as a number loses its leading zero and becomes 1052024, which
// has 7 digits.
constexpr int kCifrasFechaMinimas = 7;  // DMMAAAA: DDMMAAAA with its leading zero dropped by a number

bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool soloDigitos(QStringView texto) { return std::all_of(texto.begin(), texto.end(), digito); }

QStringView vista(const Cifras& cifras) { return QStringView(cifras.data(), cifras.size()); }

// At least one character is always kept, so "000" gives "0" and "0075" gives "75". An empty view
// stays empty.
QStringView sinCerosIniciales(QStringView digitos) {
    qsizetype i = 0;
    while (i + 1 < digitos.size() && digitos.at(i) == QLatin1Char('0')) ++i;
    return digitos.mid(i);
}

// Only the end is trimmed, so a text field keeps any blanks it starts with.
QStringView sinBlancosFinales(QStringView texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1).isSpace()) --n;
    return texto.left(n);
}

// Appends the digits without their leading zeros, zero-filled to `longitud`.
CampoDeCelda escribo(QStringView digitos, int longitud, QString& salida) {
    const QStringView cifras = sinCerosIniciales(digitos);
    if (cifras.size() < longitud) salida.resize(salida.size() + longitud - cifras.size(), QLatin1Char('0'));
    salida += cifras;
    return {true, {}, cifras.size() <= longitud, {}};
}

// A refusal keeps the cell as the field's text, marks it as fitting, and carries the reason.
CampoDeCelda refusado(QStringView celda, QString mensaje) { return {false, celda, true, std::move(mensaje)}; }

// Only the first 24 characters are quoted, so a huge cell cannot swell the message.
QString citado(QStringView valor) { return QLatin1Char('"') + valor.left(24).toString() + QLatin1Char('"'); }

QString mensajeDecimales(QStringView valor, const FormatoCampo& f, QChar decimal) {
    return QStringLiteral("EL VALOR %1 TIENE MAS DECIMALES QUE LOS %2 DEL CAMPO (LEIDO CON %3 DECIMAL).")
        .arg(citado(valor))
        .arg(f.decimales)
        .arg(decimal == kComa ? QStringLiteral("COMA") : QStringLiteral("PUNTO"));
}

QString mensajeFechaAmbigua(QStringView valor) {
    return QStringLiteral("LA FECHA %1 PUEDE SER DIA/MES O MES/DIA: ESCRIBALA AAAA-MM-DD.").arg(citado(valor));
}

// A whole number in a date column: 0 is no date, 7 or 8 digits are DDMMAAAA; fewer are no
// date (a serial day, a year); more do not fit and the rules say so.
CampoDeCelda fechaDeNumero(QStringView valor, QStringView digitos, const FormatoCampo& f, QString& cifras) {
    const QStringView significativas = sinCerosIniciales(digitos);
    const bool cero = significativas == QLatin1String("0");
    // "0000000" reduces to "0", which is no date and is written as zeros across the width. "45000"
    // has 5 digits and is refused. "1052024" is accepted and zero-filled to 8 as "01052024".
    if (!cero && significativas.size() < kCifrasFechaMinimas)
        return refusado(valor, ValorDeCelda::mensajeNoEsFecha(valor));
    return escribo(significativas, f.longitud, cifras);
}

// A date column's cell: a date as written, or a number as fechaDeNumero reads it.
CampoDeCelda fecha(QStringView simple, const FormatoCampo& f, const ConvencionesCsv& c, QString& cifras) {
    Cifras digitos;
    // A written date is tried first. A slash date that could be read either way is refused rather
    // than guessed.
    switch (CifrasDeFecha(simple, c.orden, digitos)) {
    case Lectura::Bien:
        return escribo(vista(digitos), f.longitud, cifras);
    case Lectura::FechaAmbigua:
        return refusado(simple, mensajeFechaAmbigua(simple));
    case Lectura::NoEs:
    case Lectura::DecimalesDeMas:
        break;
    }
    digitos.clear();
    // The number read allows no decimals, so a fractional number comes back as DecimalesDeMas and
    // is refused as not being a date.
    switch (CifrasDeNumero(simple, 0, c, digitos)) {
    case Lectura::Bien:
        return fechaDeNumero(simple, vista(digitos), f, cifras);
    case Lectura::DecimalesDeMas:
        return refusado(simple, ValorDeCelda::mensajeNoEsFecha(simple));
    case Lectura::NoEs:
    case Lectura::FechaAmbigua:
        break;
    }
    // Anything else goes through as written, so the rules refuse it with their own message.
    return {false, simple, true, {}};
}

CampoDeCelda numero(QStringView simple, const FormatoCampo& f, const ConvencionesCsv& c, QString& cifras) {
    if (f.decimales == 0 && soloDigitos(simple)) {
        // The usual cell, plain digits: no conversion to make, nothing to write when they fill the width.
        if (simple.size() == f.longitud) return {false, simple, true, {}};
        return escribo(simple, f.longitud, cifras);
    }
    Cifras digitos;
    // Numbers with decimals, or that are not plain digits, are read with the field's count of
    // decimals and the file's conventions.
    switch (CifrasDeNumero(simple, f.decimales, c, digitos)) {
    case Lectura::Bien:
        return escribo(vista(digitos), f.longitud, cifras);
    case Lectura::DecimalesDeMas:
        return refusado(simple, mensajeDecimales(simple, f, c.decimal));
    case Lectura::NoEs:
    case Lectura::FechaAmbigua:
        break;
    }
    return {false, simple, true, {}};
}

// A cell as written, or a typed number as its digits.
CampoDeCelda deTexto(QStringView celda, const FormatoCampo& f, const ConvencionesCsv& c, QString& cifras) {
    const QStringView texto = sinBlancosFinales(celda);
    // `texto` keeps leading blanks for text fields. `simple` is trimmed on both sides for reading
    // numbers and dates.
    const QStringView simple = texto.trimmed();
    // Example: a blank cell in a field of width 5 that counts blanks as zero is written as
    // "00000".
    if (simple.isEmpty() && f.vacioEsCero) return escribo(u"0", f.longitud, cifras);
    if (f.clase == FormatoCampo::Clase::Texto || simple.isEmpty()) {
        const bool cabe = texto.size() <= f.longitud;
        // Example: "ABCD" in a text field of width 3 gives "ABC" with cabe false.
        return {false, cabe ? texto : texto.left(f.longitud), cabe, {}};
    }
    if (f.clase == FormatoCampo::Clase::Fecha) return fecha(simple, f, c, cifras);
    return numero(simple, f, c, cifras);
}

}  // namespace

CampoDeCelda ValorDeCelda::campo(const CeldaFuente& celda, const FormatoCampo& f, const ConvencionesCsv& c,
                                 QString& cifras) {
    using T = CeldaFuente::Tipo;
    switch (celda.tipo) {
    case T::FormulaSinValor:
        // No cell text exists to point at, so the refusal carries an empty text.
        return refusado({}, mensajeFormulaSinValor());
    case T::Error:
        return refusado(celda.texto, mensajeConError(f, celda.texto));
    case T::Numero:
        // The sheet stores its numbers one way only, whatever its texts show.
        return deTexto(celda.texto, f, ConvencionesDeDecimal(QLatin1Char('.'), c.orden), cifras);
    case T::Vacia:
        // An empty cell takes the same path as a blank text, so vacioEsCero applies to it.
        return deTexto({}, f, c, cifras);
    case T::Texto:
    // Texts and dates are read with the file's own conventions, through the call after the switch.
    case T::Fecha:
        break;
    }
    return deTexto(celda.texto, f, c, cifras);
}

QString ValorDeCelda::mensajeFormulaSinValor() {
    return QStringLiteral("LA CELDA TIENE UNA FORMULA SIN VALOR CALCULADO: ABRA Y GUARDE LA PLANILLA");
}

QString ValorDeCelda::mensajeNoEsFecha(QStringView valor) {
    return QStringLiteral("EL VALOR %1 NO ES UNA FECHA: DELE FORMATO DE FECHA O ESCRIBALA AAAA-MM-DD.").arg(citado(valor));
}

QString ValorDeCelda::mensajeConError(const FormatoCampo& formato, QStringView codigo) {
    // The sheet's error code is cut to 16 characters, and the field's description is upper-cased.
    return QStringLiteral("EL CAMPO %1 TIENE EL ERROR %2 DE LA PLANILLA").arg(formato.descripcion.toUpper(), codigo.left(16));
}

QString MensajeExcede(const FormatoCampo& f) {
    return QStringLiteral("EL CAMPO %1 EXCEDE LOS %2 CARACTERES").arg(f.descripcion.toUpper()).arg(f.longitud);
}
