#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <optional>
#include <vector>

// Why a file could not be read, and the line it concerns (0: the whole file).
struct FallaLectura {
    qint64 linea = 0;
    QString mensaje;
};

// Streams the lines of an import file once, without holding it whole. A file must hold a record
// (not only blank lines, a byte-order mark or an end-of-file mark) and no NUL bytes (a binary
// file), and no line may be longer than the limit. Opening looks at the first block: a UTF-16
// byte-order mark makes the file UTF-16 (a spreadsheet's "Unicode text"); otherwise the block's
// lines holding non-ASCII bytes choose UTF-8 (a leading byte-order mark dropped) when most of
// them are valid UTF-8, else Windows-1252, and a file whose block is plain ASCII is decided at
// its first line that is not. The choice is the file's: a later line that does not fit it is
// that line's error (mensajeLinea()), never a reason to read the whole file another way. A line
// ends at CR LF, LF or a lone CR.
class LectorLineas {
public:
    enum class Codificacion { Utf8, Windows1252, Utf16 };
    static constexpr qint64 kLargoMaximo = 65536;  // bytes of one line

    explicit LectorLineas(qint64 largoMaximo = kLargoMaximo);

    std::optional<FallaLectura> abro(const QString& ruta);
    // The next line; false at the end of the file or after a failure (see falla()).
    bool siguiente(QString& linea);
    // Why the line just handed out is not text of the file's encoding; empty when it is.
    const QString& mensajeLinea() const { return mensajeLinea_; }
    const std::optional<FallaLectura>& falla() const { return falla_; }

    Codificacion codificacion() const { return codificacion_; }
    qint64 tamanio() const { return tamanio_; }
    qint64 leidos() const;  // bytes of the file behind the lines handed out

    static QString mensajeVacio();

private:
    // The next line as bytes of the buffer, without its LF and CR; false at the end or on failure.
    bool siguienteBytes(const char*& inicio, qint64& largo);
    bool lleno();
    qint64 leoBloque(char* destino, qint64 espacio);
    void fallo(qint64 linea, const QString& mensaje);
    std::optional<FallaLectura> examinoInicio();
    void decido(bool utf8Valido);
    void decodifico(const char* bytes, qint64 largo, QString& texto) const;

    qint64 largoMaximo_;
    QFile archivo_;
    std::vector<char> buffer_;
    qint64 inicio_ = 0;  // first unread byte of the buffer
    qint64 fin_ = 0;     // end of the valid bytes of the buffer
    bool finArchivo_ = false;
    qint64 linea_ = 0;
    qint64 consumidos_ = 0;  // bytes of the buffer's stream handed out
    qint64 crudos_ = 0;      // bytes read from the file
    qint64 tamanio_ = 0;
    bool primera_ = true;
    bool conRegistro_ = false;
    bool decidida_ = false;
    Codificacion codificacion_ = Codificacion::Windows1252;
    std::optional<QStringDecoder> utf16_;  // UTF-16 files reach the buffer as UTF-8
    QString mensajeLinea_;
    std::optional<FallaLectura> falla_;
};
