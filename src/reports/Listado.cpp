/*
 * Builds and runs one report from the settings the engine keeps between calls. imprimo runs
 * ejecuto and stores its failure, so the ultimo* getters can read it later. ejecuto builds a
 * PedidoReporte from the template, the data path, the password, the title, today's date and every
 * non-blank formula slot. It builds the report with ArmoReporte, then sends it to the preview
 * window, the printer or a PDF file. Database errors and cancellations raised while painting
 * become the returned failure.
 */
#include "reports/Listado.h"

#include <QFileInfo>

#include "db/DbError.h"
#include "reports/Impresora.h"
#include "reports/Pdf.h"
#include "reports/Plantilla.h"
#include "shell/AppContext.h"
#include "shell/Avance.h"
#include "shell/Seams.h"

namespace reports {

void Listado::setArchivoDatos(int numero, const QString& ruta) {
    // Only data file number 0 is kept; any other number is ignored and leaves the stored path as
    // it was.
    if (numero == 0) datos_ = ruta;
}

void Listado::setFormula(int slot, const QString& texto) {
    if (slot >= 0 && slot < kFormulas) formulas_[static_cast<size_t>(slot)] = texto;
}

QString Listado::formula(int slot) const {
    return slot >= 0 && slot < kFormulas ? formulas_[static_cast<size_t>(slot)] : QString();
}

int Listado::imprimo() {
    // A default FallaReporte carries number 0, so a successful run returns 0 and also clears the
    // error left by the previous run.
    falla_ = ejecuto();
    return falla_.numero;
}

FallaReporte Listado::ejecuto() {
    PedidoReporte pedido;
    pedido.plantilla = plantilla_;
    pedido.datos = datos_;
    QString clave = clave_;
    // With no explicit password, one is taken from a connection text that starts with ";PWD=",
    // dropping those 5 characters: ";PWD=abc" gives "abc".
    if (clave.isEmpty() && conexion_.startsWith(QLatin1String(";PWD="))) clave = conexion_.mid(5);
    if (!clave.isEmpty()) pedido.clave = clave;
    pedido.titulo = titulo_;
    pedido.fecha = shell::Seams::reloj().hoy();
    for (int i = 0; i < kFormulas; ++i) {
        const QString& texto = formulas_[static_cast<size_t>(i)];
        // Blank and whitespace-only slots are skipped, so the template keeps its own value for
        // them.
        if (texto.trimmed().isEmpty()) continue;
        const auto formula = LeoFormula(texto);
        // The first slot that cannot be read stops the run before any report is built; the message
        // gives the slot number and its text.
        if (!formula) return {kFormulaInvalida, QStringLiteral("La fórmula %1 no es válida: %2").arg(i).arg(texto)};
        pedido.formulas.insert(formula->first, formula->second);
    }
    // This is checked before ArmoReporte, so no report is built that could not be shown.
    if (destino_ == Destino::Vista && !ventana_)
        return {kSinVentana, QStringLiteral("No hay una ventana donde mostrar el reporte.")};

    const ResultadoReporte armado = ArmoReporte(pedido);
    if (armado.falla) return armado.falla;
    // The rows are read while the pages are painted.
    try {
        switch (destino_) {
        case Destino::Vista:
            ventana_->muestro(armado.reporte);
            return {};
        case Destino::Impresora: {
            const shell::Progreso progreso(QStringLiteral("Impresión"),
                                           QStringLiteral("Se canceló la impresión: no se envió nada a la impresora."));
            return Impresora::actual().imprimo(*armado.reporte);
        }
        case Destino::Pdf: {
            const shell::Progreso progreso(
                QStringLiteral("Guardar como PDF"),
                QStringLiteral("Se canceló el reporte: no se guardó el archivo %1.").arg(QFileInfo(pdf_).fileName()));
            return EscriboPdf(*armado.reporte, pdf_);
        }
        }
    } catch (const db::DbError& e) {
        // Rows are read while painting, so a database failure surfaces here and is reported
        // together with the data file's path.
        return FallaLecturaDatos(datos_, e.description());
    } catch (const shell::Detenido& d) {
        return {kDetenido, d.texto};
    }
    // Reached only when destino_ holds a value outside the three enumerators.
    return {};
}

void LimpioFormulas(Listado& listado, int n) {
    // Slots 0 through n inclusive are emptied, so n = 20 clears all 21 slots; numbers past 20 are
    // ignored by setFormula.
    for (int i = 0; i <= n; ++i) listado.setFormula(i, QString());
    listado.setFormulaSeleccion(QString());
}

Listado& MotorListado(AppContext& ctx) {
    // The engine is created on the first call and then shared through the context, so settings
    // persist from one caller to the next.
    if (!ctx.Listado) ctx.Listado = std::make_shared<Listado>();
    return *ctx.Listado;
}

}  // namespace reports
