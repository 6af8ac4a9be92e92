#include "import/CamposTexto.h"

#include <QLocale>
#include <algorithm>

#include "db/Rutinas.h"

namespace campo {

// Padding makes most fields mostly blanks: the first other character settles it.
bool Blanco(QStringView texto) {
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isSpace(); });
}

bool Numerico(QStringView texto) { return EsNumerico(texto); }

double Valor(QStringView texto) { return leadingNumber(texto); }

bool LeeComoNumero(QStringView texto) {
    const QStringView t = texto.trimmed();
    // Plain digits, the usual case, are a number; the locale's parser decides the rest.
    constexpr qsizetype kDigitosSeguros = 15;
    if (t.size() <= kDigitosSeguros && EsNumerico(t)) return true;
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    return ok;
}

bool EmpiezaCon(QStringView texto, char c) { return !texto.isEmpty() && texto.front() == QLatin1Char(c); }

// Trimmed before normalising, so that a fixed-position field's padding is never copied, and
// again after: an edge character that normalising blanks must not survive. A normalised
// character is a blank, printable ASCII or "€", so the second trim and the upper case need only
// ASCII.
void AgregoImportado(QStringView texto, std::string& destino) {
    const QChar* desde = texto.begin();
    const QChar* hasta = texto.end();
    while (hasta > desde && hasta[-1].isSpace()) --hasta;
    while (desde < hasta && desde->isSpace()) ++desde;
    const std::size_t inicio = destino.size();
    for (const QChar* c = desde; c < hasta; ++c) {
        QChar n;
        if (c->isHighSurrogate() && c + 1 < hasta && c[1].isLowSurrogate()) {
            n = QLatin1Char(' ');  // one character outside the basic plane
            ++c;
        } else {
            n = CaracterNormalizado(*c);
        }
        const char16_t u = n.unicode();
        if (u == u' ' && destino.size() == inicio) continue;  // a leading blank
        if (u < 0x80) {
            destino.push_back(static_cast<char>(u >= u'a' && u <= u'z' ? u - (u'a' - u'A') : u));
        } else {
            const QByteArray utf8 = QStringView(&n, 1).toUtf8();
            destino.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        }
    }
    while (destino.size() > inicio && destino.back() == ' ') destino.pop_back();
}

}  // namespace campo
