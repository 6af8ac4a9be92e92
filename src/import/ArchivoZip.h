#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <unordered_map>

// The archive a workbook (.xlsx, .ods) is: read one entry at a time, each in small blocks, so
// that nothing of it is held whole. What an entry may inflate to is capped by the caller and
// by its ratio to the compressed size, so a crafted archive cannot make a run read for ever.
// Entries are found through an index made once, in the same time however many the archive has;
// an entry is whole only once read to its end, its size and checksum checked.
class ArchivoZip {
public:
    // What a zip holds without its 64-bit extension; a workbook has a few dozen parts, a few
    // more for each sheet.
    static constexpr qint64 kEntradasMaximas = 65535;

    ArchivoZip() = default;
    ~ArchivoZip();
    ArchivoZip(const ArchivoZip&) = delete;
    ArchivoZip& operator=(const ArchivoZip&) = delete;

    // Opens the archive; the message says why it cannot be read as a workbook (not a zip, a
    // damaged one, a protected workbook, an old binary workbook).
    std::optional<QString> abro(const QString& ruta);
    bool tiene(const QString& entrada);

    // Opens an entry for reading, closing the one open before; false when it is missing or damaged.
    bool abroEntrada(const QString& entrada, qint64 maximo);
    // The next block of the open entry: empty at its end, once its size and checksum proved
    // right; false on a failure (falla()).
    bool leo(QByteArray& bloque);
    // Reads the rest of the open entry, handing nothing out, so that it is checked whole; true
    // at once when no entry is open. False on a failure (falla()).
    bool leoHastaElFin();
    qint64 tamanioEntrada() const { return tamanio_; }  // declared, inflated
    qint64 leidosEntrada() const { return leidos_; }
    const QString& falla() const { return falla_; }

    static QString mensajeDaniado();
    static QString mensajeDemasiadoGrande(const QString& entrada);
    static QString mensajeDemasiadasPartes();

private:
    void cierroEntrada();
    std::optional<QString> indexo();

    void* zip_ = nullptr;
    // Where each entry is in the central directory, by its name.
    std::unordered_map<std::string, std::pair<quint64, quint64>> indice_;
    bool abierta_ = false;
    QString entrada_;
    qint64 tamanio_ = 0;
    qint64 comprimido_ = 0;
    qint64 leidos_ = 0;
    qint64 tope_ = 0;  // what the entry may inflate to
    QString falla_;
};

// What the first bytes of a file that is no zip tell: an OLE compound file is an encrypted
// workbook (it holds an "EncryptionInfo" stream) or an old binary one.
QString MensajeNoEsZip(const QString& ruta);
