/*
 * Builds fixed-width unit-holder and foundation lines for import tests. Each factory gives the
 * constructor its layout's widths, fills every field with blanks and then sets the valid values.
 * texto joins the fields. posiciones turns the same widths into each field's 1-based start and
 * width for the import layout.
 */
#include "support/ArchivosImportacion.h"

// Every field starts as blanks of its width, so fields left unset still take their columns.
LineaPrueba::LineaPrueba(QVector<int> anchos) : anchos_(std::move(anchos)) {
    for (int i = 1; i <= anchos_.size(); ++i) {
        campos_ << QString();
        con(i, QString());
    }
}

LineaPrueba LineaPrueba::cuotapartista(qint64 dni) {
    LineaPrueba l({4, 2, 11, 35, 60, 30, 6, 5, 5, 5, 5, 5, 8, 2, 25, 12, 12});
    l.con(1, "0001").con(2, "96").con(3, QString::number(dni).rightJustified(11, '0'));
    l.con(5, "GOMEZ ANA").con(6, "CORRIENTES").con(7, "1234").con(13, "1043").con(14, "00").con(15, "CABA");
    l.con(16, "000000000100").con(17, "000000001500");
    return l;
}

LineaPrueba LineaPrueba::fundacion(qint64 dni) {
    LineaPrueba l({2, 11, 35, 60, 2, 1, 8, 2, 8});
    l.con(1, "96").con(2, QString::number(dni).rightJustified(11, '0')).con(4, "LOPEZ RAUL");
    l.con(5, "01").con(6, "1").con(7, "01032020").con(8, "24").con(9, "01032022");
    return l;
}

LineaPrueba& LineaPrueba::con(int numero, const QString& texto) {
    // Field numbers start at 1; text is padded with blanks or cut to that field's width.
    campos_[numero - 1] = texto.leftJustified(anchos_.at(numero - 1), ' ', true);
    return *this;
}

QString LineaPrueba::texto() const { return campos_.join(QString()); }

Posiciones LineaPrueba::posiciones() const {
    Posiciones p;
    qint64 desde = 1;
    // Starts accumulate from 1. For example, widths 2, 11, 35 give fields starting at 1, 3 and 14.
    for (int ancho : anchos_) {
        p << PosicionCampo{desde, ancho};
        desde += ancho;
    }
    return p;
}
