/*
 * Copies the query's rows with PreparoConsulta under CorroConEstado, and only if that succeeds
 * opens the listing modally on the report code it answered.
 */
#include "reports/ui/Consultar.h"

#include <QApplication>

#include "reports/ui/FrmListado.h"
#include "shell/ui/Pantallas.h"

void Consultar(AppContext& ctx, reports::Consulta consulta, QWidget* parent) {
    QString codigo;
    if (!CorroConEstado([&] { codigo = reports::PreparoConsulta(ctx, consulta); })) return;
    FrmListado listado(ctx, parent);
    listado.cTpro = codigo;
    listado.Inicializo();
}
