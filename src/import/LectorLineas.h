#pragma once

#include <QFile>
#include <QString>
#include <optional>
#include <vector>

// Why a file could not be read, and the line it concerns (0: the whole file).
struct FallaLectura {
    qint64 linea = 0;
    QString mensaje;
};

// Streams the lines of an import file without holding it whole. Opening examines the file once:
// it must hold a record (not only blank lines, a byte-order mark or an end-of-file mark) and no
// NUL bytes (a binary file), and no line may be longer than the
// limit; a file that is valid UTF-8 and holds non-ASCII characters is then read as UTF-8 (a
// leading byte-order mark dropped), any other as Windows-1252. A line ends at CR LF, LF or a
// lone CR.
class LectorLineas {
public:
    enum class Codificacion { Utf8, Windows1252 };
    static constexpr qint64 kLargoMaximo = 65536;  // bytes of one line

    explicit LectorLineas(qint64 largoMaximo = kLargoMaximo);

    std::optional<FallaLectura> abro(const QString& ruta);
    // The next line; false at the end of the file or after a failure (see falla()).
    bool siguiente(QString& linea);
    const std::optional<FallaLectura>& falla() const { return falla_; }

    Codificacion codificacion() const { return codificacion_; }
    qint64 tamanio() const { return tamanio_; }
    qint64 leidos() const { return consumidos_; }  // bytes of the lines handed out

private:
    // The next line as bytes of the buffer, without its LF and CR; false at the end or on failure.
    bool siguienteBytes(const char*& inicio, qint64& largo);
    bool lleno();
    void fallo(qint64 linea, const QString& mensaje);
    std::optional<FallaLectura> examino();
    static FallaLectura vacio();
    void rebobino();
    void decodifico(const char* bytes, qint64 largo, QString& texto) const;

    qint64 largoMaximo_;
    QFile archivo_;
    std::vector<char> buffer_;
    qint64 inicio_ = 0;  // first unread byte of the buffer
    qint64 fin_ = 0;     // end of the valid bytes of the buffer
    bool finArchivo_ = false;
    qint64 linea_ = 0;
    qint64 consumidos_ = 0;
    qint64 tamanio_ = 0;
    bool primera_ = true;
    Codificacion codificacion_ = Codificacion::Windows1252;
    std::optional<FallaLectura> falla_;
};
