#pragma once

#include <QString>
#include <optional>

#include "shell/Rechazo.h"

// What the generation screen hands the writer: the counts and totals as it shows them, and the
// signer's data as typed.
namespace generation {

struct DatosGeneracion {
    // Kind 1: counts as six-digit texts, totals as plain decimal texts of at most 15 characters.
    QString cantTitulares;
    QString cantDirectores;
    QString cantDatosGlobales;
    QString cantFondos;
    QString cantCuotapartistas;
    QString totalAcciones;
    QString totalValorNominal;
    QString totalSaldoAcreedores;
    QString totalValuacion;
    QString totalCuotaParte;
    QString totalValorNominalFondos;

    // Kind 3.
    QString cantFundaciones;
    QString totalPatrimonioNeto;
    QString totalPNActividadExenta;
    QString totalesAnuales;
    QString totalTAActividadExenta;

    // Both kinds.
    QString lugar;
    QString apellido;
    QString caracter;
    QString dependencia;  // the chosen entry, "101 - Agencia ..."

    QString codigoDependencia() const { return dependencia.left(3); }
};

struct FallaGeneracion {
    int numero = 0;
    QString descripcion;
};

// What one run of the writer leaves for the output step and the printed form.
struct Presentacion {
    int tipoGenerado = 0;  // 1 or 3
    QString ruta;          // the presentation file in the system folder; empty after a failure
    QString nroVerificador;
    qint64 cantTitulares = 0;  // kind 3: the foundation rows counted by the screen
    qint64 cantDatosGlobales = 0;
    qint64 cantDirectores = 0;
    qint64 cantFondos = 0;
    qint64 cantCuotapartistas = 0;
    qint64 cantFundaciones = 0;

    // For the printed form: the signer's texts in upper case.
    QString tituloPresentacion;
    QString dependenciaElegida;
    QString firmanteApellido;
    QString firmanteLugar;
    QString firmanteCaracter;

    std::optional<FallaGeneracion> falla;
    // A run that checks while writing: the first finding, which stopped it.
    ResultadoValidacion rechazo;
    bool generada() const { return !falla && !rechazo; }
};

}  // namespace generation
