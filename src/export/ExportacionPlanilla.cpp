/*
 * Exports a declaration's stored rows of one import kind. ExportoPlanilla refuses bad destinations
 * and reads the kind's layout, then creates a writer on a scratch file. escriboFilas streams the
 * rows through it. The scratch file replaces the destination only after cierro succeeds. Writer
 * failures are checked once, at close, and database errors become the result's falla.
 */
#include "export/ExportacionPlanilla.h"

#include <QDir>
#include <QFileInfo>

#include "db/DbError.h"
#include "db/ScratchFile.h"
#include "export/EscritorCsv.h"
#include "export/EscritorXlsx.h"
#include "generation/Recorrido.h"
#include "import/Disenio.h"
#include "shell/Avance.h"
#include "shell/Respaldo.h"

namespace exportacion {

namespace {

// Any kind other than the two named, including an unknown one, maps to "titulares".
QString nombreDeTipo(const QString& tipo) {
    if (tipo == TiposImportacion::Cuotapartistas) return QStringLiteral("cuotapartistas");
    if (tipo == TiposImportacion::Fundaciones) return QStringLiteral("fundaciones");
    return QStringLiteral("titulares");
}

// Why the file cannot go to `ruta`; empty when it can.
QString destinoRechazado(const AppContext& ctx, const QString& ruta) {
    const QFileInfo destino(ruta);
    // The extension is checked first: ExportoPlanilla later dereferences FormatoDeRuta(ruta) on
    // that guarantee.
    if (!FormatoDeRuta(ruta)) return MensajeFormato();
    if (destino.isDir()) return QStringLiteral("%1 es una carpeta: indique el nombre del archivo.").arg(ruta);
    if (!destino.dir().exists()) return QStringLiteral("No existe la carpeta %1.").arg(destino.dir().path());
    // Writing over the declarations database or a working file of the program would destroy it.
    if (MismoArchivo(ruta, ctx.rutaDeclaraciones()) || EsArchivoDeTrabajo(ctx, destino))
        return QStringLiteral("%1 es el nombre de un archivo del programa: elija otro nombre para la planilla.")
            .arg(destino.fileName());
    // The rename would put a plain file where the link was, and its target would never be written.
    if (destino.isSymLink() && !destino.exists())
        return QStringLiteral("%1 es un enlace simbólico a un archivo que no existe: indique otro nombre.").arg(ruta);
    return {};
}

// Every stored row of the declaration, in entry order, to the writer.
qint64 escriboFilas(AppContext& ctx, const TablaExportada& tabla, const FormatosCampo& formatos,
                    EscritorPlanilla& escritor) {
    // Rows come in rowid order, limited to the active informant and period.
    db::Statement st = generation::LeoEnOrden(ctx.BaseDeclaraciones, tabla.tabla, QString(), QStringLiteral("rowid"),
                                              ListaColumnas(tabla), ctx.InformanteCuit, ctx.PeriodoActivo.toDouble());
    // One cell vector is reused for every row.
    QVector<Celda> celdas(tabla.columnas.size());
    qint64 filas = 0;
    // The loop stops at the writer's first failure. The count includes the row that failed.
    while (!escritor.fallo() && st.next()) {
        // formatos.at(c) relies on the layout having one format per column, which ExportoPlanilla
        // checks before calling.
        for (int c = 0; c < celdas.size(); ++c) celdas[c] = CeldaDe(tabla.columnas.at(c), formatos.at(c).longitud, st, c);
        escritor.fila(celdas);
        shell::Progreso::paso(QStringLiteral("Exportando filas"), ++filas);
    }
    return filas;
}

}  // namespace

std::unique_ptr<EscritorPlanilla> CreoEscritor(FormatoPlanilla formato, const QString& ruta, const QString& hoja,
                                               const QString& nombre) {
    // Any format but Csv gives a workbook.
    if (formato == FormatoPlanilla::Csv) return std::make_unique<EscritorCsv>(ruta, nombre);
    return std::make_unique<EscritorXlsx>(ruta, hoja, nombre);
}

std::optional<FormatoPlanilla> FormatoDeRuta(const QString& ruta) {
    const QString sufijo = QFileInfo(ruta).suffix();
    if (sufijo.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0) return FormatoPlanilla::Xlsx;
    if (sufijo.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) return FormatoPlanilla::Csv;
    return std::nullopt;
}

QString MensajeFormato() {
    return QStringLiteral("El archivo debe terminar en .xlsx (planilla) o .csv (texto separado por \";\").");
}

QString NombrePlanilla(const QString& tipo, const QString& periodo) {
    // The suggested name is always .xlsx, whatever the periodo.
    return QStringLiteral("%1-%2.xlsx").arg(nombreDeTipo(tipo), periodo);
}

ResultadoExportacion ExportoPlanilla(AppContext& ctx, const QString& tipo, const QString& ruta) {
    ResultadoExportacion r;
    r.falla = destinoRechazado(ctx, ruta);
    if (!r.falla.isEmpty()) return r;
    const TablaExportada* tabla = TablaDeTipo(tipo);
    const shell::Progreso progreso(QStringLiteral("Exportar a planilla"),
                                   QStringLiteral("Se canceló la exportación: no se escribió la planilla."));
    try {
        const FormatosCampo formatos = FormatosDeDisenio(LeoDisenio(ctx.BaseDeclaraciones, tipo));
        // A kind with no table, or a layout whose field count differs from the table's columns, is
        // refused before any file is made.
        if (!tabla || formatos.size() != tabla->columnas.size()) {
            r.falla = QStringLiteral("El diseño de importación del tipo %1 no es el esperado.").arg(tipo);
            return r;
        }
        db::ScratchFile temporal(ctx.AppFolder, ruta, QStringLiteral("tmp"));
        {
            // The writer writes to the scratch path and names ruta in its messages. The braces
            // destroy it before the rename.
            const auto escritor = CreoEscritor(*FormatoDeRuta(ruta), temporal.path(), nombreDeTipo(tipo), ruta);
            escritor->encabezado(formatos);
            r.filas = escriboFilas(ctx, *tabla, formatos, *escritor);
            // A failure kept during the header or any row surfaces here, and the destination is
            // left untouched.
            if (!escritor->cierro()) {
                r.falla = escritor->falla();
                return r;
            }
        }
        const shell::Progreso::SinDetener renombre;
        const QString razon = db::ReplaceFile(temporal.path(), ruta);
        if (!razon.isEmpty()) {
            r.falla = QStringLiteral("No se pudo escribir el archivo %1: %2").arg(ruta, razon);
            return r;
        }
        // Only after a successful replace is the scratch file marked as taken.
        temporal.taken();
    } catch (const db::DbError& e) {
        // Reading the layout or the rows can throw. The error's description and number go into the
        // message.
        r.falla = QStringLiteral("No se pudo exportar a %1: %2 - %3").arg(ruta, e.description()).arg(e.number());
    }
    return r;
}

}  // namespace exportacion
