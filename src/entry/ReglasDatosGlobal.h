#pragma once

#include <QChar>
#include <QString>

#include "shell/Rechazo.h"

// Acceptance rules of the global holdings entry screen (FrmDatosGlobal).

// The five fields as the screen holds them.
struct ValoresDatosGlobal {
    QChar separadorDecimal = '.';
    QString cantidadAcciones;  // txtcantaccio
    QString porcentaje;        // TxtPorcPart: "#0.00" with the locale's separator, or empty
    QString valorNominal;      // TxtValorNominal
    QString valuacion;         // txtpat
    QString saldoAcreedores;   // txtacre
};

// A declaration holds at most one row of global holdings: the screen offers no "Agregar" once it
// has one, and says so.
inline const QString kMensajeUnRegistroGlobal = QStringLiteral("Solo se permite grabar un registro con los DATOS GLOBALES.");

// Only a "Sociedad en comandita por acciones" (MarcaSociedadActiva other than "N") may report
// shares and a percentage together.
ResultadoValidacion ReglasDatosGlobal(const ValoresDatosGlobal& v, const QString& marcaSociedad);
