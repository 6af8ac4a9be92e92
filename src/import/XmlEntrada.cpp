#include "import/XmlEntrada.h"

#include <cmath>

#include "import/ArchivoZip.h"

namespace {

// More than this fed without a token: one token (a text, a tag) is that big.
constexpr qint64 kMaximoToken = 8 << 20;

}  // namespace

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
    xml_.clear();
    entrada_ = entrada;
    sinAvance_ = 0;
    fin_ = false;
    falla_.clear();
    if (zip_.abroEntrada(entrada, maximo)) return true;
    falla_ = zip_.falla();
    return false;
}

void XmlEntrada::fallo(const QString& mensaje) {
    if (falla_.isEmpty()) falla_ = mensaje;
}

int XmlEntrada::porcentaje() const {
    if (zip_.tamanioEntrada() <= 0) return 100;
    return static_cast<int>(std::min<qint64>(100, std::llround(100.0 * zip_.leidosEntrada() / zip_.tamanioEntrada())));
}

bool XmlEntrada::siguiente() {
    if (!falla_.isEmpty()) return false;
    for (;;) {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (token == QXmlStreamReader::EndDocument) return false;
        if (token == QXmlStreamReader::DTD) {
            fallo(mensajeXml(entrada_));
            return false;
        }
        if (token != QXmlStreamReader::Invalid) {
            sinAvance_ = 0;
            return true;
        }
        if (xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError || fin_) {
            fallo(mensajeXml(entrada_));
            return false;
        }
        if (!zip_.leo(bloque_)) {
            fallo(zip_.falla());
            return false;
        }
        if (bloque_.isEmpty()) {
            fin_ = true;
            continue;  // the reader now tells whether the document was complete
        }
        sinAvance_ += bloque_.size();
        if (sinAvance_ > kMaximoToken) {
            fallo(ArchivoZip::mensajeDemasiadoGrande(entrada_));
            return false;
        }
        xml_.addData(bloque_);
    }
}

bool XmlEntrada::textoDe(QString& texto, qsizetype maximo, QLatin1String de, QLatin1String salvo) {
    int profundidad = 1;
    int dentro = de.size() ? 0 : 1;  // depth inside an element whose text counts
    int excluido = 0;                // depth inside one whose text does not
    while (profundidad > 0 && siguiente()) {
        if (xml_.isStartElement()) {
            ++profundidad;
            if (dentro || xml_.name() == de) ++dentro;
            if (excluido || (salvo.size() && xml_.name() == salvo)) ++excluido;
        } else if (xml_.isEndElement()) {
            --profundidad;
            if (dentro && de.size()) --dentro;
            if (excluido) --excluido;
        } else if (xml_.isCharacters() && dentro && !excluido) {
            if (texto.size() + xml_.text().size() > maximo) return false;
            texto += xml_.text();
        }
    }
    return profundidad == 0;
}

bool XmlEntrada::salto() {
    int profundidad = 1;
    while (profundidad > 0 && siguiente()) {
        if (xml_.isStartElement()) ++profundidad;
        else if (xml_.isEndElement()) --profundidad;
    }
    return profundidad == 0;
}
