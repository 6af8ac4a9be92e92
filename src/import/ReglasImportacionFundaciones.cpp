/*
 * Checks one foundation line through a one-based field accessor. It runs the shared document rules
 * against the informant's CUIT, then the name, office and character rules, the start date, the
 * term and end-date numeric checks, and the end-date rules. inicio stores the start date only when
 * every start check passes, and cese reads it afterwards, so the two must run in that order.
 * FechaImportada turns DDMMYYYY text into a date for both.
 */
#include "import/ReglasImportacionFundaciones.h"

#include "db/Rutinas.h"
#include "entry/FechasMandato.h"
#include "import/CamposTexto.h"
#include "import/ReferenciaImportacion.h"
#include "import/ReglasDocumentoImportado.h"

using namespace campo;

namespace {

constexpr int kLargoFecha = 8;

// In DDMMYYYY text the year is the last four characters and the month the third and fourth.
double anio(QStringView fecha) { return Valor(fecha.right(4)); }
double mes(QStringView fecha) { return Valor(fecha.mid(2, 2)); }
// Months counted by calendar month; days play no part.
double mesesEntre(QStringView inicio, QStringView cese) {
    // For example, start 15032020 and end 01012021 give (12*2021+1) - (12*2020+3) = 24253 - 24243
    // = 10 months.
    return (12 * anio(cese) + mes(cese)) - (12 * anio(inicio) + mes(inicio));
}

class LineaFundacion {
public:
    LineaFundacion(const Campos& f, const ReferenciaImportacion& ref, const ContextoFundacion& ctx)
        : f_(f), ref_(ref), ctx_(ctx) {}

    QStringList valido() {
        // informanteCuit is a plain double, so the informant comparison always runs for foundation
        // lines, unlike unit-holder lines.
        ValidoDocumentoImportado(f(1), f(2), f(3), ref_.tiposDocumento, ctx_.informanteCuit, errores_);
        if (Blanco(f(4))) falla("EL CAMPO APELLIDO Y NOMBRE(S) O DENOMINACION NO PUEDE ESTAR EN BLANCO");
        if (!Numerico(f(5)) || !ref_.cargos.contains(Valor(f(5)))) falla("DENOMINACION DEL CARGO: EL VALOR ES ERRONEO.");
        // Only the values 1 and 2 are accepted for the character.
        if (!Numerico(f(6)) || (Valor(f(6)) != 1 && Valor(f(6)) != 2))
            falla("CARACTER DE ESA AUTORIDAD: EL VALOR ES ERRONEO.");
        inicio();
        if (!Numerico(f(8))) falla("TERMINO DEL MANDATO: EL VALOR ES ERRONEO.");
        if (!Numerico(f(9))) falla("FECHA DE CESE DE MANDATO: EL VALOR ES ERRONEO.");
        cese();
        return errores_;
    }

private:
    QStringView f(int numero) const { return f_.at(numero - 1); }
    void falla(const char* mensaje) { errores_ << QString::fromUtf8(mensaje); }

    // Rules 12 to 15: a start year after the period gives only its own message.
    void inicio() {
        const QStringView fecha = f(7);
        if (!Numerico(fecha)) {
            falla("FECHA DE INICIO DE LA FUNCION: EL VALOR ES ERRONEO.");
            return;
        }
        // The year is tested before the calendar check, so a start in a year after the period gets
        // only the period message, whatever its day and month.
        if (anio(fecha) > ctx_.periodo) {
            falla("LA FECHA DE INICIO DE LA FUNCION NO PUEDE SER MAYOR AL PERIODO.");
            return;
        }
        const QDate d = FechaImportada(fecha);
        // A text that is not a calendar date, or a date later than ctx_.hoy, gets the same message
        // as non-numeric text.
        if (!d.isValid() || d > ctx_.hoy) {
            falla("FECHA DE INICIO DE LA FUNCION: EL VALOR ES ERRONEO.");
            return;
        }
        // Stays null when any start check fails, which makes cese skip its order comparison.
        inicioValido_ = d;
    }

    // Rules 18 to 20. An end date of 0 is an office not ended; with all three fields numeric the
    // term against the dates is the only check of the end date.
    void cese() {
        const QStringView fin = f(9);
        // Non-numeric text was already reported in valido.
        if (!Numerico(fin) || Valor(fin) == 0) return;
        const bool todosNumericos = Numerico(f(8)) && Numerico(f(7));
        if (todosNumericos) {
            // A term or start of 0 skips the comparison. For example, term 10 with start 15032020
            // and end 01012021 passes, and term 12 fails.
            if (Valor(f(8)) > 0 && Valor(f(7)) > 0 && Valor(f(8)) != mesesEntre(f(7), fin))
                falla("EL TERMINO DEL MANDATO NO COINCIDE CON LA DIFERENCIA ENTRE LA FECHA DE CESE Y DE INICIO DE MANDATO.");
            return;
        }
        // Reached only when the term or the start is not numeric. The end date is then parsed and,
        // if the start was stored, must not be earlier than it.
        const QDate d = FechaImportada(fin);
        if (!d.isValid())
            falla("FECHA DE CESE DE MANDATO: EL VALOR ES ERRONEO.");
        else if (inicioValido_.isValid() && d < inicioValido_)
            falla("LA FECHA DE CESE DE LA FUNCION ES MENOR A LA FECHA DE INICIO DE LA FUNCION.");
    }

    const Campos& f_;
    const ReferenciaImportacion& ref_;
    const ContextoFundacion& ctx_;
    QDate inicioValido_;
    QStringList errores_;
};

}  // namespace

QDate FechaImportada(QStringView texto) {
    // Only exactly eight numeric characters are parsed; anything else gives a null date, as does a
    // number LeoFecha cannot read.
    if (texto.size() != kLargoFecha || !Numerico(texto)) return {};
    return LeoFecha(FechaConBarras(Valor(texto)));
}

QStringList ValidoLineaFundacion(const Campos& f, const ReferenciaImportacion& referencia,
                                 const ContextoFundacion& contexto) {
    return LineaFundacion(f, referencia, contexto).valido();
}
