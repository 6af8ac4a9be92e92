/*
 * Checks one share-holder line of 22 fields. LineaTitular reads the person type once in its
 * constructor; the person, document, address, shares-and-percentage and amount rules then run in
 * that order, all appending to one list. The person type steers many later rules: CUIT prefixes
 * and the share and percentage rules differ for 'F' and 'J'. Any other value makes both fisica and
 * juridica false. The address rules are shared with unit-holder lines through
 * ValidoDomicilioImportado.
 */
#include "import/ReglasImportacionTitulares.h"

#include "db/Rutinas.h"
#include "entry/ReglasTitulares.h"
#include "import/CamposTexto.h"
#include "import/ReferenciaImportacion.h"
#include "import/ReglasDomicilioImportado.h"

using namespace campo;

namespace {

// For example, a percentage field of 5050 means 50.50 %.
constexpr double kPorcentajeMaximo = 10000;  // 100.00 % with two implied decimals

// Compares the exact text without trimming, so " 19" does not match "019".
bool unoDe(QStringView texto, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (texto == QLatin1String(c)) return true;
    return false;
}

bool esCuitCuilCdi(double tipo) { return tipo == kDocCuit || tipo == kDocCuil || tipo == kDocCdi; }

// Kinds of entity with rules of their own on shares and percentage.
bool sinPorcentaje(QStringView entidad) { return unoDe(entidad, {"019", "035"}); }
bool sinAcciones(QStringView entidad) { return unoDe(entidad, {"043", "051", "067", "078"}); }

// Field 1 trimmed and upper-cased, when it is one character.
QChar tipoPersona(QStringView campo) {
    const QStringView t = campo.trimmed();
    // A blank field or one longer than one character gives a null QChar, so neither fisica nor
    // juridica holds.
    return t.size() == 1 ? t.front().toUpper() : QChar();
}

// The line as the rules read it, field by field (f[0] is field 1).
class LineaTitular {
public:
    LineaTitular(const Campos& f, const ReferenciaImportacion& ref, double informanteCuit)
        : f_(f), ref_(ref), informanteCuit_(informanteCuit), persona_(tipoPersona(f.at(0))) {}

    QStringList valido() {
        persona();
        documento();
        // Rules 16 to 27.
        ValidoDomicilioImportado({f(7), f(8), f(9), f(15), f(16), f(17)}, ref_.provincias, errores_);
        accionesYPorcentaje();
        importes();
        return errores_;
    }

private:
    QStringView f(int numero) const { return f_.at(numero - 1); }
    void falla(const char* mensaje) { errores_ << QString::fromUtf8(mensaje); }
    bool fisica() const { return persona_ == QLatin1Char('F'); }
    bool juridica() const { return persona_ == QLatin1Char('J'); }

    // Rules 2 to 7.
    void persona() {
        if (Blanco(f(1))) falla("EL CAMPO TIPO DE PERSONA NO PUEDE ESTAR EN BLANCO");
        if (!fisica() && !juridica()) falla("EL CAMPO TIPO DE PERSONA ES INVALIDO DEBE SER 'J' Ó 'F'");
        // Exact text is required, so "00" as the character code or "0" as the entity fails.
        if (fisica() && (f(2) != QLatin1String("0") || f(3) != QLatin1String("000")))
            falla("PARA PERSONA FISICA DEBE VENIR EN 0 CODIGO DE CARACTER Y TIPO DE ENTIDAD");
        if (!juridica()) return;
        // A zero code ends the person rules with this single message, so the code-table checks do
        // not also report it.
        if (Valor(f(2)) == 0 || Valor(f(3)) == 0) {
            falla("PARA PERSONA JURIDICA NO PUEDE VENIR EN 0 (CERO) CODIGO DE CARACTER y TIPO DE ENTIDAD.");
            return;
        }
        if (!Numerico(f(2)) || !ref_.caracteres.contains(Valor(f(2)))) falla("CODIGO DE CARACTER ERRONEO.");
        // The entity is looked up together with the character code, so an entity valid for one
        // character can fail for another.
        if (!Numerico(f(3)) || !ref_.entidadDe(Valor(f(3)), Valor(f(2)))) falla("TIPO DE ENTIDAD ERRONEO.");
    }

    // Rules 8 to 15.
    void documento() {
        const bool tipoNumerico = Numerico(f(4));
        const double tipo = Valor(f(4));
        // Unlike ValidoDocumentoImportado, the later CUIL/CDI and CUIT checks depend only on the
        // type being numeric, not on it being in the table.
        if (!tipoNumerico || !ref_.tiposDocumento.contains(tipo)) falla("TIPO DE DOCUMENTO ERRONEO.");
        const QStringView numero = f(5);
        const bool numeroNumerico = Numerico(numero);
        const bool numeroPositivo = numeroNumerico && Valor(numero) > 0;
        if (numeroPositivo && tipoNumerico && (tipo == kDocCuil || tipo == kDocCdi) &&
            (EmpiezaCon(numero, '3') || EmpiezaCon(numero, '5')))
            falla("PARA ESE TIPO DE DOCUMENT0 EL N° DE DOCUMENTO DE SER DE PERSONA FISICA.");
        const bool esCuit = numeroPositivo && tipoNumerico && esCuitCuilCdi(tipo);
        const bool cuitValido = esCuit && CuitValida(numero.trimmed().toString());  // the CUIT control's policy
        // The prefix and informant checks run only for a number that passed CuitValida.
        if (cuitValido) prefijoCuit(numero);
        // Here a zero number and non-numeric text get the same message.
        if (!numeroPositivo || (esCuit && !cuitValido)) falla("N° DE DOCUMENTO ERRONEO.");
        if (tipoNumerico && numeroNumerico) {
            if (tipo == kDocPasaporte && Blanco(f(6)))
                falla("EL CAMPO PAIS ES OBLIGATORIO CUANDO TIPO DE DOCUMENTO ES 94 (Pasaporte).");
            if (tipo != kDocPasaporte && !Blanco(f(6)))
                falla("TIPO DE DOCUMENTO NO ES PASAPORTE(94), EL CAMPO PAIS DEBE VENIR VACIO.");
        }
    }

    // Rules 10 to 12, for a valid CUIT, CUIL or CDI.
    void prefijoCuit(QStringView numero) {
        if (Valor(numero) == informanteCuit_) falla("NO PUEDE IMPORTAR EL MISMO C.U.I.T. DEL INFORMANTE.");
        // For example, prefix 20 passes for 'F' but fails for 'J', which needs 30 or more. A 'J'
        // number starting with 5 must start with 55. For 'F', 27 and below, and 50, pass, while 28
        // to 49 and above 50 fail.
        const double prefijo = Valor(numero.left(2));
        if (juridica() && (prefijo < 30 || (EmpiezaCon(numero, '5') && prefijo != 55)))
            falla("C.U.I.T. ERRONEO PARA PERSONA JURIDICA.");
        if (fisica() && ((prefijo > 27 && prefijo < 50) || prefijo > 50)) falla("C.U.I.T. ERRONEO PARA PERSONA FISICA.");
    }

    // Rules 28 to 39.
    void accionesYPorcentaje() {
        const QStringView entidad = f(3);
        const bool ambosNumericos = Numerico(f(18)) && Numerico(f(19));
        const double acciones = Valor(f(18));
        const double porcentaje = Valor(f(19));
        // With two implied decimals a percentage of 1 is 0.01 %, so these tests work on the raw
        // field values.
        const bool ambosCero = acciones == 0 && porcentaje == 0;
        const bool ambosPositivos = acciones > 0 && porcentaje > 0;
        const bool entidad027 = entidad == QLatin1String("027");
        const bool caracterNoCero = Valor(f(2)) != 0;
        if (ambosNumericos) {
            if (ambosCero)
                falla("CANTIDAD DE ACCIONES O PORC. DE PARTICIPACION NO PUEDEN ESTAR AMBAS EN 0(CERO).");
            // For any type other than 'J', both shares and percentage being positive is refused.
            if (!ambosCero && !juridica() && ambosPositivos)
                falla("CANTIDAD DE ACCIONES O PORC. DE PARTICIPACION DEBE VENIR ALGUNO EN 0(CERO).");
            // Entity "027" is matched here on untrimmed text, while the ceiling rule below trims
            // both the entity and the percentage.
            if (!ambosCero && juridica() && !entidad027) {
                // The else-if chain gives at most one of these three messages per line.
                if (ambosPositivos)
                    falla("CANTIDAD DE ACCIONES O PORC. DE PARTICIPACION DEBE VENIR ALGUNO EN 0(CERO).");
                else if (sinPorcentaje(entidad) && porcentaje > 0)
                    falla("PORC. DE PARTICIPACION DEBE VENIR EN 0(CERO).");
                else if (sinAcciones(entidad) && acciones > 0)
                    falla("CANTIDAD DE ACCIONES DEBE VENIR EN 0(CERO).");
            }
        }
        // Reported between the two groups of rules, so messages follow the rule numbering.
        if (!Numerico(f(18))) falla("CANTIDAD DE ACCIONES: EL VALOR ES ERRONEO.");
        if (ambosNumericos) {
            if (!ambosCero && !juridica() && porcentaje > kPorcentajeMaximo)
                falla("PORC. DE PARTICIPACION NO PUEDE SER MAYOR A 100.");
            if (!ambosCero && juridica() && entidad.trimmed() == QLatin1String("027") &&
                Valor(f(19).trimmed()) > kPorcentajeMaximo)
                falla("PORC. DE PARTICIPACION: NO PUEDE SER MAYOR A 100.");
            // Entities listed in sinAcciones need a percentage above 0 and at most 10000. For
            // example, "043" with both values 0 gets the both-zero message and this one too.
            if (juridica() && !entidad027 && !ambosPositivos && caracterNoCero && sinAcciones(entidad)) {
                if (porcentaje == 0) falla("PORC. DE PARTICIPACION NO PUEDE VENIR EN 0(CERO).");
                if (porcentaje > kPorcentajeMaximo) falla("PORC. DE PARTICIPACION NO PUEDE SER MAYOR A 100.");
            }
            // Other juridical entities reporting no shares are held to the same 100.00 % ceiling.
            if (juridica() && !entidad027 && !sinPorcentaje(entidad) && !sinAcciones(entidad) && caracterNoCero &&
                acciones == 0 && porcentaje > kPorcentajeMaximo)
                falla("PORC. DE PARTICIPACION NO PUEDE SER MAYOR A 100.");
        }
        if (!Numerico(f(19))) falla("PORC. DE PARTICIPACION: EL VALOR ES ERRONEO.");
    }

    // Rules 40 to 42.
    void importes() {
        // Amounts only have to be numeric; zero and any size pass.
        if (!Numerico(f(20))) falla("VALOR NOMINAL: EL VALOR ES ERRONEO.");
        if (!Numerico(f(21))) falla("VALUACION: EL VALOR ES ERRONEO.");
        if (!Numerico(f(22))) falla("SALDO ACREEDORES: EL VALOR ES ERRONEO.");
    }

    const Campos& f_;
    const ReferenciaImportacion& ref_;
    double informanteCuit_;
    QChar persona_;  // field 1 trimmed and upper-cased
    QStringList errores_;
};

}  // namespace

QStringList ValidoLineaTitular(const Campos& f, const ReferenciaImportacion& referencia, double informanteCuit) {
    return LineaTitular(f, referencia, informanteCuit).valido();
}
