/*
 * Fills the twenty text slots of the 583A form from the open declaration and a finished
 * presentation, then prints the form once through the shared report engine. The engine's earlier
 * settings are put back afterwards. Each slot is a formula assignment whose value ends with a
 * quote. Slots 7 to 12 carry the record counts laid out for the presentation's kind. The job's
 * failure is handed back for MuestroFallaFormulario to show.
 */
#include "generation/Formulario.h"

#include "generation/ArchivoTransferencia.h"

#include "shell/AppContext.h"
#include "shell/Arranque.h"
#include "shell/Seams.h"

namespace generation {

namespace {

// `cierre` defaults to the closing quote; the name slot passes " '" so its value ends with a blank
// before the quote.
QString formula(const QString& antes, const QString& valor, const QString& cierre = QStringLiteral("'")) {
    return antes + valor + cierre;
}

// The record-count line: its label with the trailing blanks the form aligns on, then the value.
QString registro(int numero, const QString& rotulo, int blancos, const QString& valor) {
    // For example registro(2, "002", 15, "5") gives "Registro2 = '002" followed by fifteen blanks
    // and "5'".
    return formula(QStringLiteral("Registro%1 = '").arg(numero) + rotulo + QString(blancos, QLatin1Char(' ')), valor);
}

void registrosPartSoc(FormulasFormulario& f, const Presentacion& p) {
    // The first count is two plus the global data records; a zero count in the other lines shows
    // as an empty value through MascaraCantidad.
    f[7] = registro(1, QStringLiteral("1, 3, y 8"), 22, QString::number(2 + p.cantDatosGlobales));
    f[8] = registro(2, QStringLiteral("002"), 15, MascaraCantidad(p.cantTitulares));
    f[9] = registro(3, QStringLiteral("004"), 15, MascaraCantidad(p.cantDirectores));
    f[10] = registro(6, QStringLiteral("006"), 14, MascaraCantidad(p.cantFondos));
    f[11] = registro(7, QStringLiteral("007"), 14, MascaraCantidad(p.cantCuotapartistas));
    f[12] = registro(4, QStringLiteral("TOTAL"), 11, QString::number(RegistrosPresentacion(p)));
}

void registrosFundaciones(FormulasFormulario& f, const Presentacion& p) {
    // Foundations always announce three records here, leave slot 9 as one blank and fill nothing
    // past slot 10, so slots 11 and 12 stay empty.
    f[7] = registro(1, QStringLiteral("1, 9 y 11"), 22, QStringLiteral("3"));
    f[8] = registro(2, QStringLiteral("10"), 16, MascaraCantidad(p.cantFundaciones));
    f[9] = QStringLiteral(" ");
    f[10] = registro(4, QStringLiteral("TOTAL"), 14, QString::number(RegistrosPresentacion(p)));
}

}  // namespace

QString MascaraCantidad(qint64 cantidad) { return cantidad == 0 ? QString() : QString::number(cantidad); }

FormulasFormulario ArmoFormulas(const AppContext& ctx, const Presentacion& p, const QString& archivoConvertido) {
    FormulasFormulario f;
    // Sequence "00" marks the original, and any sequence whose integer reading is above 0 marks a
    // rectification. So "01" marks only the rectification, and a sequence that doesn't read as a
    // number marks neither.
    const bool original = ctx.SecuenciaActiva == QLatin1String("00");
    f[0] = formula(QStringLiteral("MarcaOriginal = '"), original ? QStringLiteral("X") : QStringLiteral(" "));
    f[1] = formula(QStringLiteral("MarcaRectificativa = '"),
                   ctx.SecuenciaActiva.toInt() > 0 ? QStringLiteral("X") : QStringLiteral(" "));
    f[2] = formula(QStringLiteral("CuitInformante = '"), FormatoCuit(ctx.InformanteCuit));
    f[3] = formula(QStringLiteral("PeriodoInformado = '"), ctx.PeriodoActivo);
    f[4] = formula(QStringLiteral("DependenciaKOL = '"), p.dependenciaElegida);
    f[5] = formula(QStringLiteral("NombreAplicativo = '"), QStringLiteral("VESK KOL R.G.7316 - "));
    f[6] = formula(QStringLiteral("TipoPresen = '"), p.tituloPresentacion);
    // Kind 3 takes the foundations layout; every other kind gets the layout of kind 1.
    if (p.tipoGenerado == 3)
        registrosFundaciones(f, p);
    else
        registrosPartSoc(f, p);
    f[13] = formula(QStringLiteral("Descripcion3 = 'Nombre del Archivo Generado: "), archivoConvertido);
    f[14] = formula(QStringLiteral("ApellidoyNombres = '"), p.firmanteApellido);
    f[15] = formula(QStringLiteral("LugaryFecha = '"), p.firmanteLugar);
    f[16] = formula(QStringLiteral("CaracterInformante = '"), p.firmanteCaracter);
    f[17] = formula(QStringLiteral("Domicilio = 'Denominación: "), ctx.InformanteNombre.toUpper(), QStringLiteral(" '"));
    f[18] = formula(QStringLiteral("Version = '"), ctx.VersionSistema);
    f[19] = formula(QStringLiteral("NroMagico = '"), p.nroVerificador);
    return f;
}

reports::FallaReporte ImprimoFormulario(AppContext& ctx, const FormulasFormulario& formulas, reports::Destino destino,
                                        const QString& archivoPdf) {
    reports::Listado& listado = reports::MotorListado(ctx);
    // The engine's window title and data file are saved first and restored at the end, so a
    // listing set up before this print finds them as it left them.
    const QString titulo = listado.tituloVentana();
    const QString datos = listado.archivoDatos();
    listado.setPlantilla(QString());
    listado.setPlantilla(ctx.rutaRecurso(QStringLiteral("F583A.Rpt")));
    // The form reads no data file: one left by a listing must not be opened.
    listado.setArchivoDatos(0, QString());
    listado.setConexion(QStringLiteral(";PWD=") + ctx.Password);
    listado.setClave(ctx.Password);
    listado.setDestino(destino);
    listado.setArchivoPdf(archivoPdf);
    listado.setTituloVentana(QStringLiteral("Formulario 583A"));
    for (int i = 0; i < static_cast<int>(formulas.size()); ++i) listado.setFormula(i, formulas[static_cast<size_t>(i)]);
    listado.imprimo();
    // The failure is read right after printing, before the slots are emptied and the destination
    // goes back to the preview window.
    const reports::FallaReporte falla = listado.ultimoError();
    reports::LimpioFormulas(listado, 20);
    listado.setDestino(reports::Destino::Vista);
    listado.setArchivoPdf(QString());
    listado.setTituloVentana(titulo);
    listado.setArchivoDatos(0, datos);
    return falla;
}

void MuestroFallaFormulario(const reports::FallaReporte& falla) {
    shell::Mensaje(shell::Icono::Error, QStringLiteral("ATENCION !!!"),
                   QString::number(falla.numero) + QStringLiteral(" - ") + falla.texto);
}

}  // namespace generation
