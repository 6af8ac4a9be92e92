#pragma once

#include <optional>

#include "import/Importacion.h"
#include "shell/Avance.h"

// An import run as a long command of its own ("Importar"): its box tells the lines read and how
// far the file is, a stop asked there ends the reading before the commit (the run's transaction
// rolls back), and once the commit starts it says so and cannot be stopped.
class AvanceImportacion : public ObservadorImportacion {
public:
    AvanceImportacion();

    bool avance(qint64 linea, int porcentaje) override;
    void alGrabar() override;

    // Throws shell::Detenido when `resultado` is that of a stopped run.
    static void reviso(const ResultadoImportacion& resultado);

private:
    shell::Progreso progreso_;
    std::optional<shell::Progreso::SinDetener> grabando_;
};

// What the person is told when an import is stopped.
QString TextoImportacionCancelada();
// The step the box shows while the run is committed.
QString TextoGuardandoImportacion();
