/*
 * Fills the shared generation dialog with the totals for foundations. `construyoTotales` lays out
 * five read-only fields by object name. `muestroTotales` later fills those same names, either from
 * the counts the caller handed in or from a fresh read of the declarations database. The
 * constructor copies the handed-in counts before calling `cargo`, because `cargo` reaches
 * `muestroTotales`, which picks its source by whether `leidos_` is set.
 */
#include "generation/ui/FrmGeneracionFundacion.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "generation/Totales.h"

FrmGeneracionFundacion::FrmGeneracionFundacion(AppContext& ctx, QWidget* parent, Verificador* verificador,
                                               PasoSalida salida, const generation::DatosGeneracion* leidos)
    : PantallaGeneracion(ctx, QStringLiteral("Generación del soporte y la Declaración Jurada. - FUNDACIONES"),
                         verificador, std::move(salida), parent) {
    setObjectName(QStringLiteral("FrmGeneracionFundacion"));
    // This must happen before `cargo()`, since `cargo` ends in `muestroTotales`, which tests
    // `leidos_`; a null `leidos` leaves it empty, so the totals are read from the database
    // instead.
    if (leidos) leidos_ = *leidos;
    cargo();
}

void FrmGeneracionFundacion::construyoTotales(QWidget* marco, QVBoxLayout* dentro) {
    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignRight);
    const std::pair<const char*, const char*> totales[] = {
        {"Text1", "Total de Autoridades:"},
        {"TxtPN", "Patrimonio Neto:"},
        {"TxtPNactividadexenta", "PN  Actividad Exenta:"},
        {"TxtTotAnual", "Ingresos Totales Anuales:"},
        {"TxtTAactividadexenta", "Ingresos Tot. Anuales Act. Exenta:"},
    };
    // Each object name here must match a name `muestroTotales` passes to `muestro`, which finds
    // the field by that name and writes into it.
    for (const auto& [control, rotulo] : totales) form->addRow(QString::fromUtf8(rotulo), total(control, marco));
    dentro->addLayout(form);
}

// Without the declaration's header no totals are shown.
void FrmGeneracionFundacion::muestroTotales(bool hayCabecera) {
    if (!hayCabecera) return;
    totales_ = leidos_ ? *leidos_
                       : generation::TotalesFundaciones(ctx_.BaseDeclaraciones, ctx_.InformanteCuit,
                                                        ctx_.PeriodoActivo.toDouble());
    muestro({
        {"Text1", totales_.cantFundaciones},
        {"TxtPN", totales_.totalPatrimonioNeto},
        {"TxtPNactividadexenta", totales_.totalPNActividadExenta},
        {"TxtTotAnual", totales_.totalesAnuales},
        {"TxtTAactividadexenta", totales_.totalTAActividadExenta},
    });
}
