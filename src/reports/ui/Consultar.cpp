#include "reports/ui/Consultar.h"

#include <QApplication>

#include "db/DbError.h"
#include "reports/ui/FrmListado.h"
#include "shell/Avance.h"
#include "shell/Mensajes.h"
#include "shell/ui/Pantallas.h"

void Consultar(AppContext& ctx, reports::Consulta consulta, QWidget* parent) {
    QString codigo;
    MuestroEstado(1);
    try {
        codigo = reports::PreparoConsulta(ctx, consulta);
    } catch (const db::DbError& e) {
        MuestroEstado(2);
        MensajeErrorBase(e.number(), e.description());
        return;
    } catch (const shell::Detenido& d) {
        MuestroEstado(2);
        MensajeInformacion(d.texto);
        return;
    }
    MuestroEstado(2);
    FrmListado listado(ctx, parent);
    listado.cTpro = codigo;
    listado.Inicializo();
}
