#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Share-holder import lines in the default layout (262 characters), for tests and benchmarks.

// A valid CUIT of this two-digit type whose eight-digit number is `numero` or the next one
// that admits a check digit.
QString CuitValido(int tipo, qint64 numero);

class LineaTitularPrueba {
public:
    // A valid natural person: type 96, the DNI given, an address in the Capital Federal.
    explicit LineaTitularPrueba(qint64 dni = 12345678);
    // A valid legal person: character 1, entity 019, type 80 with this CUIT.
    static LineaTitularPrueba juridica(const QString& cuit);

    // Field `numero` (1 to 22) as given, padded with blanks or cut to its width.
    LineaTitularPrueba& con(int numero, const QString& texto);
    QString texto() const;
    static int ancho(int numero);

private:
    QStringList campos_;
};

// Writes lines joined by CR LF (or `salto`) in UTF-8 or Windows-1252.
enum class Codigo { Utf8, Windows1252 };
QByteArray Codifico(const QStringList& lineas, Codigo codigo, const QByteArray& salto = "\r\n");
void EscriboArchivo(const QString& ruta, const QByteArray& contenido);
// The whole file, or empty when it cannot be read.
QByteArray LeoArchivo(const QString& ruta);
