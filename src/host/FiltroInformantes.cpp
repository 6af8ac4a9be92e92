#include "host/FiltroInformantes.h"

#include "db/Rutinas.h"

namespace host {

namespace {

QString comparable(const QString& texto) { return NormalizoTexto(texto.trimmed()).toUpper(); }

// The digits of a text made only of digits and dashes; empty for any other.
QString digitosBuscados(const QString& texto) {
    const QString sinGuiones = SacoCaracter(texto, QLatin1Char('-'));
    return EsNumerico(sinGuiones) ? sinGuiones : QString();
}

}  // namespace

QList<Contribuyente> FiltroInformantes(const QList<Contribuyente>& lista, const QString& texto) {
    const QString buscado = comparable(texto);
    if (buscado.isEmpty()) return lista;
    const QString digitos = digitosBuscados(texto.trimmed());
    QList<Contribuyente> quedan;
    for (const Contribuyente& c : lista) {
        const bool porCuit = !digitos.isEmpty() && c.digitos().contains(digitos);
        if (porCuit || comparable(c.nombre).contains(buscado)) quedan << c;
    }
    return quedan;
}

}  // namespace host
