/*
 * Implements the screen where a shareholdings declaration reports its holdings as one global row.
 * Five text fields are laid out in label and field pairs. muestroFila fills them from a grid row
 * through ValoresDeDatosGlobal. aceptoFila reads them into a ValoresDatosGlobal, checks it with
 * ReglasDatosGlobal against the active company flag, and then adds or modifies the row through
 * datos_.
 */
#include "entry/ui/FrmDatosGlobal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "entry/ui/CamposCarga.h"
#include "shell/ui/FiltrosTeclado.h"

namespace {

// A local alias for the shared message, set as the tooltip on both the grid and the frame.
const QString& kSoloUnRegistro = kMensajeUnRegistroGlobal;

}  // namespace

FrmDatosGlobal::FrmDatosGlobal(AppContext& ctx, QWidget* parent)
    : PantallaCarga(ctx, QStringLiteral("Participaciones Societarias - CARGA MANUAL DE DATOS en Forma Global"),
                    GrillaDatosGlobal(), parent),
      datos_(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()) {
    setObjectName(QStringLiteral("FrmDatosGlobal"));
    construyoCampos();
    termino();
    grilla()->setToolTip(kSoloUnRegistro);
    marco()->setToolTip(kSoloUnRegistro);
    resize(880, 560);
}

void FrmDatosGlobal::construyoCampos() {
    QGroupBox* m = marco();
    auto* g = new QGridLayout(m);
    g->setHorizontalSpacing(10);
    const filtros::Separadores separadores{ctx_.SeparadorDecimal, ctx_.SeparadorMiles};

    txtcantaccio_ = entry::CampoTexto("txtcantaccio", 12, m);
    txtPorcPart_ = entry::CampoTexto("TxtPorcPart", 6, m);
    // An empty percentage stays empty here, unlike the titulares screen, which fills it with zero.
    filtros::AplicoFiltroPorcentaje(txtPorcPart_, separadores, filtros::PorcentajeVacio::QuedaVacio);
    txtValorNominal_ = entry::CampoTexto("TxtValorNominal", 12, m);
    txtpat_ = entry::CampoTexto("txtpat", 12, m);
    txtacre_ = entry::CampoTexto("txtacre", 12, m);
    for (QLineEdit* importe : {txtcantaccio_, txtValorNominal_, txtpat_, txtacre_})
        filtros::AplicoFiltroImporte(importe, filtros::AlSalir::NormalizoEntero);

    const std::pair<const char*, QLineEdit*> campos[] = {
        {"Cantidad de acciones:", txtcantaccio_}, {"% de Participación:", txtPorcPart_},
        {"Valor Nominal:", txtValorNominal_},     {"Valuación:", txtpat_},
        {"Saldo Acreedores:", txtacre_}};
    // Two columns of label and field: shares and percentage side by side, amounts below.
    for (int i = 0; i < 5; ++i) {
        const int fila = i / 2;
        const int columna = (i % 2) * 2;
        g->addWidget(entry::Etiqueta(QString::fromUtf8(campos[i].first), m), fila, columna);
        g->addWidget(campos[i].second, fila, columna + 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
}

QWidget* FrmDatosGlobal::primerCampo() { return txtcantaccio_; }

void FrmDatosGlobal::alModificar() { txtcantaccio_->setFocus(); }

void FrmDatosGlobal::limpioCampos() {
    for (QLineEdit* campo : {txtcantaccio_, txtPorcPart_, txtValorNominal_, txtpat_, txtacre_}) campo->clear();
    // Only the share-count and percentage fields are re-enabled; the enabled state of the other
    // three is left as it is.
    txtcantaccio_->setEnabled(true);
    txtPorcPart_->setEnabled(true);
}

void FrmDatosGlobal::muestroFila(const FilaGrilla& fila) {
    const ValoresDatosGlobal v = ValoresDeDatosGlobal(fila, ctx_.SeparadorDecimal);
    txtcantaccio_->setText(v.cantidadAcciones);
    txtPorcPart_->setText(v.porcentaje);
    txtValorNominal_->setText(v.valorNominal);
    txtpat_->setText(v.valuacion);
    txtacre_->setText(v.saldoAcreedores);
}

ValoresDatosGlobal FrmDatosGlobal::leoValores() const {
    ValoresDatosGlobal v;
    v.separadorDecimal = ctx_.SeparadorDecimal;
    v.cantidadAcciones = txtcantaccio_->text();
    v.porcentaje = txtPorcPart_->text();
    v.valorNominal = txtValorNominal_->text();
    v.valuacion = txtpat_->text();
    v.saldoAcreedores = txtacre_->text();
    return v;
}

ResultadoValidacion FrmDatosGlobal::aceptoFila() {
    const ValoresDatosGlobal v = leoValores();
    // The first rejection from the rules is returned before anything is stored.
    if (ResultadoValidacion rechazo = ReglasDatosGlobal(v, ctx_.MarcaSociedadActiva)) return rechazo;
    const FilaDatosGlobal fila = ArmoFilaDatosGlobal(v);
    if (modo() == ModoCarga::Alta) {
        datos_.agrego(fila);
        return std::nullopt;
    }
    const std::optional<qint64> actual = filaModificada();
    // A modification needs the id of the row being modified and an update that the store confirms;
    // otherwise it returns RegistroNoEncontrado.
    if (!actual || !datos_.modifico(*actual, fila)) return RegistroNoEncontrado();
    return std::nullopt;
}

void FrmDatosGlobal::eliminoFila(const FilaGrilla& fila) { datos_.elimino(fila.rowid()); }
