#include "import/AvanceImportacion.h"

AvanceImportacion::AvanceImportacion() : progreso_(QStringLiteral("Importar"), TextoImportacionCancelada()) {}

bool AvanceImportacion::avance(qint64 linea, int porcentaje) {
    return shell::Progreso::sigue(QStringLiteral("Líneas leídas (%1 %)").arg(porcentaje), linea);
}

void AvanceImportacion::alGrabar() { grabando_.emplace(); }

void AvanceImportacion::reviso(const ResultadoImportacion& resultado) {
    if (resultado.estado == ResultadoImportacion::Estado::Cancelado) throw shell::Detenido{TextoImportacionCancelada()};
}

QString TextoImportacionCancelada() {
    return QStringLiteral("Importación cancelada: no se importó ningún registro.");
}
