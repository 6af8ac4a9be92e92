/*
 * Supplies the import screen's texts for each import kind and the checks made before a file is
 * read. porTipo picks one of three texts by kind, and error builds a rejection carrying the ERROR
 * caption, the error icon and the name of the control to focus. ValidoImportes stops at the first
 * bad amount. ValoresImportes turns the same texts, plus the declaration's net worth, into numbers
 * with leadingNumber.
 */
#include "import/ReglasPantallaImportacion.h"

#include "db/Rutinas.h"
#include "import/Disenio.h"
#include "import/FuenteCampos.h"

namespace {

// foco is the name of the screen control the rejection points at.
Rechazo error(const QString& texto, const char* foco) {
    return Rechazo{texto, QStringLiteral("ERROR"), QString::fromLatin1(foco), shell::Icono::Error};
}

// Any kind other than unit-holder or foundation, including an unknown one, gets the share-holder
// text.
QString porTipo(const QString& tipo, const QString& titulares, const QString& fondos, const QString& fundaciones) {
    if (tipo == TiposImportacion::Cuotapartistas) return fondos;
    if (tipo == TiposImportacion::Fundaciones) return fundaciones;
    return titulares;
}

}  // namespace

QString TituloImportacion(const QString& tipo) {
    return porTipo(tipo, QStringLiteral("Importación Archivo de Participaciones Societarias."),
                   QStringLiteral("Importación Archivo de Fondo Común de Inversión."),
                   QStringLiteral("Importación Archivo de Fundaciones ó Asociaciones Civiles."));
}

QString ConfirmacionReemplazo(const QString& tipo) {
    const QString cr(QChar('\r'));
    return porTipo(tipo,
                   QStringLiteral("Al importar nuevos Titulares de Participaciones Societarias se BORRARAN los") + cr +
                       QStringLiteral("ya existentes como todos los comprobantes asociados a éstos.") + cr +
                       QStringLiteral("¿Desea realizar la importación de cualquier modo?"),
                   QStringLiteral("Al importar nuevos Titulares de Fondo Común de Inversión se") + cr +
                       QStringLiteral("BORRARAN los ya existentes.") + cr +
                       QStringLiteral("¿Desea realizar la importación de cualquier modo?"),
                   QStringLiteral("Al importar nuevos Titulares de Fundaciones ó Asociaciones Civiles") + cr +
                       QStringLiteral("se BORRARAN los ya existentes. ¿Desea realizar la importación de cualquier modo?"));
}

QString TituloListadoErrores(const QString& tipo) {
    return porTipo(tipo, QStringLiteral("Participaciones Societarias. Personas Titulares."),
                   QStringLiteral("Titulares de Fondo común de Inversión."),
                   QStringLiteral("Fundaciones y Asociaciones civiles."));
}

// Description and pattern alternate, separated by "|". The first pair offers all five extensions
// at once and the last offers every file.
QString FiltroArchivosImportacion() {
    return QStringLiteral("Archivos de texto, CSV y planillas (*.txt; *.prn; *.csv; *.xlsx; *.ods)|"
                          "*.txt;*.prn;*.csv;*.xlsx;*.ods|") +
           QStringLiteral("Archivos de texto (*.txt)|*.txt|Archivos de texto (*.prn)|*.prn|") +
           QStringLiteral("Archivos CSV (*.csv)|*.csv|Planillas (*.xlsx; *.ods)|*.xlsx;*.ods|") +
           QStringLiteral("Todos los archivos (*.*)|*.*");
}

QString TituloDialogoImportacion() { return QStringLiteral("Abrir Archivo"); }

ResultadoValidacion ArchivoImportable(const QString& ruta) {
    // Only the last three characters, upper-cased, are compared, so "a.txt" and "B.Prn" pass. Any
    // other file is accepted only when NombraColumnas(ruta) holds.
    const QString final = ruta.right(3).toUpper();
    if (final == QLatin1String("TXT") || final == QLatin1String("PRN") || NombraColumnas(ruta)) return std::nullopt;
    return error(QStringLiteral("Debe seleccionar un archivo TXT, PRN, CSV, XLSX u ODS."), "BtnBuscar");
}

QString TextoContador(qint64 linea) { return QStringLiteral("N° de Registro leído: ") + ' ' + QString::number(linea); }

ResultadoValidacion ValidoImportes(const ImportesFundacion& i) {
    // A text counts as negative when leadingNumber reads a value below zero from it.
    const auto negativo = [](const QString& t) { return leadingNumber(t) < 0; };
    // The net worth with exempt activity only has to be an amount, so "-5" passes there. The same
    // "-5" in either annual-income field is refused by its negative check.
    if (!EsImporte(i.pnActividadExenta))
        return error(QStringLiteral("Ingrese el importe de Patrimonio Neto con Actividad Exenta."), "txtPNActividadExenta");
    if (!EsImporte(i.totalesAnuales))
        return error(QStringLiteral("Ingrese el importe de Ingresos Totales Anuales."), "txtTA");
    if (negativo(i.totalesAnuales))
        return error(QStringLiteral("Los Ingresos Totales Anuales no pueden ser menor a cero."), "txtTA");
    if (!EsImporte(i.taActividadExenta))
        return error(QStringLiteral("Ingrese el importe de Ingresos Totales Anuales con Actividad Exenta."),
                     "txtTAActividadExenta");
    if (negativo(i.taActividadExenta))
        return error(QStringLiteral("Los Ingresos Totales Anuales no pueden ser menor a cero."), "txtTAActividadExenta");
    return std::nullopt;
}

bool EsImporte(const QString& texto) {
    const QString t = texto.trimmed();
    // One leading minus is dropped after trimming and the rest must satisfy EsNumerico, so " -120
    // " is checked as "120".
    return EsNumerico(t.startsWith(QLatin1Char('-')) ? QStringView(t).mid(1) : QStringView(t));
}

ImportesDeclaracion ValoresImportes(const QString& patrimonioNeto, const ImportesFundacion& i) {
    // The declaration's net worth comes first, then the three screen amounts in the order of
    // ImportesFundacion.
    return {leadingNumber(patrimonioNeto), leadingNumber(i.pnActividadExenta), leadingNumber(i.totalesAnuales),
            leadingNumber(i.taActividadExenta)};
}

// Shown for CSV files, whose columns are matched by the header row's names, so the positions shown
// in the layout grid are not used.
QString AvisoDisenioCsv() {
    return QStringLiteral("Archivo CSV: sus columnas se reconocen por el nombre de la primera fila; "
                          "las posiciones de este diseño no se usan.");
}

QString AvisoDisenioPlanilla() {
    return QStringLiteral("Planilla: sus columnas se reconocen por el nombre de la primera fila; "
                          "las posiciones de este diseño no se usan.");
}

QString TituloEleccionHoja() { return QStringLiteral("Hoja de la planilla"); }

QString PreguntaEleccionHoja() { return QStringLiteral("La planilla tiene varias hojas. Elija la hoja a importar:"); }

QString AyudaPlantillaCsv() {
    return QStringLiteral("Guardar una planilla vacía con las columnas de este tipo de importación");
}
