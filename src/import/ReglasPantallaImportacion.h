#pragma once

#include <QString>

#include "import/ImportacionFundaciones.h"
#include "shell/Rechazo.h"

// Texts and checks of the import screen (FrmImportacion), by import kind ("1", "2", "3").

QString TituloImportacion(const QString& tipo);
// The replacement question; its lines are separated by a single CR.
QString ConfirmacionReemplazo(const QString& tipo);
// The title the error listing gets for the kind.
QString TituloListadoErrores(const QString& tipo);

// The file dialog's filter ("|"-separated description and pattern pairs) and title.
QString FiltroArchivosImportacion();
QString TituloDialogoImportacion();

// Only files ending in TXT, PRN, CSV, XLSX or ODS (any case) are read.
ResultadoValidacion ArchivoImportable(const QString& ruta);
// Shown under the layout grid while a CSV file is chosen: its positions play no part.
QString AvisoDisenioCsv();
// The same for a workbook (.xlsx, .ods).
QString AvisoDisenioPlanilla();
// The choice of a workbook's sheet when it has several.
QString TituloEleccionHoja();
QString PreguntaEleccionHoja();
// The tool tip of the "Plantilla CSV" button.
QString AyudaPlantillaCsv();

// The import button's caption while line n is read.
QString TextoContador(qint64 linea);

// The amounts typed on the screen for a foundation import.
struct ImportesFundacion {
    QString pnActividadExenta;  // txtPNActividadExenta
    QString totalesAnuales;     // txtTA
    QString taActividadExenta;  // txtTAActividadExenta
};

// Checked before any foundation file is read, whether the rows are replaced or added to: the
// first amount that is missing (empty or not a whole number) or negative.
ResultadoValidacion ValidoImportes(const ImportesFundacion& importes);
// A whole number, "-" allowed in front.
bool EsImporte(const QString& texto);
// The amounts an import stores, with the declaration's net worth.
ImportesDeclaracion ValoresImportes(const QString& patrimonioNeto, const ImportesFundacion& importes);
