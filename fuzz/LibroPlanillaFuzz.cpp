// A whole workbook archive (.xlsx or .ods, by RG_FUZZ_EXTENSION) read as an import reads it:
// opened, then every sheet and every row, each cell made the text its field would get.
#include <QString>
#include <algorithm>

#include "InputFile.h"
#include "Touch.h"
#include "Verbose.h"
#include "import/CeldasPlanilla.h"
#include "import/LibroPlanilla.h"

namespace {

// An import keeps only the header's columns (a kind has at most a few dozen fields); a row's
// further cells only mark it. Making every one of 16384 cells of every row a text would time
// the harness, not the reader.
constexpr int kColumnasVistas = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile archivo(RG_FUZZ_EXTENSION);
    QString falla;
    const auto libro = LibroPlanilla::abro(archivo.write(data, size), falla);
    if (!libro) {
        touch(falla);
        say(falla);
        return 0;
    }
    FilaPlanilla fila;
    QString espacio;
    for (QString hoja; libro->siguienteHoja(hoja);) {
        touch(hoja);
        qint64 filas = 0;
        for (; libro->siguienteFila(fila); ++filas) {
            for (int c = 0; c < std::min(fila.columnas, kColumnasVistas); ++c)
                touch(TextoDeCelda(fila.celda(c), espacio));
        }
        if (verbose()) say(QStringLiteral("sheet \"%1\": %2 rows").arg(hoja).arg(filas));
    }
    touch(libro->falla());
    say(libro->falla());
    return 0;
}
