/*
 * Builds the kind-1 generation screen: a shareholding group and a funds group side by side. It
 * fills them from the data the command already read or, when there is none, from the declaration.
 * Fields are found by control name. The names in construyoTotales and muestroTotales must match,
 * so a total added to one must be added to the other.
 */
#include "generation/ui/FrmGeneracion.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "generation/Totales.h"

namespace {

// One row of a group: the field's object name, passed to crea, and its label, read as UTF-8.
struct Total {
    const char* control;
    const char* rotulo;
};

// The fields are made by crea, so the base screen decides what kind of field each row gets. The
// box is parented to marco and the layout to the box.
QGroupBox* grupo(const QString& titulo, std::initializer_list<Total> totales, QWidget* marco,
                 QLineEdit* (*crea)(const char*, QWidget*)) {
    auto* caja = new QGroupBox(titulo, marco);
    auto* form = new QFormLayout(caja);
    form->setLabelAlignment(Qt::AlignRight);
    for (const Total& t : totales) form->addRow(QString::fromUtf8(t.rotulo), crea(t.control, caja));
    return caja;
}

}  // namespace

FrmGeneracion::FrmGeneracion(AppContext& ctx, QWidget* parent, Verificador* verificador, PasoSalida salida,
                             const generation::DatosGeneracion* leidos)
    : PantallaGeneracion(ctx,
                         QStringLiteral("Generación del Soporte y la Declaración Jurada. - PARTICIPACIONES SOCIETARIAS"),
                         verificador, std::move(salida), parent) {
    setObjectName(QStringLiteral("FrmGeneracion"));
    // leidos_ is set before cargo runs, so anything cargo triggers already sees the data read by
    // the command.
    if (leidos) leidos_ = *leidos;
    cargo();
}

void FrmGeneracion::construyoTotales(QWidget* marco, QVBoxLayout* dentro) {
    auto* fila = new QHBoxLayout();
    fila->addWidget(grupo(QStringLiteral("Participaciones Societarias"),
                          {{"Text1", "Total de Titulares:"},
                           {"Text2", "Total de Representantes:"},
                           {"Text3", "Total de Datos globales:"},
                           {"TxtTotAcci", "Total Cant. de Acciones:"},
                           {"TxtTotValor", "Total Valor Nominal:"},
                           {"TxtTotSaldo", "Total Saldo Acreedores:"},
                           {"TxtTotValuacion", "Total Valuación:"}},
                          marco, &PantallaGeneracion::total),
                    1);
    // The funds box sits in a column with a stretch below it, so it keeps its own height beside
    // the taller shareholding box. Both take an equal share of the width.
    auto* fondos = grupo(QStringLiteral("Fondo Común de Inversión"),
                         {{"Text4", "Total de Fondos de Inversión:"},
                          {"Text5", "Total Titulares de Cuota Parte:"},
                          {"TxtTotCuota", "Total Cuotas Parte:"},
                          {"TxtTotValorNom", "Total Valuación"}},
                         marco, &PantallaGeneracion::total);
    auto* columna = new QVBoxLayout();
    columna->addWidget(fondos);
    columna->addStretch();
    fila->addLayout(columna, 1);
    dentro->addLayout(fila);
}

void FrmGeneracion::muestroTotales(bool) {
    // hayCabecera is not used here. The totals are the data read by the command when given, and
    // otherwise a fresh read of the active informant and period.
    totales_ = leidos_ ? *leidos_
                       : generation::TotalesPartSoc(ctx_.BaseDeclaraciones, ctx_.InformanteCuit,
                                                    ctx_.PeriodoActivo.toDouble());
    muestro({
        {"Text1", totales_.cantTitulares},         {"Text2", totales_.cantDirectores},
        {"Text3", totales_.cantDatosGlobales},     {"TxtTotAcci", totales_.totalAcciones},
        {"TxtTotValor", totales_.totalValorNominal}, {"TxtTotSaldo", totales_.totalSaldoAcreedores},
        {"TxtTotValuacion", totales_.totalValuacion}, {"Text4", totales_.cantFondos},
        {"Text5", totales_.cantCuotapartistas},    {"TxtTotCuota", totales_.totalCuotaParte},
        {"TxtTotValorNom", totales_.totalValorNominalFondos},
    });
}
