/*
 * Implements the manual entry screen for company representatives. The constructor builds the name,
 * address, document, character and mandate-date fields, loads the lookup lists and calls
 * termino(). leoValores and escriboValores move data between the widgets and a
 * ValoresRepresentante. aceptoFila hands that value to ReglasRepresentante, together with the
 * informant, the period, today's date, a postcode check and a duplicate-document lookup, and then
 * adds or modifies the row through representantes_. Deleting the last representative emits
 * sinRepresentantes.
 */
#include "entry/ui/FrmRepresentante.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "db/DbError.h"
#include "db/Rutinas.h"
#include "entry/FechasMandato.h"
#include "entry/ListasReferencia.h"
#include "entry/ReglasPersona.h"
#include "entry/ui/CamposCarga.h"
#include "entry/ui/FechaCtl.h"
#include "shell/ui/FiltrosTeclado.h"
#include "shell/Seams.h"

using entry::CampoTexto;
using entry::Etiqueta;
using entry::Lista;

FrmRepresentante::FrmRepresentante(AppContext& ctx, QWidget* parent)
    : PantallaCarga(ctx, QStringLiteral("Participaciones Societarias - Carga Manual de Representantes "),
                    GrillaRepresentantes(), parent),
      representantes_(ctx.BaseDeclaraciones, ctx.InformanteCuit, ctx.PeriodoActivo.toDouble()) {
    setObjectName(QStringLiteral("FrmRepresentante"));
    construyoCampos();
    cargoListas();
    termino();
    // Until the first return to browsing.
    marco()->setTitle(QStringLiteral("Datos a informar"));
    resize(1040, 720);
}

void FrmRepresentante::construyoCampos() {
    QGroupBox* m = marco();
    auto* g = new QGridLayout(m);
    g->setHorizontalSpacing(8);

    txtApynom_ = CampoTexto("txtApynom", 60, m);
    filtros::SeleccionoAlEntrar(txtApynom_, filtros::Seleccion::TextoRecortado);
    g->addWidget(Etiqueta(QStringLiteral("Apellido(s) y Nombre(s) ó Denominación:"), m), 0, 0, 1, 2);
    g->addWidget(txtApynom_, 0, 2, 1, 4);

    domicilio_.construyo(g, 1, m);
    documento_.construyo(g, 4, m,
                         {"cmbDocumento", "txtNrodoc", "txtCUIT", "txtPais", QStringLiteral("Pais del Pasaporte:"),
                          MensajesCuit::Representantes, QStringLiteral("Ingrese el número de CUIT, CUIL o CDI.")});
    // The document block takes rows 4–5, which leaves row 6 free for the character combo and the
    // date.
    registroDocumento(documento_);

    cmbCodCara_ = Lista("cmbCodCara", m);
    txtfecha_ = new FechaCtl(m);
    txtfecha_->setObjectName(QStringLiteral("txtfecha"));
    txtfecha_->setSeparador(QStringLiteral("/"));
    // The date control rejects dates before FechaMinima, written with EscriboFecha.
    txtfecha_->setFechamin(EscriboFecha(FechaMinima()));
    g->addWidget(Etiqueta(QStringLiteral("Código de Carácter:"), m), 6, 0);
    g->addWidget(cmbCodCara_, 6, 1, 1, 3);
    g->addWidget(Etiqueta(QStringLiteral("Fecha de Inicio de Mandato:"), m), 6, 4);
    g->addWidget(txtfecha_, 6, 5);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);
}

void FrmRepresentante::cargoListas() {
    // The first DbError aborts the remaining loads, so later lists stay empty and provincias_
    // keeps its default value.
    try {
        db::Database& ref = ctx_.BaseReferencia;
        lleno(documento_.tipo, LeoLista(ref, Listas::TiposDocumento));
        lleno(domicilio_.provincia, LeoLista(ref, Listas::Provincias));
        lleno(cmbCodCara_, LeoLista(ref, Listas::Directores));
        provincias_ = Provincias::cargar(ref);
    } catch (const db::DbError& e) {
        informoErrorDeCarga(e);
    }
}

QWidget* FrmRepresentante::primerCampo() { return txtApynom_; }

void FrmRepresentante::alModificar() { txtApynom_->setFocus(); }

void FrmRepresentante::limpioCampos() {
    // Clears and re-enables every QLineEdit under the frame, including those of the address and
    // document blocks.
    for (QLineEdit* campo : marco()->findChildren<QLineEdit*>()) {
        campo->clear();
        campo->setEnabled(true);
    }
    txtfecha_->setText(QString());
    for (QComboBox* combo : {domicilio_.provincia, cmbCodCara_}) combo->setCurrentIndex(-1);
    documento_.limpio();
}

ValoresRepresentante FrmRepresentante::leoValores() const {
    ValoresRepresentante v;
    v.modo = modo();
    v.apellidoyNombre = txtApynom_->text();
    domicilio_.leo(v);
    documento_.leo(v);
    v.caracter = codigoElegido(cmbCodCara_, 1);
    v.fecha = txtfecha_->text();
    // The row being modified is captured when the values are read, and aceptoFila later uses this
    // same value to update.
    v.filaActual = filaModificada();
    return v;
}

void FrmRepresentante::escriboValores(const ValoresRepresentante& v) {
    txtApynom_->setText(v.apellidoyNombre);
    txtfecha_->setText(v.fecha);
    posiciono(cmbCodCara_, v.caracter.value_or(-1), 1);
    domicilio_.escribo(v);
    documento_.escribo(v);
}

void FrmRepresentante::muestroFila(const FilaGrilla& fila) { escriboValores(ValoresDeRepresentante(fila)); }

ResultadoValidacion FrmRepresentante::aceptoFila() {
    DependenciasRepresentante dep;
    dep.informanteCuit = ctx_.InformanteCuit;
    // The rules get the period as an int, while the store above takes it as a double.
    dep.periodo = ctx_.PeriodoActivo.toInt();
    // Today's date comes from shell::Seams::reloj(), not from the system clock directly.
    dep.hoy = shell::Seams::reloj().hoy();
    dep.verificoCodPost = [this](const QString& provincia, const QString& codPost) {
        return VerificoCodPost(provincias_, provincia, codPost);
    };
    // The duplicate check passes the rules' exception id through to the store unchanged.
    dep.existeDocumento = [this](int tipo, double numero, std::optional<qint64> excepto) {
        return representantes_.existeDocumento(tipo, numero, excepto);
    };
    ValoresRepresentante v = leoValores();
    const ResultadoValidacion rechazo = ReglasRepresentante(dep).acepto(v);
    // The rules wipe a document number of value 0; the field shows it.
    if (!documento_.numero->isHidden() && v.nroDoc.isEmpty()) documento_.numero->clear();
    if (rechazo) return rechazo;

    const FilaRepresentante fila = ArmoFilaRepresentante(v);
    if (modo() == ModoCarga::Alta) representantes_.agrego(fila);
    else if (!v.filaActual || !representantes_.modifico(*v.filaActual, fila))
        return RegistroNoEncontrado(QStringLiteral("txtApynom"));  // deleted meanwhile: not written again
    return std::nullopt;
}

void FrmRepresentante::eliminoFila(const FilaGrilla& fila) {
    representantes_.elimino(fila.rowid());
    // Only a delete that leaves the store empty emits the signal, so listeners learn that the last
    // representative is gone.
    if (representantes_.cuento() == 0) emit sinRepresentantes();
}
