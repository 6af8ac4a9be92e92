#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

class ArchivoZip;

// Streams the XML of one archive entry: blocks are inflated and fed to the reader as it needs
// them, so only a block and the token being read are in memory. A DTD is refused (a workbook
// has none, and entities could expand without end), as is a token that grows past a cap (a
// cell of hundreds of megabytes) or any XML error.
class XmlEntrada {
public:
    explicit XmlEntrada(ArchivoZip& zip) : zip_(zip) {}

    bool abro(const QString& entrada, qint64 maximo);
    // The next token; false at the end of the document or on a failure (falla() not empty).
    bool siguiente();
    QXmlStreamReader& xml() { return xml_; }
    const QString& falla() const { return falla_; }
    void fallo(const QString& mensaje);
    // Of the entry read so far.
    int porcentaje() const;
    // Whether the reader stands on a start or end element of this local name.
    bool empieza(QLatin1String nombre) const { return xml_.isStartElement() && xml_.name() == nombre; }
    bool termina(QLatin1String nombre) const { return xml_.isEndElement() && xml_.name() == nombre; }
    // Reads to the end of the element the reader stands on, appending to `texto` the characters
    // inside elements named `de` (all, when empty) and not inside one named `salvo`; false on a
    // failure or when `texto` would grow past `maximo` characters (falla() empty then).
    bool textoDe(QString& texto, qsizetype maximo, QLatin1String de = QLatin1String(), QLatin1String salvo = QLatin1String());
    // Reads to the end of the element the reader stands on.
    bool salto();

    static QString mensajeXml(const QString& entrada);

private:
    ArchivoZip& zip_;
    QXmlStreamReader xml_;
    QString entrada_;
    QByteArray bloque_;
    qint64 sinAvance_ = 0;  // bytes fed since the last token
    bool fin_ = false;
    QString falla_;
};

// The characters a cell may hold: a suite keeps at most 32767.
constexpr qsizetype kMaximoCelda = 32767;
// The columns and rows a sheet can have; a cell past them is a crafted file.
constexpr int kColumnasMaximas = 16384;
constexpr qint64 kFilasMaximas = 1048576;

QString MensajeCeldaGrande(const QString& hoja, qint64 fila);
QString MensajeFueraDeHoja(const QString& hoja, qint64 fila);
