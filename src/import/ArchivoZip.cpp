#include "import/ArchivoZip.h"

#include <QFile>
#include <unzip.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kBloque = 64 * 1024;
// Workbook XML compresses well, but never a thousand to one: past that an entry is a bomb.
constexpr qint64 kProporcionMaxima = 1000;
constexpr qint64 kHolgura = 1 << 20;

unzFile zip(void* z) { return static_cast<unzFile>(z); }

// The stream name as an OLE directory writes it: UTF-16LE.
QByteArray utf16(const char* texto) {
    QByteArray b;
    for (const char* p = texto; *p; ++p) b.append(*p).append('\0');
    return b;
}

}  // namespace

QString MensajeNoEsZip(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return QStringLiteral("No se pudo abrir el archivo seleccionado: ") + archivo.errorString();
    const QByteArray inicio = archivo.read(8);
    if (inicio == QByteArray::fromHex("D0CF11E0A1B11AE1")) {
        // The directory sits anywhere in the file: looked for in blocks, keeping an overlap.
        const QByteArray nombre = utf16("EncryptionInfo");
        QByteArray previo;
        for (QByteArray bloque; !(bloque = archivo.read(1 << 20)).isEmpty();) {
            if ((previo.right(nombre.size()) + bloque).contains(nombre))
                return QStringLiteral("La planilla seleccionada está protegida con contraseña: guárdela sin "
                                      "contraseña e impórtela.");
            previo = bloque;
        }
        return QStringLiteral("La planilla es un libro de Excel antiguo (.xls): guárdela como .xlsx e impórtela.");
    }
    if (inicio.startsWith("PK")) return ArchivoZip::mensajeDaniado();
    return QStringLiteral("El archivo seleccionado no es una planilla .xlsx u .ods.");
}

ArchivoZip::~ArchivoZip() {
    cierroEntrada();
    if (zip_) unzClose(zip(zip_));
}

QString ArchivoZip::mensajeDaniado() {
    return QStringLiteral("La planilla seleccionada está dañada o incompleta.");
}

QString ArchivoZip::mensajeDemasiadoGrande(const QString& entrada) {
    return QStringLiteral("La planilla seleccionada tiene una parte demasiado grande para leerla (%1).").arg(entrada);
}

std::optional<QString> ArchivoZip::abro(const QString& ruta) {
    if (!QFile::exists(ruta)) return QStringLiteral("No se pudo abrir el archivo seleccionado: no existe.");
    zip_ = unzOpen64(QFile::encodeName(ruta).constData());
    if (!zip_) return MensajeNoEsZip(ruta);
    return std::nullopt;
}

bool ArchivoZip::tiene(const QString& entrada) {
    return zip_ && unzLocateFile(zip(zip_), entrada.toUtf8().constData(), 1) == UNZ_OK;
}

void ArchivoZip::cierroEntrada() {
    if (abierta_) unzCloseCurrentFile(zip(zip_));
    abierta_ = false;
}

bool ArchivoZip::abroEntrada(const QString& entrada, qint64 maximo) {
    cierroEntrada();
    falla_.clear();
    entrada_ = entrada;
    leidos_ = 0;
    maximo_ = maximo;
    unz_file_info64 info{};
    if (!tiene(entrada) || unzGetCurrentFileInfo64(zip(zip_), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip(zip_)) != UNZ_OK) {
        falla_ = mensajeDaniado();
        return false;
    }
    abierta_ = true;
    tamanio_ = static_cast<qint64>(info.uncompressed_size);
    comprimido_ = static_cast<qint64>(info.compressed_size);
    return true;
}

bool ArchivoZip::leo(QByteArray& bloque) {
    bloque.resize(kBloque);
    const int n = abierta_ ? unzReadCurrentFile(zip(zip_), bloque.data(), static_cast<unsigned>(kBloque)) : UNZ_PARAMERROR;
    if (n < 0) {
        // A wrong checksum is reported when the entry ends: the archive is damaged.
        falla_ = mensajeDaniado();
        bloque.clear();
        return false;
    }
    bloque.resize(n);
    leidos_ += n;
    if (leidos_ > maximo_ || leidos_ > comprimido_ * kProporcionMaxima + kHolgura) {
        falla_ = mensajeDemasiadoGrande(entrada_);
        bloque.clear();
        return false;
    }
    if (n == 0 && unzCloseCurrentFile(zip(zip_)) != UNZ_OK) {
        abierta_ = false;
        falla_ = mensajeDaniado();
        return false;
    }
    if (n == 0) abierta_ = false;
    return true;
}
