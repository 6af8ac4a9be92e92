// A file read back as "comparar" reads it: a presentation, a transfer file or its Base64, every
// record split by its layout and every field made the text a difference would show.
#include <QString>

#include "InputFile.h"
#include "Touch.h"
#include "Verbose.h"
#include "generation/LectorPresentacion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile archivo(".B64");
    const QString& ruta = archivo.write(data, size);
    int registros = 0;
    try {
        using generation::DisenioRegistro;
        const int tipo = generation::LeoPresentacion(ruta, [&](const DisenioRegistro& d, const QByteArray& registro) {
            ++registros;
            const auto campos = generation::PartoRegistro(d, registro);
            if (!campos) return;  // kept whole, as the comparison keeps it
            for (size_t i = 0; i < campos->size(); ++i) touch(generation::TextoCampo(d.campos.at(i), campos->at(i)));
        });
        if (verbose()) say(QStringLiteral("kind %1: %2 records").arg(tipo).arg(registros));
    } catch (const generation::PresentacionRechazada& r) {
        touch(r.mensaje);
        if (verbose()) say(QStringLiteral("%1 records, then: %2").arg(registros).arg(r.mensaje));
    }
    return 0;
}
