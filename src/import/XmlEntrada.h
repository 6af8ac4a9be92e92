#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

#include "import/LectorXml.h"

class ArchivoZip;

// Streams the XML of one archive entry: blocks are inflated and taken apart as the reader needs
// them, so only a block and the token being read are in memory. Any fault of the XML, a DTD
// among them, is refused with one message naming the entry; a token that grows past a cap (a
// cell of hundreds of megabytes) with the archive's message for a part too big.
class XmlEntrada : public LectorXml {
public:
    explicit XmlEntrada(ArchivoZip& zip) : zip_(zip) {}

    bool abro(const QString& entrada, qint64 maximo);
    // Of the entry read so far.
    int porcentaje() const;
    // Reads to the end of the element the reader stands on, appending to `destino` the characters
    // inside elements named `de` (all, when empty) and not inside one named `salvo`; false on a
    // failure or when `destino` would grow past `maximo` characters (falla() empty then).
    bool textoDe(QString& destino, qsizetype maximo, std::string_view de = {}, std::string_view salvo = {});
    // The same, the characters kept as their UTF-8 bytes.
    bool textoDe(std::string& destino, size_t maximo, std::string_view de = {}, std::string_view salvo = {});
    // Reads to the end of the element the reader stands on.
    bool salto();
    // Reads the rest of the entry without taking it apart, so that it is known whole (its size
    // and checksum); a damaged entry's failure takes the place of whatever its XML was refused
    // for, since the bytes read were not the ones written. False on a failure.
    bool leoHastaElFin();

    static QString mensajeXml(const QString& entrada);

protected:
    bool leoBloque(QByteArray& bloque) override;

private:
    // Reads to the end of the element the reader stands on, handing `agrego` the texts that
    // count; false on a failure or when `agrego` says the text is too long.
    template <typename Agrego>
    bool recorroTexto(Agrego agrego, std::string_view de, std::string_view salvo);

    ArchivoZip& zip_;
};

// The characters a cell may hold: a suite keeps at most 32767.
constexpr qsizetype kMaximoCelda = 32767;
// The columns and rows a sheet can have; a cell past them is a crafted file.
constexpr int kColumnasMaximas = 16384;
constexpr qint64 kFilasMaximas = 1048576;

QString MensajeCeldaGrande(const QString& hoja, qint64 fila);
QString MensajeFueraDeHoja(const QString& hoja, qint64 fila);
