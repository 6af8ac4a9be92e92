// A file read back as "comparar" reads it: a presentation, a transfer file or its Base64, every
// record split by its layout and every field made the text a difference would show.
#include <QString>

#include "InputFile.h"
#include "Touch.h"
#include "generation/LectorPresentacion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile archivo(".B64");
    const QString& ruta = archivo.write(data, size);
    try {
        generation::LeoPresentacion(ruta, [](const generation::DisenioRegistro& d, const QByteArray& registro) {
            const auto campos = generation::PartoRegistro(d, registro);
            if (!campos) return;  // kept whole, as the comparison keeps it
            for (size_t i = 0; i < campos->size(); ++i) touch(generation::TextoCampo(d.campos.at(i), campos->at(i)));
        });
    } catch (const generation::PresentacionRechazada& r) {
        touch(r.mensaje);
    }
    return 0;
}
