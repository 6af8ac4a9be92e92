/*
 * Writes one line of tab-separated fields. Each field's own line breaks and tabs become blanks
 * first, so a record always stays on one line with its field count intact.
 */
#include "cli/LineaTabulada.h"

namespace cli {

namespace {

QString campo(QString texto) {
    // "\r\n" is replaced first, so a Windows line break becomes one blank rather than two.
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar c : {QChar('\r'), QChar('\n'), QChar('\t')}) texto.replace(c, QLatin1Char(' '));
    return texto;
}

}  // namespace

void EscriboLineaTabulada(QTextStream& salida, const QStringList& campos) {
    for (int i = 0; i < campos.size(); ++i) salida << (i ? "\t" : "") << campo(campos.at(i));
    salida << '\n';
}

}  // namespace cli
