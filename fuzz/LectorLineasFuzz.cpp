// A fixed-position file read as the import reads it: lines decoded by the encoding the file
// shows, each cut into the kind's fields by the delivered layout.
#include <QString>
#include <algorithm>
#include <memory>

#include "DisenioEntregado.h"
#include "InputFile.h"
#include "Touch.h"
#include "import/FuenteCampos.h"
#include "import/LectorLineas.h"
#include "import/TiposImportacion.h"

namespace {

DeclaracionImportada declaracion() { return {30500010912, 2024}; }

// The kind whose record is as long as the first line (share holders when none is): opening a
// file costs the reader a 1 MB buffer, so each input is read once, as the kind it was made for.
std::unique_ptr<TipoImportacion> tipoDe(const uint8_t* data, size_t size) {
    const size_t largo = std::find(data, data + size, '\n') - data;
    const size_t sinCr = largo > 0 && data[largo - 1] == '\r' ? largo - 1 : largo;
    for (const QString& tipo : {TiposImportacion::Cuotapartistas, TiposImportacion::Fundaciones}) {
        auto kind = CreoTipoImportacion(tipo, declaracion());
        if (static_cast<size_t>(kind->longitudRegistro()) == sinCr) return kind;
    }
    return CreoTipoImportacion(TiposImportacion::Titulares, declaracion());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile archivo(".txt");
    LectorLineas lector;
    if (const auto falla = lector.abro(archivo.write(data, size))) {
        touch(falla->mensaje);
        return 0;
    }
    const auto kind = tipoDe(data, size);
    const CortePorPosiciones corte(PosicionesEntregadas(kind->tipo()), kind->longitudRegistro());
    const auto registros = corte.registros(lector, *kind);
    for (Registro r; registros->siguiente(r);) {
        // The run reads the fields of a complete record only.
        if (r.completo)
            for (const QStringView campo : r.campos) touch(campo);
        for (const QString& mensaje : r.mensajes) touch(mensaje);
    }
    if (lector.falla()) touch(lector.falla()->mensaje);
    return 0;
}
