#include "import/CamposTexto.h"

#include <QLocale>

#include "db/Rutinas.h"

namespace campo {

bool Blanco(QStringView texto) { return texto.trimmed().isEmpty(); }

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
// again after: an edge character that normalising blanks must not survive. Both later steps
// work in place.
QString Importado(QStringView texto) { return NormalizoTexto(texto.trimmed()).trimmed().toUpper(); }

}  // namespace campo
