/*
 * Checks typed informant data and returns the first refusal, which names the dialog control to
 * focus. ValidoAlta runs the CUIT checks in order (present, eleven digits, check digit, legal
 * person, not listed) and then ValidoDatos. ValidoDatos walks the field table for missing or
 * too-long text, then checks the province. Missing required text is a warning and everything else
 * an error. Informantes normalizes the data before calling these, so lengths are measured on
 * trimmed text.
 */
#include "host/ReglasInformante.h"

#include "host/PersonaJuridica.h"
#include "shell/Arranque.h"

namespace host {

namespace {

Rechazo error(const QString& mensaje, const QString& foco) { return {mensaje, QStringLiteral("ERROR"), foco}; }

Rechazo falta(const QString& mensaje, const QString& foco) {
    return {mensaje, QStringLiteral("ADVERTENCIA"), foco, shell::Icono::Advertencia};
}

// Eleven digits come back in the dashed NN-NNNNNNNN-N form used in messages.
QString conGuiones(const QString& digitos) { return FormatoCuit(digitos.toDouble()); }

ResultadoValidacion validoCuit(const QString& cuit, const QList<Contribuyente>& lista,
                               const VerificoCuitFn& verificoCuit) {
    // An empty CUIT is a missing value (a warning) and is checked before its length, so blank
    // input is not reported as the wrong length.
    if (cuit.isEmpty()) return falta(QStringLiteral("Ingrese el CUIT del informante."), QLatin1String(Foco::Cuit));
    const QString digitos = ObtengoCuit(cuit);
    // Length is measured on the extracted digits, so dashes in the typed text do not count. A text
    // ObtengoCuit does not take as a CUIT comes back blank and is refused here.
    if (digitos.size() != 11)
        return error(QStringLiteral("El CUIT debe tener once dígitos: ingréselo completo, como NN-NNNNNNNN-N."),
                     QLatin1String(Foco::Cuit));
    // The check digit is judged by the injected function; Informantes passes VerificoCuit.
    if (!verificoCuit(digitos)) return error(MensajeDigitoVerificador(), QLatin1String(Foco::Cuit));
    // The shared start-up refusal is reused, with a hint appended and the focus moved to the CUIT
    // control.
    if (ResultadoValidacion fisica = RechazoPersonaFisica(digitos)) {
        fisica->mensaje += QStringLiteral(" Ingrese el CUIT de la empresa: sus dos primeros dígitos son 30 o más.");
        fisica->foco = QLatin1String(Foco::Cuit);
        return fisica;
    }
    // Duplicates are found by digits, so a listed CUIT stored in another format is still caught,
    // and the message names the existing informant.
    if (const std::optional<Contribuyente> otro = ConDigitos(lista, digitos))
        return error(QStringLiteral("El CUIT %1 ya está en la lista de informantes, como %2: para cambiar sus datos, "
                                    "modifíquelo.")
                         .arg(conGuiones(digitos), otro->nombre),
                     QLatin1String(Foco::Cuit));
    return std::nullopt;
}

// One row of the field table: how to read the field, its maximum length, the control to focus, the
// missing-field message, and the too-long message with %1 for the length.
struct Campo {
    QString (*texto)(const DatosInformante&);
    int largo;
    QString foco;
    QString faltante;  // empty: the field may be left empty
    QString ancho;
};

// Built once on first call. Its order decides which refusal comes first: name, street, number,
// locality, then postal code.
const QList<Campo>& campos() {
    static const QList<Campo> lista{
        {[](const DatosInformante& d) { return d.nombre; }, Largo::Nombre, QLatin1String(Foco::Nombre),
         QStringLiteral("Ingrese el nombre o la razón social del informante."),
         QStringLiteral("El nombre puede tener hasta %1 caracteres: abrévielo.")},
        {[](const DatosInformante& d) { return d.domicilio.calle; }, Largo::Calle, QLatin1String(Foco::Calle),
         QStringLiteral("Ingrese la calle del domicilio del informante."),
         QStringLiteral("La calle puede tener hasta %1 caracteres: abréviela.")},
        {[](const DatosInformante& d) { return d.domicilio.numero; }, Largo::Numero, QLatin1String(Foco::Numero), QString(),
         QStringLiteral("El número de la calle puede tener hasta %1 caracteres: corríjalo.")},
        {[](const DatosInformante& d) { return d.domicilio.localidad; }, Largo::Localidad, QLatin1String(Foco::Localidad),
         QStringLiteral("Ingrese la localidad del domicilio del informante."),
         QStringLiteral("La localidad puede tener hasta %1 caracteres: abréviela.")},
        {[](const DatosInformante& d) { return d.domicilio.codpost; }, Largo::CodPost, QLatin1String(Foco::CodPost), QString(),
         QStringLiteral("El código postal puede tener hasta %1 caracteres: corríjalo.")},
    };
    return lista;
}

}  // namespace

DatosInformante Normalizo(const DatosInformante& datos) {
    DatosInformante d = datos;
    d.cuit = d.cuit.trimmed();
    for (QString* texto : {&d.nombre, &d.domicilio.calle, &d.domicilio.numero, &d.domicilio.localidad,
                           &d.domicilio.codpost})
        *texto = texto->trimmed().toUpper();
    return d;
}

QString MensajeDigitoVerificador() {
    return QStringLiteral("El dígito verificador del CUIT no es correcto: revise el número e ingréselo nuevamente.");
}

ResultadoValidacion ValidoAlta(const DatosInformante& datos, const QList<Contribuyente>& lista,
                               const ListaProvincias& provincias, const VerificoCuitFn& verificoCuit) {
    if (ResultadoValidacion r = validoCuit(datos.cuit, lista, verificoCuit)) return r;
    return ValidoDatos(datos, provincias);
}

ResultadoValidacion ValidoDatos(const DatosInformante& datos, const ListaProvincias& provincias) {
    for (const Campo& campo : campos()) {
        const QString texto = campo.texto(datos);
        // A field whose missing message is empty may be blank, and an empty text is never too
        // long, so it passes.
        if (texto.isEmpty() && !campo.faltante.isEmpty()) return falta(campo.faltante, campo.foco);
        // Length is counted in QString units against the host widths in Largo: a 101-character
        // name fails, with %1 filled in as 100.
        if (texto.size() > campo.largo) return error(campo.ancho.arg(campo.largo), campo.foco);
    }
    const std::optional<int> provincia = datos.domicilio.provincia;
    // The province is only checked against a non-empty list. Without the reference database any
    // code passes, which matches the dialog's free-typed combo.
    if (provincia && !provincias.vacia() && provincias.indice(*provincia) < 0)
        return error(QStringLiteral("La provincia %1 no está en la tabla de provincias: elija una de la tabla (por "
                                    "ejemplo 0, CAPITAL FEDERAL).")
                         .arg(*provincia),
                     QLatin1String(Foco::Provincia));
    return std::nullopt;
}

Rechazo NoEstaEnLaLista(const QString& digitos) {
    return error(QStringLiteral("El CUIT %1 no está en la lista de informantes: revise el número.").arg(conGuiones(digitos)),
                 QLatin1String(Foco::Cuit));
}

}  // namespace host
