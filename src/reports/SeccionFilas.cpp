/*
 * Finds the row section of a report template and turns each rendered row back into plain cell
 * text. BuscoSeccionFilas looks for a section whose body is one table row with cells. TextoDeFila
 * later matches the same cell expression over a rendered row, runs each cell through TextoPlano
 * when it holds markup or references, and checks the cell count against the section's. The cell
 * expression is one shared static, so both functions count cells the same way.
 */
#include "reports/SeccionFilas.h"

#include <QHash>
#include <QRegularExpression>

namespace reports {

const QRegularExpression& ExpresionCelda() {
    // The lazy capture with dot-matches-all lets a cell span lines and end at its own closing tag.
    // "\b" keeps "<thead>" from counting as a cell.
    static const QRegularExpression celda(QStringLiteral(R"(<t[dh]\b[^>]*>(.*?)</t[dh]\s*>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    return celda;
}

namespace {

// True when each "{{" tag has a letter, digit, '_' or '!' as its first non-blank character.
// Section openers "{{#" and closers "{{/" make it false. A body with no tags gives true.
bool tieneSoloValores(const QString& cuerpo) {
    static const QRegularExpression etiqueta(QStringLiteral(R"(\{\{\s*(.))"));
    for (auto it = etiqueta.globalMatch(cuerpo); it.hasNext();) {
        const QChar c = it.next().captured(1).at(0);
        if (!c.isLetterOrNumber() && c != u'_' && c != u'!') return false;
    }
    return true;
}

// Counts the non-overlapping matches of the expression in the text.
int cuento(const QRegularExpression& expresion, const QString& texto) {
    int n = 0;
    for (auto it = expresion.globalMatch(texto); it.hasNext(); it.next()) ++n;
    return n;
}

// Reads a character reference given without its '&' and ';'. It takes a decimal "#65" or a
// hexadecimal "#x41" (either case of x), both giving "A", or one of the six names. It answers
// empty for an unknown name, for bad digits, for zero or for anything above 0x10FFFF, and callers
// take empty to mean "not a reference".
QString entidad(QStringView nombre) {
    static const QHash<QString, QString> conocidas = {
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("nbsp"), QString(QChar(0xA0))}};
    if (nombre.startsWith(u'#')) {
        bool ok = false;
        const uint codigo = nombre.startsWith(u"#x", Qt::CaseInsensitive) ? nombre.mid(2).toUInt(&ok, 16)
                                                                          : nombre.mid(1).toUInt(&ok, 10);
        if (ok && codigo > 0 && codigo <= 0x10FFFF) return QString::fromUcs4(reinterpret_cast<const char32_t*>(&codigo), 1);
        return {};
    }
    return conocidas.value(nombre.toString());
}

}  // namespace

// Each tag becomes one blank, and an unclosed '<' ends the text there. A '&' is read only when a
// ';' closes a known reference within 10 characters; otherwise the '&' is kept and scanning goes
// on after it. Example: "a<b>c&amp;d" gives "a c&d".
QString TextoPlano(QStringView html) {
    QString texto;
    texto.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == u'<') {
            const qsizetype fin = html.indexOf(u'>', i);
            if (fin < 0) break;
            texto += u' ';
            i = fin;
        } else if (c == u'&') {
            const qsizetype fin = html.indexOf(u';', i);
            // The condition "fin > i + 1" rejects both "&;" and a missing ';' (fin = -1).
            const QString leida = fin > i + 1 && fin - i <= 10 ? entidad(html.mid(i + 1, fin - i - 1)) : QString();
            if (leida.isEmpty()) {
                texto += c;
            } else {
                texto += leida;
                i = fin;
            }
        } else {
            texto += c;
        }
    }
    return texto;
}

// Sections are tried in template order, and the closing name must repeat the opening one through
// \1. The first body that, once trimmed, starts with "<tr", ends with "</tr>", holds exactly one
// "<tr" and has at least one cell wins; nullopt if none does.
std::optional<SeccionFilas> BuscoSeccionFilas(const QString& plantilla) {
    static const QRegularExpression seccion(QStringLiteral(R"(\{\{#\s*([A-Za-z0-9_]+)\s*\}\}(.*?)\{\{/\s*\1\s*\}\})"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression fila(QStringLiteral(R"(<tr\b)"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = seccion.globalMatch(plantilla); it.hasNext();) {
        const auto m = it.next();
        const QString cuerpo = m.captured(2).trimmed();
        if (cuento(fila, cuerpo) != 1 || !cuerpo.startsWith(QLatin1String("<tr"), Qt::CaseInsensitive) ||
            !cuerpo.endsWith(QLatin1String("</tr>"), Qt::CaseInsensitive))
            continue;
        const int celdas = cuento(ExpresionCelda(), cuerpo);
        if (celdas > 0) return SeccionFilas{m.captured(1), cuerpo, celdas, tieneSoloValores(cuerpo)};
    }
    return std::nullopt;
}

// A separator character inside a cell becomes a blank, so splitting the answer on it gives back
// exactly the cells. Example: "<td> a </td><td>b&amp;c</td>" with celdas 2 gives "a", the
// separator, then "b&c".
std::optional<QString> TextoDeFila(QStringView html, int celdas) {
    QString fila;
    int n = 0;
    for (auto it = ExpresionCelda().globalMatch(html); it.hasNext(); ++n) {
        const QStringView contenido = it.next().capturedView(1);
        if (n > 0) fila += kSeparadorCeldas;
        QString texto = contenido.contains(u'<') || contenido.contains(u'&') ? TextoPlano(contenido)
                                                                              : contenido.toString();
        fila += texto.replace(kSeparadorCeldas, u' ').simplified();
    }
    if (n != celdas) return std::nullopt;
    return fila;
}

}  // namespace reports
