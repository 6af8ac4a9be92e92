/*
 * Helpers and rules shared by the person entry screens. Small readers of typed text (document
 * kind, postal code, street number, amounts, CUIT prefixes) feed the Regla functions. Each Regla
 * function returns either nullopt or a Rechazo titled "ERROR" that names the control to focus.
 * Callers chain these rules in their own order and stop at the first refusal. Only
 * ReglaNumeroDocumento changes its input, clearing a zero number in place.
 */
#include "entry/ReglasPersona.h"

#include <array>

#include "db/Rutinas.h"

// An unset type compares unequal to every code, so a list with no choice is never a CUIT-type
// document.
bool EsDocumentoCuit(std::optional<int> tipoDocumento) {
    return tipoDocumento == kDocCuit || tipoDocumento == kDocCuil || tipoDocumento == kDocCdi;
}

bool DocumentoRepetible(std::optional<int> tipoDocumento, const QString& numero) {
    const QString n = numero.trimmed();
    // The number is trimmed first, so " 55..." with type 80 is repeatable, while the same number
    // under a non-CUIT type is not.
    return EsDocumentoCuit(tipoDocumento) && (n.startsWith(QLatin1String("50")) || n.startsWith(QLatin1String("55")));
}

std::optional<QString> RechazoCodPostNumerico(int provincia, const QString& codPost) {
    const QString codigo = codPost.trimmed();
    // A non-numeric code passes here and is left to the verifier. The tests run in order: a value
    // of 0 is reported as missing, then the length is checked, then the range. For example, "1425"
    // passes in the Capital Federal but is refused elsewhere because it is below 1600.
    if (!EsNumerico(codigo)) return std::nullopt;
    const double valor = leadingNumber(codigo);
    if (valor == 0) return QStringLiteral("Debe informar el Código Postal.");
    if (codigo.size() != 4) return QStringLiteral("El Código Postal es numérico, debe ser de 4 cifras.");
    if (provincia == kProvCapitalFederal) {
        if (valor < 1000 || valor > 1599)
            return QStringLiteral(
                "Si el Código Postal es numérico y es de Capital Federal, debe ser entre  1000 y  1599.");
    } else if (valor < 1600) {
        return QStringLiteral("Si el Código Postal es numérico y no es de Capital Federal, debe ser mayor que 1599.");
    }
    return std::nullopt;
}

std::optional<QString> RechazoNumeroCapital(const QString& numero) {
    const QString n = numero.trimmed();
    if (!EsNumerico(n)) return QStringLiteral("El Número de la Calle para Capital Federal debe ser Numérico.");
    if (leadingNumber(n) == 0) return QStringLiteral("El Número de la Calle para Capital Federal no puede ser 0(cero).");
    return std::nullopt;
}

// Asked for every stored row the check reads: the usual codes are made once and shared.
QString TextoProvincia(int provincia) {
    // Codes outside 0..99 are formatted on every call instead of being read from the table,
    // zero-padded to two characters; inside the range, 7 gives "07".
    if (provincia < 0 || provincia > 99) return QStringLiteral("%1").arg(provincia, 2, 10, QLatin1Char('0'));
    static const std::array<QString, 100> textos = [] {
        std::array<QString, 100> t;
        for (int p = 0; p < 100; ++p) {
            const QChar digitos[] = {QLatin1Char(char('0' + p / 10)), QLatin1Char(char('0' + p % 10))};
            t[static_cast<size_t>(p)] = QString(digitos, 2);
        }
        return t;
    }();
    return textos[static_cast<size_t>(provincia)];
}

bool ImporteFaltante(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String("-");
}

int PrimerDigito(const QString& cuit) {
    return cuit.isEmpty() || !cuit.at(0).isDigit() ? -1 : cuit.at(0).digitValue();
}

int DosPrimerosDigitos(const QString& cuit) {
    // Both of the first two characters must be digits: "27..." gives 27, while "2-..." gives -1.
    if (cuit.size() < 2 || !cuit.at(0).isDigit() || !cuit.at(1).isDigit()) return -1;
    return cuit.at(0).digitValue() * 10 + cuit.at(1).digitValue();
}

namespace {

Rechazo rechazoError(const QString& mensaje, const QString& foco) {
    return Rechazo{mensaje, QStringLiteral("ERROR"), foco};
}

}  // namespace

ResultadoValidacion ReglaNumeroCapital(int provincia, const QString& numero, const QString& foco) {
    if (provincia != kProvCapitalFederal) return std::nullopt;
    if (const std::optional<QString> m = RechazoNumeroCapital(numero)) return rechazoError(*m, foco);
    return std::nullopt;
}

ResultadoValidacion ReglaCodigoPostal(int provincia, const QString& codPost, const VerificoCodPostFn& verifico,
                                      const QString& foco) {
    // The order decides which message is shown. Province 99 skips everything, an empty code is
    // refused before the numeric rules, and the verifier is asked last. An unset verifier refuses
    // the code rather than letting it pass.
    if (provincia == kProvExterior) return std::nullopt;
    const QString codigo = codPost.trimmed();
    if (codigo.isEmpty()) return rechazoError(QStringLiteral("Debe informar el Código Postal."), foco);
    if (const std::optional<QString> m = RechazoCodPostNumerico(provincia, codigo)) return rechazoError(*m, foco);
    if (!verifico || !verifico(TextoProvincia(provincia), codigo))
        return rechazoError(QStringLiteral("El Código Postal es Incorrecto."), foco);
    return std::nullopt;
}

ResultadoValidacion ReglaNombreYDomicilio(const QString& nombre, const QString& calle, const QString& numero,
                                          std::optional<int> provincia, const QString& focoNombre,
                                          const QString& focoCalle) {
    // Name and street take the caller's focus names, while number and province always focus
    // "TxtNumero" and "CmbProv". The Capital Federal rule runs only once a province is known.
    if (EnBlanco(nombre))
        return rechazoError(QStringLiteral("El Apellido y Nombre o Denominación del informado deben ser ingresados."),
                            focoNombre);
    if (EnBlanco(calle)) return rechazoError(QStringLiteral("La Calle del domicilio debe ser ingresada."), focoCalle);
    const QString focoNumero = QStringLiteral("TxtNumero");
    if (EnBlanco(numero))
        return rechazoError(QStringLiteral("El Número de la calle debe ser ingresado."), focoNumero);
    if (!provincia) return rechazoError(QStringLiteral("Debe designar una Provincia."), QStringLiteral("CmbProv"));
    return ReglaNumeroCapital(*provincia, numero, focoNumero);
}

ResultadoValidacion ReglaNumeroDocumento(QString& nroDoc, const QString& focoVacio, const QString& focoCero) {
    if (EnBlanco(nroDoc)) return rechazoError(QStringLiteral(" Debe ingresar el Número de Documento"), focoVacio);
    // The text is changed through the reference only on a zero value, so the caller must copy
    // nroDoc back to its control; a blank text is left as it is.
    if (leadingNumber(nroDoc) == 0) {
        nroDoc.clear();
        return rechazoError(QStringLiteral(" El Número de documento no es válido "), focoCero);
    }
    return std::nullopt;
}

ResultadoValidacion ReglaPrefijoCuilOCuit51(std::optional<int> tipoDocumento, const QString& cuit,
                                            const QString& foco) {
    const int d1 = PrimerDigito(cuit);
    // A text that does not start with a digit gives -1 and passes both tests. A CUIL beginning
    // "51" is caught by the first test; a CUIT beginning "51" is caught by the second.
    if ((d1 == 3 || d1 == 5) && tipoDocumento == kDocCuil)
        return rechazoError(
            QStringLiteral("Para este Tipo de Documento debe designar un N° de Documento de Persona Física."), foco);
    if (DosPrimerosDigitos(cuit) == 51 && tipoDocumento == kDocCuit)
        return rechazoError(QStringLiteral("Este Tipo de CUIT no es válido para este proceso."), foco);
    return std::nullopt;
}

ResultadoValidacion ReglaDigitoCuit(std::optional<int> tipoDocumento, const QString& cuit,
                                    const VerificoCuitFn& verifico, const QString& mensaje, const QString& foco) {
    // Unlike the postal code rule, an unset verifier lets the value pass, and types that are not
    // CUIT-type are never judged here.
    if (!EsDocumentoCuit(tipoDocumento) || !verifico || verifico(cuit.trimmed())) return std::nullopt;
    return rechazoError(mensaje, foco);
}

ResultadoValidacion ReglaCuitDelInformado(std::optional<int> tipoDocumento, const QString& cuit, double informanteCuit,
                                          const QString& foco) {
    // Callers pass the text already trimmed. The informant's own number is refused only under type
    // 80; a CUIL or CDI equal to it passes.
    if (!EsNumerico(cuit)) return rechazoError(QStringLiteral("La CUIT del informado debe ser ingresada."), foco);
    if (tipoDocumento == kDocCuit && cuit.toDouble() == informanteCuit)
        return rechazoError(QStringLiteral("No puede cargar el CUIT propio del informante."), foco);
    return std::nullopt;
}
