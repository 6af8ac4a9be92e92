#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "import/LibroPlanilla.h"

// What a sheet holds that its user may not see on the screen, told once atop the error
// listing so that it can be checked: hidden rows (imported all the same: the user typed them)
// and merged areas among the records (their value is the top-left cell's; the others are empty).
class NotasHoja {
public:
    void filaOculta(qint64 fila);
    // The areas of the sheet that reach below its header row.
    void combinadas(const std::vector<AreaCombinada>& areas, qint64 filaEncabezado);
    QStringList textos() const;

private:
    static constexpr int kNombrados = 8;  // at most, before "Y n MAS"

    QStringList ocultas_;
    qint64 cantidadOcultas_ = 0;
    QStringList areas_;
    qint64 cantidadAreas_ = 0;
};
