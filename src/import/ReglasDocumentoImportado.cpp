/*
 * Checks the document fields of an imported line and appends one message per failed rule to the
 * caller's list, so a line can collect several messages. The rules run in a fixed order: type,
 * zero number, CUIL/CDI prefix, informant match, then the erroneous-number rule. The
 * passport-country rules run only when both type and number are numeric.
 */
#include "import/ReglasDocumentoImportado.h"

#include "db/Rutinas.h"
#include "entry/ReglasPersona.h"
#include "import/CamposTexto.h"

using namespace campo;

void ValidoDocumentoImportado(QStringView tipoTexto, QStringView numero, QStringView pais,
                              const QSet<double>& tiposDocumento, std::optional<double> informanteCuit,
                              QStringList& errores) {
    // Captures errores by reference, so every message lands in the caller's list in rule order.
    const auto falla = [&](const char* mensaje) { errores << QString::fromUtf8(mensaje); };
    const bool tipoNumerico = Numerico(tipoTexto);
    const double tipo = Valor(tipoTexto);
    // Both numeric text and membership are required. An unknown type code therefore skips the
    // CUIL/CDI prefix and CUIT checks below.
    const bool tipoValido = tipoNumerico && tiposDocumento.contains(tipo);
    if (!tipoValido) falla("TIPO DE DOCUMENTO: EL VALOR ES ERRONEO.");
    const bool numeroNumerico = Numerico(numero);
    const bool numeroPositivo = numeroNumerico && Valor(numero) > 0;
    // A non-numeric number never gets this message; it gets the generic erroneous-value message
    // below instead.
    if (numeroNumerico && !numeroPositivo) falla("NRO DE DOCUMENTO: ERRONEO, NO PUEDE SER CERO.");
    // For CUIL or CDI, a positive number starting with 3 or 5 is refused. Such a number can also
    // fail the CUIT check below, giving two messages for one field.
    if (numeroPositivo && tipoValido && (tipo == kDocCuil || tipo == kDocCdi) &&
        (EmpiezaCon(numero, '3') || EmpiezaCon(numero, '5')))
        falla("PARA ESE TIPO DE DOCUMENT0 EL N° DE DOCUMENTO DE SER DE PERSONA FISICA.");
    const bool esCuit = numeroPositivo && tipoValido && (tipo == kDocCuit || tipo == kDocCuil || tipo == kDocCdi);
    const bool cuitValido = esCuit && CuitValida(numero.trimmed().toString());  // the CUIT control's policy
    // Only a number that passed CuitValida is compared with the informant. With std::nullopt, as
    // unit-holder lines pass, the comparison is skipped.
    if (cuitValido && informanteCuit && Valor(numero) == *informanteCuit)
        falla("NO PUEDE IMPORTAR EL MISMO C.U.I.T. DEL INFORMANTE.");
    // One message covers both non-numeric text and a CUIT, CUIL or CDI that fails its check. A
    // zero number already has its own message and does not add this one.
    if (!numeroNumerico || (esCuit && !cuitValido)) falla("NRO DE DOCUMENTO: EL VALOR ES ERRONEO.");
    if (!tipoNumerico || !numeroNumerico) return;
    if (tipo == kDocPasaporte && Blanco(pais))
        falla("EL CAMPO PAIS ES OBLIGATORIO CUANDO TIPO DE DOCUMENTO ES 94 (Pasaporte).");
    if (tipo != kDocPasaporte && !Blanco(pais))
        falla("TIPO DE DOCUMENTO NO ES PASAPORTE(94), EL CAMPO PAIS DEBE VENIR VACIO.");
}
