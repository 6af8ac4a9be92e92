#pragma once

#include <QString>

#include "shell/Rechazo.h"

// Texts and checks of the import screen (FrmImportacion), by import kind ("1", "2", "3").

QString TituloImportacion(const QString& tipo);
// The replacement question; its lines are separated by a single CR.
QString ConfirmacionReemplazo(const QString& tipo);
// The title the error listing gets for the kind.
QString TituloListadoErrores(const QString& tipo);
// The table whose rows of the declaration decide whether the replace box is offered.
QString TablaDelTipo(const QString& tipo);

// The file dialog's filter ("|"-separated description and pattern pairs) and title.
QString FiltroArchivosImportacion();
QString TituloDialogoImportacion();

// Only files ending in TXT or PRN (any case) are read.
ResultadoValidacion ArchivoImportable(const QString& ruta);

// The import button's caption while line n is read.
QString TextoContador(qint64 linea);

// The amounts typed on the screen for a foundation import.
struct ImportesFundacion {
    QString pnActividadExenta;  // txtPNActividadExenta
    QString totalesAnuales;     // txtTA
    QString taActividadExenta;  // txtTAActividadExenta
};

// Checked before adding to a foundation's rows: the first missing or negative amount.
ResultadoValidacion ValidoImportes(const ImportesFundacion& importes);
