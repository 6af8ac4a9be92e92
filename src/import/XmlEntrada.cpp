/*
 * Streams the XML of one zip entry on top of LectorXml, pulling inflated blocks from ArchivoZip
 * through leoBloque. abro must come first: it calls empiezo with the entry's XML-fault message and
 * the archive's too-big message, then opens the entry under a byte cap. Archive failures from
 * opening or reading are handed to the reader through fallo. textoDe and salto walk to the end of
 * the current element by counting depth. leoHastaElFin drains the rest of the entry so the archive
 * sees it whole.
 */
#include "import/XmlEntrada.h"

#include <cmath>

#include "import/ArchivoZip.h"

QString XmlEntrada::mensajeXml(const QString& entrada) {
    return QStringLiteral("La planilla seleccionada tiene un error de formato en %1.").arg(entrada);
}

QString MensajeCeldaGrande(const QString& hoja, qint64 fila) {
    return QStringLiteral("La hoja \"%1\" tiene una celda demasiado grande en la fila %2.").arg(hoja).arg(fila);
}

QString MensajeFueraDeHoja(const QString& hoja, qint64 fila) {
    return QStringLiteral("La hoja \"%1\" tiene celdas fuera del tamaño de una planilla (fila %2).").arg(hoja).arg(fila);
}

bool XmlEntrada::abro(const QString& entrada, qint64 maximo) {
    empiezo(mensajeXml(entrada), ArchivoZip::mensajeDemasiadoGrande(entrada));
    if (zip_.abroEntrada(entrada, maximo)) return true;
    fallo(zip_.falla());
    return false;
}

bool XmlEntrada::leoBloque(QByteArray& bloque) {
    if (zip_.leo(bloque)) return true;
    fallo(zip_.falla());
    return false;
}

int XmlEntrada::porcentaje() const {
    // An entry of size 0 or of unknown size reports 100, which also avoids dividing by zero.
    if (zip_.tamanioEntrada() <= 0) return 100;
    // Example: 300 bytes read of 1200 gives 25. min keeps the result at or below 100.
    return static_cast<int>(std::min<qint64>(100, std::llround(100.0 * zip_.leidosEntrada() / zip_.tamanioEntrada())));
}

template <typename Agrego>
bool XmlEntrada::recorroTexto(Agrego agrego, std::string_view de, std::string_view salvo) {
    // The reader stands on an element's start, so the walk begins at depth 1 and ends at its
    // matching end. A stream that stops early leaves the depth above 0 and returns false.
    int profundidad = 1;
    int dentro = de.empty() ? 1 : 0;  // depth inside an element whose text counts
    int excluido = 0;                 // depth inside one whose text does not
    while (profundidad > 0 && siguiente()) {
        if (esInicio()) {
            ++profundidad;
            // Once inside a `de` element, every nested start also raises `dentro`, so closing a
            // child does not stop the counting. Example with de = "t": in <si><t>a</t></si> the
            // "a" is passed on, and the text of <si> is not.
            if (dentro || nombre() == de) ++dentro;
            if (excluido || (!salvo.empty() && nombre() == salvo)) ++excluido;
        } else if (esFin()) {
            --profundidad;
            // With an empty `de`, `dentro` stays 1 for the whole walk.
            if (dentro && !de.empty()) --dentro;
            if (excluido) --excluido;
        } else if (dentro && !excluido && !agrego(texto())) {
            return false;
        }
    }
    return profundidad == 0;
}

// A token is capped: checking the length after appending costs no memory.
bool XmlEntrada::textoDe(QString& destino, qsizetype maximo, std::string_view de, std::string_view salvo) {
    return recorroTexto(
        [&](std::string_view t) {
            // The length is checked in QString units, which are UTF-16 code units, after the whole
            // token is appended.
            AgregoUtf8(destino, t);
            return destino.size() <= maximo;
        },
        de, salvo);
}

bool XmlEntrada::textoDe(std::string& destino, size_t maximo, std::string_view de, std::string_view salvo) {
    return recorroTexto(
        [&](std::string_view t) {
            destino.append(t);
            return destino.size() <= maximo;
        },
        de, salvo);
}

bool XmlEntrada::salto() {
    int profundidad = 1;
    // Nested elements are counted but never taken apart, which lets a caller skip content it does
    // not read.
    while (profundidad > 0 && siguiente()) {
        if (esInicio()) ++profundidad;
        else if (esFin()) --profundidad;
    }
    return profundidad == 0;
}

bool XmlEntrada::leoHastaElFin() {
    dejo();
    // If the archive had already failed, that failure already stands as the reader's, so it is not
    // set again.
    if (!zip_.falla().isEmpty()) return false;  // the archive's own failure, already the reader's
    if (!zip_.leoHastaElFin()) {
        // A damaged entry's failure replaces the XML one, since the parsed bytes may not have been
        // the stored ones.
        cambioFalla(zip_.falla());
        return false;
    }
    // A full drain can still end in false when an XML fault was recorded earlier.
    return falla().isEmpty();
}
