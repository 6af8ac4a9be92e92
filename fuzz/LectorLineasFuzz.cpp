// A fixed-position file read as the import reads it: lines decoded by the encoding the file
// shows, each cut into the kind's fields by the delivered layout.
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <memory>

#include "ConsumeRecords.h"
#include "DisenioEntregado.h"
#include "InputFile.h"
#include "Touch.h"
#include "Verbose.h"
#include "import/Disenio.h"
#include "import/FuenteCampos.h"
#include "import/LectorLineas.h"

namespace {

// The first line's characters, in the encoding its byte-order mark names (UTF-8 otherwise: a
// Windows-1252 byte that is no UTF-8 still counts one character).
qsizetype largoPrimeraLinea(const uint8_t* data, size_t size) {
    const QByteArrayView inicio(data, static_cast<qsizetype>(std::min<size_t>(size, 4096)));
    QStringDecoder decoder(QStringConverter::encodingForData(inicio).value_or(QStringConverter::Utf8));
    const QString texto = decoder(inicio);
    return std::find_if(texto.cbegin(), texto.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; }) - texto.cbegin();
}

// The kind whose record is as long as the first line (share holders when none is): opening a
// file costs the reader a 1 MB buffer, so each input is read once, as the kind it was made for.
std::unique_ptr<TipoImportacion> tipoDe(const uint8_t* data, size_t size) {
    const qsizetype largo = largoPrimeraLinea(data, size);
    for (const QString& tipo : {TiposImportacion::Cuotapartistas, TiposImportacion::Fundaciones}) {
        auto kind = TipoEntregado(tipo);
        if (kind->longitudRegistro() == largo) return kind;
    }
    return TipoEntregado(TiposImportacion::Titulares);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile archivo(".txt");
    LectorLineas lector;
    if (const auto falla = lector.abro(archivo.write(data, size))) {
        touch(falla->mensaje);
        say(falla->mensaje);
        return 0;
    }
    const auto kind = tipoDe(data, size);
    const QString tipo = kind->tipo();
    const CortePorPosiciones corte(PosicionesEntregadas(tipo), kind->longitudRegistro());
    const auto registros = corte.registros(lector, *kind);
    consumeRecords(*registros, tipo);
    if (lector.falla()) touch(lector.falla()->mensaje);
    return 0;
}
