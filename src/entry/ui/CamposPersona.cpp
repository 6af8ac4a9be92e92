/*
 * Helpers and layouts for the document and address controls shared by the entry screens.
 * CodigoElegido and Posiciono translate between a list's current item and its numeric code, using
 * the leading code of the given width. CamposDocumento builds the type list, number field, CUIT
 * control and country, and aplicoTipo shows only the fields the chosen type uses and clears the
 * others. limpio returns them to the no-type state with the number field shown. CamposDomicilio
 * lays the address out over three grid rows.
 */
#include "entry/ui/CamposPersona.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "entry/CicloCarga.h"
#include "entry/ListasReferencia.h"
#include "entry/ui/CamposCarga.h"

namespace entry {

std::optional<int> CodigoElegido(const QComboBox* lista, int ancho) {
    // Index -1 means no choice, so it gives nullopt rather than a code.
    if (lista->currentIndex() < 0) return std::nullopt;
    return CodigoDeItem(lista->currentText(), ancho);
}

void Posiciono(QComboBox* lista, double codigo, int ancho) {
    QStringList items;
    // Collects every item's text so IndiceDeCodigo can match the code against the leading codes.
    for (int i = 0; i < lista->count(); ++i) items << lista->itemText(i);
    lista->setCurrentIndex(IndiceDeCodigo(items, codigo, ancho));
}

void CamposDocumento::construyo(QGridLayout* g, int fila, QWidget* parent, const DisenioDocumento& d) {
    tipo = Lista(d.tipo, parent);
    // At most 11 characters, the length of a CUIT.
    numero = CampoTexto(d.numero, 11, parent);
    filtros::AplicoFiltroImporte(numero, d.alSalirNumero);
    cuit = new Control_CUIT(parent);
    cuit->setObjectName(QLatin1String(d.cuit));
    if (!d.ayudaCuit.isEmpty()) cuit->setToolTip(d.ayudaCuit);
    cuit->setMensajeerr(d.mensajeCuit);
    cuit->setConseparador(false);
    lblPais = Etiqueta(d.rotuloPais, parent, "lblPais");
    pais = CampoTexto(d.pais, 35, parent);
    // The list spans d.columnasLista columns after its label. With 3, the list takes columns 1 to
    // 3, the number label column 4 and the number box column 5.
    const int columnaNumero = 1 + d.columnasLista;
    g->addWidget(Etiqueta(QStringLiteral("Tipo de Documento:"), parent), fila, 0);
    g->addWidget(tipo, fila, 1, 1, d.columnasLista);
    g->addWidget(Etiqueta(QStringLiteral("Nº Documento:"), parent), fila, columnaNumero);
    auto* documento = new QHBoxLayout();
    documento->addWidget(numero);
    // Number and CUIT share one cell, and aplicoTipo keeps only one of them visible.
    documento->addWidget(cuit);
    g->addLayout(documento, fila, columnaNumero + 1);
    g->addWidget(lblPais, fila + 1, 0);
    g->addWidget(pais, fila + 1, 1, 1, d.columnasLista);
}

void CamposDocumento::limpio() {
    // Index -1 leaves no choice, so CodigoElegido then returns nullopt.
    tipo->setCurrentIndex(-1);
    numero->clear();
    numero->show();
    cuit->setText(QString());
    cuit->hide();
    pais->clear();
    pais->hide();
    lblPais->hide();
}

void CamposDocumento::aplicoTipo() {
    const std::optional<int> codigo = CodigoElegido(tipo, 2);
    // With no type chosen, visibility stays as it is, for example as limpio left it.
    if (!codigo) return;
    const CampoDocumento campo = CampoParaTipo(*codigo);
    const bool esCuit = campo == CampoDocumento::Cuit;
    const bool conPais = campo == CampoDocumento::NumeroYPais;
    cuit->setVisible(esCuit);
    // Hidden fields are emptied, so a value typed under an earlier type is not kept.
    if (!esCuit) cuit->setText(QString());
    numero->setVisible(!esCuit);
    if (esCuit) numero->clear();
    pais->setVisible(conPais);
    lblPais->setVisible(conPais);
    if (!conPais) pais->clear();
}

void CamposDomicilio::construyo(QGridLayout* g, int fila, QWidget* parent, const DisenioDomicilio& d) {
    calle = CampoTexto(d.calle, 30, parent);
    numero = CampoTexto("TxtNumero", 6, parent);
    piso = CampoTexto("TxtPiso", 5, parent);
    depto = CampoTexto("TxtDepto", 5, parent);
    sector = CampoTexto("TxtSector", 5, parent);
    torre = CampoTexto("TxtTorre", 5, parent);
    manzana = CampoTexto("TxtManzana", 5, parent);
    codPost = CampoTexto("TxtCodPost", 8, parent);
    filtros::AplicoFiltroCodPost(codPost);
    provincia = Lista("CmbProv", parent);
    localidad = CampoTexto(d.localidad, 25, parent);

    g->addWidget(Etiqueta(QStringLiteral("Calle:"), parent), fila, 0);
    g->addWidget(calle, fila, 1, 1, 3);
    g->addWidget(Etiqueta(QStringLiteral("Número:"), parent), fila, 4);
    g->addWidget(numero, fila, 5);
    auto* partes = new QHBoxLayout();
    partes->setSpacing(6);
    // Lays the label and field pairs out in one row, with a gap of 10 before every pair but the
    // first.
    for (const auto& [rotulo, campo] : {std::pair{QStringLiteral("Piso:"), piso}, {d.rotuloDepto, depto},
                                        {QStringLiteral("Sector:"), sector}, {QStringLiteral("Torre:"), torre},
                                        {QStringLiteral("Manzana:"), manzana}}) {
        if (partes->count() > 0) partes->addSpacing(10);
        partes->addWidget(Etiqueta(rotulo, parent));
        partes->addWidget(campo);
    }
    // The parts row spans columns 0 to 3, and the postal code takes columns 4 and 5 of the same
    // row.
    g->addLayout(partes, fila + 1, 0, 1, 4);
    g->addWidget(Etiqueta(d.rotuloCodPost, parent), fila + 1, 4);
    g->addWidget(codPost, fila + 1, 5);
    g->addWidget(Etiqueta(d.rotuloProvincia, parent), fila + 2, 0);
    g->addWidget(provincia, fila + 2, 1, 1, 3);
    g->addWidget(Etiqueta(QStringLiteral("Localidad:"), parent), fila + 2, 4);
    g->addWidget(localidad, fila + 2, 5);
}

}  // namespace entry
