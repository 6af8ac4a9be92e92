#include "import/ArchivoZip.h"

#include <QFile>
#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "import/Acotado.h"
#include "platform/NombreZip.h"

namespace {

constexpr qint64 kBloque = 64 * 1024;
// Workbook XML compresses well, but never a thousand to one: past that an entry is a bomb.
constexpr qint64 kProporcionMaxima = 1000;
constexpr qint64 kHolgura = 1 << 20;
// Longer names are no part a workbook names: not indexed, never found.
constexpr size_t kNombreMaximo = 512;
constexpr qint64 kSinTope = std::numeric_limits<qint64>::max();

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

QString ArchivoZip::mensajeDemasiadasPartes() {
    return QStringLiteral("La planilla seleccionada tiene demasiadas partes para leerla (más de %1).").arg(kEntradasMaximas);
}

std::optional<QString> ArchivoZip::abro(const QString& ruta) {
    if (!QFile::exists(ruta)) return QStringLiteral("No se pudo abrir el archivo seleccionado: no existe.");
    platform::ZipFileName abro = platform::ZipOpening(ruta);
    zip_ = unzOpen2_64(abro.name.constData(), &abro.functions);
    if (!zip_) return MensajeNoEsZip(ruta);
    return indexo();
}

// One pass over the central directory. Looking an entry up by walking it would cost a pass for
// each sheet a workbook names.
std::optional<QString> ArchivoZip::indexo() {
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip(zip_), &global) != UNZ_OK) return mensajeDaniado();
    if (global.number_entry > static_cast<quint64>(kEntradasMaximas)) return mensajeDemasiadasPartes();
    if (global.number_entry == 0) return std::nullopt;
    char nombre[kNombreMaximo];
    qint64 vistas = 0;
    int paso = unzGoToFirstFile(zip(zip_));
    for (; paso == UNZ_OK; paso = unzGoToNextFile(zip(zip_))) {
        if (++vistas > kEntradasMaximas) return mensajeDemasiadasPartes();
        unz_file_info64 info{};
        unz64_file_pos posicion{};
        if (unzGetCurrentFileInfo64(zip(zip_), &info, nombre, sizeof nombre, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(zip(zip_), &posicion) != UNZ_OK)
            return mensajeDaniado();
        if (info.size_filename > sizeof nombre) continue;
        const auto [_, nueva] = indice_.try_emplace(std::string(nombre, info.size_filename),
                                                    posicion.pos_in_zip_directory, posicion.num_of_file);
        if (!nueva) return mensajeDaniado();  // two entries of one name: which is the part?
    }
    if (paso != UNZ_END_OF_LIST_OF_FILE) return mensajeDaniado();
    return std::nullopt;
}

bool ArchivoZip::tiene(const QString& entrada) {
    if (!zip_) return false;
    const auto it = indice_.find(entrada.toStdString());
    if (it == indice_.end()) return false;
    const unz64_file_pos posicion{it->second.first, it->second.second};
    return unzGoToFilePos64(zip(zip_), &posicion) == UNZ_OK;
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
    unz_file_info64 info{};
    if (!tiene(entrada) || unzGetCurrentFileInfo64(zip(zip_), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip(zip_)) != UNZ_OK) {
        falla_ = mensajeDaniado();
        return false;
    }
    abierta_ = true;
    tamanio_ = static_cast<qint64>(info.uncompressed_size);
    comprimido_ = static_cast<qint64>(info.compressed_size);
    const qint64 porProporcion =
        SumaAcotada(ProductoAcotado(comprimido_, kProporcionMaxima, kSinTope).value_or(kSinTope), kHolgura, kSinTope)
            .value_or(kSinTope);
    tope_ = std::min(maximo, porProporcion);
    return true;
}

bool ArchivoZip::leo(QByteArray& bloque) {
    bloque.resize(kBloque);
    const int n = abierta_ ? unzReadCurrentFile(zip(zip_), bloque.data(), static_cast<unsigned>(kBloque)) : UNZ_PARAMERROR;
    if (n < 0) {
        // Compressed data that does not inflate: the archive is damaged.
        falla_ = mensajeDaniado();
        bloque.clear();
        return false;
    }
    bloque.resize(n);
    leidos_ += n;
    if (leidos_ > tope_) {
        falla_ = mensajeDemasiadoGrande(entrada_);
        bloque.clear();
        return false;
    }
    if (n > 0) return true;
    abierta_ = false;
    // The checksum is checked only when the declared size was read whole: an entry that ends
    // before its size (or says a size it has not) is as damaged as one whose checksum fails.
    const bool entera = unzCloseCurrentFile(zip(zip_)) == UNZ_OK && leidos_ == tamanio_;
    if (!entera) falla_ = mensajeDaniado();
    return entera;
}

bool ArchivoZip::leoHastaElFin() {
    QByteArray bloque;
    while (abierta_ && falla_.isEmpty()) leo(bloque);
    return falla_.isEmpty();
}
