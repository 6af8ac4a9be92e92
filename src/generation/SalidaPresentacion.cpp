#include "generation/SalidaPresentacion.h"

#include <QFile>

#include "generation/ArchivoSeguro.h"
#include "generation/ArchivoTransferencia.h"
#include "generation/EscritorPresentacion.h"
#include "generation/FallaSalida.h"
#include "generation/ReglasSoportes.h"
#include "platform/Transferencia.h"
#include "reports/Impresora.h"
#include "shell/AppContext.h"
#include "shell/Avance.h"
#include "shell/Mensajes.h"

namespace generation {

namespace {

const QString kSinPresentacion = QStringLiteral("Aún no ha generado la presentación.");

// The form's PDF is named after the converted file.
QString nombrePdf(const QString& convertido) {
    QString base = convertido;
    if (base.endsWith(QLatin1String(".B64"), Qt::CaseInsensitive)) base.chop(4);
    return base + QStringLiteral(".pdf");
}

// The transfer file, its conversion and the copy run to their end once begun (a few seconds for
// the largest declarations): a box shows how far they are, without Cancelar.
template <typename Trabajo>
auto sinDetenerse(Trabajo&& trabajo) {
    const shell::Progreso progreso(QStringLiteral("Salida de la presentación"), QString());
    const shell::Progreso::SinDetener sinDetener;
    return trabajo();
}

}  // namespace

SalidaPresentacion::Resultado SalidaPresentacion::ejecuto(const QString& destino) {
    destino_ = ConSeparador(destino);
    const QString sistema = ctx_.CarpetaWindows;
    ocupado(true);
    if (EsCarpetaSistema(destino_, sistema)) {
        ocupado(false);
        MensajeError(MensajeCarpetaSistema());
        return Resultado::Sigue;
    }
    try {
        // A failed run has a verification number but no file of its own: a file an earlier run
        // left there must not be sent with it.
        const QString presentacion =
            !p_.generada() || p_.nroVerificador.isEmpty()
                ? QString()
                : BuscoArchivo(sistema, EscritorPresentacion::nombreArchivo(p_.tipoGenerado));
        if (presentacion.isEmpty()) {
            // A failed run of the writer leaves nothing to present.
            ocupado(false);
            MensajeAdvertencia(kSinPresentacion);
            return Resultado::Terminada;
        }
        const QString nombre = NombreTransferencia(p_.nroVerificador);
        rutaTransferencia_ = sistema + nombre;
        // A converted file left by an earlier run with the same number must not be taken for this one.
        for (const QString& viejo : Convertidos(sistema, nombre)) QFile::remove(sistema + viejo);
        QString mensaje;
        const int resultado = sinDetenerse([&] {
            EscriboTransferencia(presentacion, rutaTransferencia_, RegistrosPresentacion(p_));
            shell::Progreso::paso(QStringLiteral("Convirtiendo la presentación"), 0);
            return transferencia_.convierto(rutaTransferencia_, mensaje);
        });
        ocupado(false);
        if (resultado != 0) {
            borroTransferencia();
            MensajeError(mensaje);
            return Resultado::Sigue;
        }
        const QStringList convertidos = Convertidos(sistema, nombre);
        if (convertidos.isEmpty()) {
            MensajeAdvertencia(kSinPresentacion);
        } else {
            convertido_ = convertidos.first();
            entrego();
        }
    } catch (const FallaSalida& falla) {
        ocupado(false);
        progreso({});
        MensajeError(MensajeFallaSalida(falla));
    }
    borroTransferencia();
    return Resultado::Terminada;
}

void SalidaPresentacion::entrego() {
    const FormulasFormulario formulas = ArmoFormulas(ctx_, p_, convertido_);
    const bool sinImpresora = imprimo_ && !imprimoFormulario(formulas);
    progreso(QStringLiteral("Copiando presentación al soporte seleccionado ..."));
    sinDetenerse([&] {
        CopioArchivo(ctx_.CarpetaWindows + convertido_, destino_ + convertido_, QStringLiteral("Copiando la presentación"));
    });
    copiado_ = destino_ + convertido_;

    // The form to sign always goes beside the copy as PDF.
    const QString pdf = destino_ + nombrePdf(convertido_);
    const reports::FallaReporte falla = ImprimoFormulario(ctx_, formulas, reports::Destino::Pdf, pdf);
    progreso({});
    if (falla)
        MuestroFallaFormulario(falla);
    else
        pdf_ = pdf;
    if (entregado_) entregado_(copiado_, pdf_);
    if (sinImpresora && !pdf_.isEmpty())
        MensajeInformacion(QStringLiteral("No hay ninguna impresora instalada: el formulario 583A no se imprimió.\n"
                                          "Se guardó como PDF en:\n%1").arg(pdf_));
    MensajeInformacion(QStringLiteral("El proceso finalizó correctamente."));
}

// With no printer installed the print is skipped and false answered: the PDF stands for it.
// A print that was tried and failed says so in its own box.
bool SalidaPresentacion::imprimoFormulario(const FormulasFormulario& formulas) const {
    if (!reports::Impresora::actual().instalada()) return false;
    progreso(QStringLiteral("Imprimiendo formulario 583A ..."));
    if (const reports::FallaReporte falla = ImprimoFormulario(ctx_, formulas, reports::Destino::Impresora))
        MuestroFallaFormulario(falla);
    return true;
}

void SalidaPresentacion::cierro() {
    if (convertido_.isEmpty() || destino_.isEmpty() || EsCarpetaSistema(destino_, ctx_.CarpetaWindows)) return;
    QFile::remove(ctx_.CarpetaWindows + convertido_);
}

void SalidaPresentacion::progreso(const QString& texto) const {
    if (progreso_) progreso_(texto);
}

void SalidaPresentacion::ocupado(bool estado) {
    if (estado == ocupadoAhora_) return;
    ocupadoAhora_ = estado;
    if (ocupado_) ocupado_(estado);
}

void SalidaPresentacion::borroTransferencia() const {
    if (!rutaTransferencia_.isEmpty()) QFile::remove(rutaTransferencia_);
}

}  // namespace generation
