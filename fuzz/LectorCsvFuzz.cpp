// A CSV file read as the import's source: lines decoded, rows split, the header matched to the
// kind's columns, numbers and dates read by the conventions the file proves.
#include <QByteArrayView>
#include <QString>
#include <algorithm>

#include "ConsumeRecords.h"
#include "DisenioEntregado.h"
#include "InputFile.h"
#include "Touch.h"
#include "Verbose.h"
#include "import/Disenio.h"
#include "import/FuenteCsv.h"
#include "import/LectorLineas.h"

namespace {

// The kind whose header the first line seems to hold, by a column only that kind has ("Número
// de fondo", "... del cargo"), UTF-16 included: opening a file costs the reader a 1 MB buffer,
// so each input is read once, as the kind it was made for.
QString tipoDe(const uint8_t* data, size_t size) {
    QByteArray primera;
    for (size_t i = 0; i < std::min<size_t>(size, 4096) && data[i] != '\n'; ++i)
        if (data[i] != 0) primera += static_cast<char>(data[i] | 0x20);
    if (primera.contains("fondo")) return TiposImportacion::Cuotapartistas;
    if (primera.contains("cargo")) return TiposImportacion::Fundaciones;
    return TiposImportacion::Titulares;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile archivo(".csv");
    LectorLineas lector;
    if (const auto falla = lector.abro(archivo.write(data, size))) {
        touch(falla->mensaje);
        say(falla->mensaje);
        return 0;
    }
    const QString tipo = tipoDe(data, size);
    const auto kind = TipoEntregado(tipo);
    const FuenteCsv fuente(FormatosEntregados(tipo));
    const auto registros = fuente.registros(lector, *kind);
    consumeRecords(*registros, tipo);
    return 0;
}
