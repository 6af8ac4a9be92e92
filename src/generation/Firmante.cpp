/*
 * Checks the signer fields of the generation screen and reads the signer data an earlier run
 * stored in the declaration's header. It also builds and searches the list of tax offices the
 * screen offers. A check returns a warning refusal that names the control to focus, or nothing
 * when every field is filled.
 */
#include "generation/Firmante.h"

#include "db/Database.h"
#include "db/Rutinas.h"
#include "generation/Campos.h"

namespace generation {

namespace {

Rechazo advertencia(const char* mensaje, const char* titulo, const char* foco) {
    return Rechazo{QString::fromUtf8(mensaje), QString::fromUtf8(titulo), QString::fromLatin1(foco),
                   shell::Icono::Advertencia};
}

}  // namespace

ResultadoValidacion VerificoFirmante(const ValoresFirmante& v) {
    // Fields are trimmed first, so blanks alone count as missing; only the first missing field is
    // reported, in this order.
    if (v.lugar.trimmed().isEmpty())
        return advertencia("No ha informado LUGAR y FECHA para el período.", "ERROR", "TxtLugar");
    if (v.apellido.trimmed().isEmpty())
        return advertencia("Debe completar el APELLIDO(s) y NOMBRES(s) del que suscribe.", "FALTA APELLIDO Y NOMBRES",
                           "TxtApellido");
    if (v.caracter.trimmed().isEmpty())
        return advertencia("Debe completar el CARACTER del que suscribe.", "FALTA CARACTER DEL QUE SUSCRIBE",
                           "TxtCaracter");
    // -1 is the list's "no entry chosen"; any index from 0 passes.
    if (v.dependencia < 0)
        return advertencia("No ha informado la Dependencia en la que se halla inscripto.", "FALTA DEPENDENCIA",
                           "Combo1");
    return std::nullopt;
}

std::optional<FirmaAnterior> LeoFirmaAnterior(db::Database& base, double cuit, double periodo,
                                               const QString& secuencia, const QString& tipo) {
    db::Statement st = base.prepare(
        QStringLiteral("SELECT LugaryFecha, ApyNFirma, CaracterFirma, Dependencia FROM Cabecera WHERE CUIT = ?1 AND "
                       "PeriodoInformado = ?2 AND Secuencia = ?3 AND TipoInforme = ?4"));
    st.bind(1, cuit).bind(2, periodo).bind(3, secuencia).bind(4, tipo);
    // Only the first matching header row is read; no row gives nothing.
    if (!st.next()) return std::nullopt;
    FirmaAnterior f{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), std::nullopt};
    // A null office stays empty rather than reading as 0.
    if (!st.isNull(3)) f.dependencia = st.value(3).toDouble();
    return f;
}

QStringList LeoDependencias(db::Database& referencia) {
    db::Statement st = referencia.prepare(QStringLiteral("SELECT nro_agenci, agencia FROM TabDep ORDER BY nro_agenci"));
    QStringList entradas;
    while (st.next()) entradas << TextoNumero(st.value(0)) + QStringLiteral(" - ") + st.value(1).toString();
    return entradas;
}

int IndiceDependencia(const QStringList& entradas, double codigo) {
    for (int i = 0; i < entradas.size(); ++i)
        if (leadingNumber(entradas.at(i).left(3)) == codigo) return i;
    return -1;
}

}  // namespace generation
