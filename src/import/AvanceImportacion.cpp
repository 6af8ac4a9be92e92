/*
 * Reports an import run to a shell::Progreso titled "Importar". avance passes the lines read and
 * the percentage and returns whether to go on, alGrabar switches to a saving step that cannot be
 * stopped, and reviso turns a cancelled result into shell::Detenido.
 */
#include "import/AvanceImportacion.h"

AvanceImportacion::AvanceImportacion() : progreso_(QStringLiteral("Importar"), TextoImportacionCancelada()) {}

bool AvanceImportacion::avance(qint64 linea, int porcentaje) {
    return shell::Progreso::sigue(shell::Informe{QStringLiteral("Líneas leídas"), linea, 0, porcentaje});
}

void AvanceImportacion::alGrabar() {
    grabando_.emplace();
    shell::Progreso::etapa(TextoGuardandoImportacion());
}

void AvanceImportacion::reviso(const ResultadoImportacion& resultado) {
    if (resultado.estado == ResultadoImportacion::Estado::Cancelado) throw shell::Detenido{TextoImportacionCancelada()};
}

QString TextoImportacionCancelada() {
    return QStringLiteral("Importación cancelada: no se importó ningún registro.");
}

QString TextoGuardandoImportacion() { return QStringLiteral("Guardando…"); }
