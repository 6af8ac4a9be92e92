/*
 * Holds the checks and CUIT helpers that several screens share. Each Regla returns nullopt to
 * accept, or a Rechazo titled "ERROR" with its message and the focus control the caller passes.
 * Province codes decide the branch: 0 for Capital Federal, 99 for abroad.
 */
#include "entry/ReglasComunes.h"

#include "db/Rutinas.h"

namespace {

const QString kTitulo = QStringLiteral("ERROR");

Rechazo rechazo(const QString& mensaje, const QString& foco) { return Rechazo{mensaje, kTitulo, foco}; }

}  // namespace

// An empty optional compares unequal to every number, so no chosen type is never a CUIT type.
bool EsDocumentoCuit(std::optional<int> tipo) { return tipo == 80 || tipo == 86 || tipo == 87; }

int PrimerDigito(const QString& cuit) {
    // "20123" gives 2; an empty text or a leading hyphen gives -1.
    return cuit.isEmpty() || !cuit.at(0).isDigit() ? -1 : cuit.at(0).digitValue();
}

int DosPrimerosDigitos(const QString& cuit) {
    // "27123" gives 27; "2" or "2-7" gives -1.
    if (cuit.size() < 2 || !cuit.at(0).isDigit() || !cuit.at(1).isDigit()) return -1;
    return cuit.at(0).digitValue() * 10 + cuit.at(1).digitValue();
}

bool ExentoDeDuplicado(std::optional<int> tipo, const QString& numero) {
    // Both the type and the prefix must match. Type 80 with "55..." is exempt, but type 96 with
    // "55..." is not.
    return EsDocumentoCuit(tipo) && (numero.startsWith(QLatin1String("50")) || numero.startsWith(QLatin1String("55")));
}

ResultadoValidacion ReglaNumeroCapital(int provincia, const QString& numero, const QString& foco) {
    // Every province but 0 is accepted without a look at the number.
    if (provincia != 0) return std::nullopt;
    const QString n = numero.trimmed();
    if (!EsNumerico(n)) return rechazo(QStringLiteral("El Número de la Calle para Capital Federal debe ser Numérico."), foco);
    // Once the text passes EsNumerico, a zero value such as "000" is refused with its own message.
    if (leadingNumber(n) == 0)
        return rechazo(QStringLiteral("El Número de la Calle para Capital Federal no puede ser 0(cero)."), foco);
    return std::nullopt;
}

ResultadoValidacion ReglaCodigoPostal(int provincia, const QString& codPost, const VerificoCodPostFn& verifico,
                                      const QString& foco) {
    // Abroad, no check runs, not even the verifier.
    if (provincia == 99) return std::nullopt;
    const QString codigo = codPost.trimmed();
    const QString sinCodigo = QStringLiteral("Debe informar el Código Postal.");
    if (codigo.isEmpty()) return rechazo(sinCodigo, foco);
    if (EsNumerico(codigo)) {
        const double valor = leadingNumber(codigo);
        // A numeric code whose value is 0, such as "0000", counts as missing before its length is
        // tested.
        if (valor == 0) return rechazo(sinCodigo, foco);
        if (codigo.size() != 4) return rechazo(QStringLiteral("El Código Postal es numérico, debe ser de 4 cifras."), foco);
        if (provincia == 0) {
            // With province 0, "1425" passes and "1700" is refused; with province 3, "1500" is
            // refused. Non-numeric codes skip these range tests and go straight to the verifier.
            if (valor < 1000 || valor > 1599)
                return rechazo(QStringLiteral("Si el Código Postal es numérico y es de Capital Federal, debe ser "
                                              "entre  1000 y  1599."),
                               foco);
        } else if (valor < 1600) {
            return rechazo(
                QStringLiteral("Si el Código Postal es numérico y no es de Capital Federal, debe ser mayor que 1599."),
                foco);
        }
    }
    // The province goes to the verifier as two digits: 2 becomes "02".
    const QString prov = QStringLiteral("%1").arg(provincia, 2, 10, QLatin1Char('0'));
    // Without a verifier, every code that reaches this point is refused.
    if (!verifico || !verifico(prov, codigo)) return rechazo(QStringLiteral("El Código Postal es Incorrecto."), foco);
    return std::nullopt;
}

bool ImporteFaltante(const QString& texto) {
    const QString t = texto.trimmed();
    // Blank text and a lone "-" both count as missing.
    return t.isEmpty() || t == QLatin1String("-");
}
