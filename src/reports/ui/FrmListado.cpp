/*
 * Lays out the listing dialog by hand: the page view under the title on the left, and a raised
 * column of buttons on the right that ubico places again on every resize. Inicializo runs preparo,
 * which sets the engine up for cTpro, registers this window as its view and sizes it to 90% of the
 * screen, and then exec. The first show runs the report to the view, and the engine hands the
 * result back through muestro. Print and PDF run the same report again to another destination, and
 * done refuses to close while generando_ is set.
 */
#include "reports/ui/FrmListado.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include "reports/ListadoPorCodigo.h"
#include "reports/Pdf.h"
#include "reports/ui/VistaPaginas.h"
#include "shell/Mensajes.h"
#include "shell/Seams.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/Pantallas.h"

namespace {

// These three constants, all in pixels, are the button column's width, the gap between buttons and
// the title's height.
constexpr int kAnchoBotonera = 75;
constexpr int kSeparacion = 5;
constexpr int kAltoTitulo = 28;

// Each button is 65 by 48 pixels: the column's width less one gap on each side.
QPushButton* boton(const QString& texto, const QString& ayuda, const char* nombre, QWidget* parent) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(ayuda);
    b->setFixedSize(kAnchoBotonera - 2 * kSeparacion, 48);
    return b;
}

}  // namespace

FrmListado::FrmListado(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), listado_(reports::MotorListado(ctx)) {
    setObjectName(QStringLiteral("FrmListado"));
    // Pages are painted as they come into view: a listing of thousands of pages opens at once.
    vista_ = new VistaPaginas(this);
    vista_->setObjectName(QStringLiteral("vista"));
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    lblTitulo->setFont(negrita);
    Pintura1 = new QFrame(this);
    Pintura1->setObjectName(QStringLiteral("Pintura1"));
    Pintura1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    BtnSalir = boton(QStringLiteral("Salir"), QStringLiteral("Salir"), "BtnSalir", Pintura1);
    btnImprimir = boton(QStringLiteral("Imprim"), QStringLiteral("Imprimir"), "btnImprimir", Pintura1);
    btnPdf = boton(QStringLiteral("PDF"), QStringLiteral("Guardar como PDF"), "btnPdf", Pintura1);
    connect(BtnSalir, &QPushButton::clicked, this, &FrmListado::salgo);
    connect(btnImprimir, &QPushButton::clicked, this, &FrmListado::imprimo);
    connect(btnPdf, &QPushButton::clicked, this, &FrmListado::guardoPdf);
}

FrmListado::~FrmListado() {
    // The engine forgets its view only while that view is still this window, so a window that has
    // since replaced it stays registered.
    if (listado_.ventana() == this) listado_.setVentana(nullptr);
}

void FrmListado::preparo() {
    // preparado_ is cleared first and set only at the end, so showEvent runs the report only after
    // a complete setup.
    preparado_ = false;
    cTitulo = reports::TituloListado(cTpro);
    setWindowTitle(cTitulo);
    reports::PreparoMotor(listado_, ctx_, cTpro);
    listado_.setDestino(reports::Destino::Vista);
    listado_.setTituloVentana(windowTitle());
    listado_.setVentana(this);
    const auto definicion = reports::ListadoDeCodigo(cTpro);
    lblTitulo->setText(definicion ? definicion->titulo : QString());
    InicializoPantalla(this);
    btnPdf->setText(QStringLiteral("PDF"));  // no picture of its own: keeps its caption
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        // Example: on a 1920×1080 screen the window is 1728×972 at offset 96,54, which centres it.
        setFixedSize(area.width() * 9 / 10, area.height() * 9 / 10);
        move(area.x() + area.width() / 20, area.y() + area.height() / 20);
    }
    preparado_ = true;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

int FrmListado::Inicializo() {
    preparo();
    return exec();
}

void FrmListado::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The warning and the first run happen only on the first show of the window. The warning box
    // comes before the layout and the run.
    if (mostrado_) return;
    mostrado_ = true;
    MensajeAdvertencia(QStringLiteral("Se va a proceder a visualizar el reporte ") + cTitulo);
    ubico();
    if (preparado_) GeneroConsultas(cTpro, reports::Destino::Vista);
}

void FrmListado::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    ubico();
}

// Buttons stack upward from the bottom edge with 5-pixel gaps: with an interior 600 pixels high,
// Salir is at y=547, Imprimir at 494 and PDF at 441.
void FrmListado::ubico() {
    const QRect interior = rect();
    Pintura1->setGeometry(interior.width() - kAnchoBotonera, 0, kAnchoBotonera, interior.height());
    int y = interior.height() - kSeparacion;
    for (QPushButton* b : {BtnSalir, btnImprimir, btnPdf}) {
        y -= b->height();
        b->move(kSeparacion, y);
        y -= kSeparacion;
    }
    lblTitulo->setGeometry(0, 0, interior.width() - kAnchoBotonera, kAltoTitulo);
    vista_->setGeometry(0, kAltoTitulo, interior.width() - kAnchoBotonera, interior.height() - kAltoTitulo);
}

bool FrmListado::event(QEvent* e) {
    // On each activation, any leftover wait cursors are cleared, both buttons are shown and
    // Imprimir gets the focus.
    if (e->type() == QEvent::WindowActivate) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        MuestroControl(BtnSalir, true);
        MuestroControl(btnImprimir, true);
        btnImprimir->setFocus();
    }
    return QDialog::event(e);
}

int FrmListado::GeneroConsultas(const QString& codigo, reports::Destino destino) {
    // generando_ holds done off for the whole run. Afterwards kDetenido is shown as information
    // with the engine's last text, and any other nonzero result goes to the error box.
    generando_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int resultado = reports::GeneroListado(listado_, ctx_, codigo, destino, TipoImportacion);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    MuestroEstado(2);
    if (resultado == reports::kDetenido)
        MensajeInformacion(listado_.ultimoTextoError());
    else if (resultado != 0)
        MensajeFallaListado(listado_.ultimoNumeroError(), listado_.ultimoTextoError());
    // The destination is set back to the preview, so a run after printing or saving a PDF goes to
    // the view again.
    listado_.setDestino(reports::Destino::Vista);
    generando_ = false;
    return resultado;
}

// Called by the engine with the report it produced. A null report clears the view but leaves the
// previous title in place.
void FrmListado::muestro(std::shared_ptr<const reports::Reporte> reporte) {
    reporte_ = std::move(reporte);
    if (reporte_) lblTitulo->setText(reporte_->titulo());
    vista_->muestro(reporte_);
}

void FrmListado::imprimo() {
    // Success is only announced when the printer took the job.
    if (GeneroConsultas(cTpro, reports::Destino::Impresora) == 0)
        MensajeInformacion(QStringLiteral("La impresión finalizó correctamente"));
}

void FrmListado::guardoPdf() {
    // The file name comes from the shown report's title, or from the window caption when no report
    // has arrived yet. An empty path from the dialog means it was cancelled.
    const QString titulo = reporte_ ? reporte_->titulo() : cTitulo;
    const QString sugerido = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + '/' +
                             reports::NombreArchivoSugerido(titulo) + QStringLiteral(".pdf");
    // The dialog adds the suffix itself, so that it asks before replacing a file of that name.
    const QString ruta = DialogoGuardarArchivo(this, QStringLiteral("Guardar como PDF"), sugerido,
                                               QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral("pdf"));
    if (ruta.isEmpty()) return;
    listado_.setArchivoPdf(ruta);
    if (GeneroConsultas(cTpro, reports::Destino::Pdf) == 0)
        MensajeInformacion(QStringLiteral("El reporte se guardó en ") + QDir::toNativeSeparators(ruta));
}

void FrmListado::salgo() { close(); }

void FrmListado::done(int resultado) {
    if (generando_) {
        MensajeAdvertencia(QStringLiteral("No puede salir de esta pantalla hasta que no se termine de generar el reporte."));
        return;
    }
    // The return flag is set only for report code "6" and only when setBanderaRegreso gave one.
    if (cTpro == QLatin1String("6") && banderaRegreso_) *banderaRegreso_ = true;
    QDialog::done(resultado);
}
