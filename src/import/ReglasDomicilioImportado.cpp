/*
 * Validates the name and address of an imported holder line. A private Domicilio object holds
 * references to the line's fields, the province table and the caller's error list. Its valido runs
 * the name, street and number rules, then the province and postal code rules, then the locality
 * rule. Every failed rule appends a message. Only the province rules stop early, when the code is
 * not numeric or is unknown, so postal codes are never compared against a bad province.
 */
#include "import/ReglasDomicilioImportado.h"

#include "db/Provincias.h"
#include "db/Rutinas.h"
#include "entry/ReglasPersona.h"
#include "import/CamposTexto.h"

using namespace campo;

namespace {

// Capital Federal codes run up to 1599 and codes of every other province start at 1600, so the two
// ranges do not overlap.
constexpr double kCodPostCapitalMaximo = 1599;
constexpr double kCodPostProvinciaMinimo = 1600;

// Keeps references only, so it must not outlive the fields, the provinces or the error list it was
// built with.
class Domicilio {
public:
    Domicilio(const DomicilioImportado& d, const Provincias& provincias, QStringList& errores)
        : d_(d), provincias_(provincias), errores_(errores) {}

    void valido() {
        calleYNumero();
        provinciaYCodigoPostal();
        if (Blanco(d_.localidad)) falla("EL CAMPO LOCALIDAD DEL DOMICILIO NO PUEDE ESTAR EN BLANCO");
    }

private:
    void falla(const char* mensaje) { errores_ << QString::fromUtf8(mensaje); }

    // Only the exact text "00" counts; "0" or " 00" are numeric but are not Capital Federal here.
    bool capitalFederal() const { return Numerico(d_.provincia) && d_.provincia == QLatin1String("00"); }

    // The street number is text; blanks around it do not make it non-numeric.
    void calleYNumero() {
        if (Blanco(d_.nombre)) falla("EL CAMPO APELLIDO Y NOMBRE(S) O DENOMINACION NO PUEDE ESTAR EN BLANCO");
        if (Blanco(d_.calle)) falla("EL CAMPO CALLE DEL DOMICILIO NO PUEDE ESTAR EN BLANCO");
        if (Blanco(d_.numero)) falla("EL CAMPO NUMERO DEL DOMICILIO NO PUEDE ESTAR EN BLANCO");
        // The numeric, non-zero street number is required only for Capital Federal. Elsewhere any
        // non-blank text passes.
        if (!capitalFederal()) return;
        const QStringView numero = d_.numero.trimmed();
        if (!Numerico(numero))
            falla("EL CAMPO NUMERO DEL DOMICILIO PARA ESE CODIGO DE PROVINCIA DEBE SER NUMERICO MAYOR A 0(CERO).");
        else if (Valor(numero) == 0)
            falla("EL CAMPO NUMERO DEL DOMICILIO PARA ESE CODIGO DE PROVINCIA NO PUEDE SER 0(CERO).");
    }

    void provinciaYCodigoPostal() {
        const QStringView provincia = d_.provincia;
        const QStringView codPost = d_.codPost;
        const bool exterior = Valor(provincia) == kProvExterior;
        bool codPostFallado = false;
        // A blank postal code is reported only when the province reads as a number and is not
        // abroad. codPostFallado then keeps the range and correspondence checks from adding more
        // messages about the same field.
        if (LeeComoNumero(provincia) && !exterior && Blanco(codPost)) {
            falla("EL CAMPO CODIGO POSTAL DEL DOMICILIO NO PUEDE ESTAR EN BLANCO");
            codPostFallado = true;
        }
        if (!LeeComoNumero(provincia) || !Numerico(provincia)) {
            falla("EL CAMPO CODIGO DE PROVINCIA DEBE SER NUMERICO");
            return;
        }
        // A code with no letter in the province table ends the checks, since the postal code
        // cannot be matched to it.
        if (!provincias_.letra(Valor(provincia))) {
            falla("EL CAMPO CODIGO DE PROVINCIA ES INVALIDO");
            return;
        }
        if (exterior) return;
        if (!codPostFallado && LeeComoNumero(codPost)) {
            const double codigo = Valor(codPost.trimmed());
            // For example, province "00" with code 1650 fails the maximum, and any other known
            // province with 1425 fails the minimum. Either failure suppresses the correspondence
            // check.
            if (capitalFederal() && codigo > kCodPostCapitalMaximo) {
                falla("EL CAMPO CODIGO POSTAL NO PUEDE SER MAYOR A 1599 CUANDO EL COD. DE PROV. ES CAP. FED.");
                codPostFallado = true;
            } else if (!capitalFederal() && codigo < kCodPostProvinciaMinimo) {
                falla("EL CAMPO CODIGO POSTAL NO PUEDE SER MENOR A 1600 CUANDO EL COD. DE PROV. ES DISTINTO DE CAP. FED.");
                codPostFallado = true;
            }
        }
        // Runs only when no earlier postal-code message was added, and passes the untrimmed texts
        // to VerificoCodPost.
        if (!codPostFallado && !VerificoCodPost(provincias_, provincia.toString(), codPost.toString()))
            falla("EL CAMPO CODIGO POSTAL NO CORRESPONDE CON EL CODIGO DE PROVINCIA INDICADO.");
    }

    const DomicilioImportado& d_;
    const Provincias& provincias_;
    QStringList& errores_;
};

}  // namespace

void ValidoDomicilioImportado(const DomicilioImportado& d, const Provincias& provincias, QStringList& errores) {
    Domicilio(d, provincias, errores).valido();
}
