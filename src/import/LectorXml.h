#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "import/EspaciosXml.h"

// Takes XML apart straight from its UTF-8 bytes, read block by block: start tags, end tags and
// texts, each a view into the bytes read (valid until the next token), decoded only when it holds
// a reference or a carriage return. A general reader builds a string for every name, attribute
// and text; a sheet has tens of millions of them, and that was most of a workbook's import.
//
// What it refuses (falla() then holds the message given to empiezo()): bytes that are no UTF-8
// or a control character; tags that do not nest or match, a second root, text outside the root;
// an unquoted attribute value or one holding "<"; an unknown entity or a character reference to
// no character; a namespace prefix never declared; a DTD (a workbook has none, and its entities
// could expand without end); a document that stops early; an encoding other than UTF-8; and a
// token (a text, a tag) longer than a cap. Whatever a document could make it hold is capped too,
// and refused past the cap as a fault of the XML: elements nested deeper than
// kProfundidadMaxima, a tag with more than kAtributosMaximos attributes, an element's name
// longer than kNombreMaximo bytes, more namespace declarations in scope than EspaciosXml takes.
// Comments, processing instructions and the XML declaration are passed over; CDATA is text.
// Duplicate attributes are not looked for.
class LectorXml {
public:
    enum class Token { Ninguno, Inicio, Fin, Texto };

    // A sheet needs a handful of levels, a tag a few dozen attributes, a name a few dozen bytes.
    static constexpr size_t kProfundidadMaxima = 64;
    static constexpr size_t kAtributosMaximos = 256;
    static constexpr size_t kNombreMaximo = 1024;

    virtual ~LectorXml() = default;

    // The next token; false at the end of the document or on a failure (falla() not empty).
    bool siguiente();
    Token token() const { return token_; }
    bool esInicio() const { return token_ == Token::Inicio; }
    bool esFin() const { return token_ == Token::Fin; }
    bool esTexto() const { return token_ == Token::Texto; }
    // The local name of the element started or ended (no prefix).
    std::string_view nombre() const { return local_; }
    bool empieza(std::string_view local) const { return token_ == Token::Inicio && local_ == local; }
    bool termina(std::string_view local) const { return token_ == Token::Fin && local_ == local; }
    // Whether the element started or ended is in the namespace `uri`.
    bool enEspacio(std::string_view uri) const;
    // An attribute of the element started, by local name in any namespace or by namespace and
    // local name, with its references replaced; empty when it is missing.
    std::string_view atributo(std::string_view local) const;
    std::string_view atributo(std::string_view uri, std::string_view local) const;
    // The text read, its references replaced.
    std::string_view texto() const { return texto_; }
    // The depth of the element started (the root is 1) or of the one a text is in.
    int profundidad() const { return static_cast<int>(abiertos_.size()); }

    const QString& falla() const { return falla_; }
    void fallo(const QString& mensaje);

protected:
    // A failure that explains any other found before it (the bytes read were damaged).
    void cambioFalla(const QString& mensaje) { falla_ = mensaje; }
    // The document is left where it is: siguiente() reads nothing more, and fails on nothing.
    void dejo() { dejado_ = true; }
    // Starts a new document; `malFormado` is the message for any fault of the XML, `grande` for
    // a token past the cap.
    void empiezo(const QString& malFormado, const QString& grande);
    // The next block of the document: empty at its end; false on a failure (set through fallo()).
    virtual bool leoBloque(QByteArray& bloque) = 0;

private:
    struct Atributo {
        std::string_view prefijo, local, valor;
    };
    struct Crudo {  // an attribute while the tag is read: offsets from the tag's start
        size_t nombre, largoNombre, valor, largoValor;
        bool decodificar;
    };
    // A tag read from the bytes at hand: whole, cut by their end, or faulty.
    enum class Paso { Listo, Falta, Mal };

    bool malFormado();
    bool cargo(size_t cuantos);
    bool masDatos();
    size_t busco(size_t desde, char c);
    int caracter(size_t i);
    bool leoTexto();
    bool leoInicio();
    Paso etiquetaInicio(size_t& largo, size_t& largoNombre, bool& vacio);
    bool leoFin();
    Paso etiquetaFin(size_t& largo, size_t& largoNombre);
    bool leoDeclaracion();
    bool leoExclamacion();
    bool fijoTexto(size_t inicio, size_t largo, size_t consumo);
    bool armoAtributos(size_t inicio);
    bool decodificoValores();
    void parto(std::string_view calificado, std::string_view& prefijo, std::string_view& local) const;
    bool terminoDocumento();
    bool validoUtf8();

    std::string buf_;       // the bytes read and not yet taken, from pos_
    size_t pos_ = 0;
    size_t validado_ = 0;   // where the bytes not yet checked as UTF-8 start
    std::string cortado_;   // the start of a character cut by the last block's end
    bool finDatos_ = false;
    QByteArray bloque_;
    QString malFormado_, grande_;
    QString falla_;

    Token token_ = Token::Ninguno;
    std::string_view local_, prefijo_, texto_;
    std::vector<Atributo> atributos_;
    std::vector<Crudo> crudos_;
    std::string decodificados_;         // the tag's attribute values that needed decoding, one after another
    std::vector<size_t> desdes_;        // where each of them starts
    std::string textoDecodificado_;
    std::string nombres_;               // the open elements' qualified names, one after another
    std::vector<size_t> abiertos_;      // where each starts in nombres_
    EspaciosXml espacios_;
    bool cierrePendiente_ = false;      // an empty-element tag: its end comes next
    bool raiz_ = false;                 // the root element was started
    bool inicio_ = true;                // nothing read yet
    bool dejado_ = false;
};

// Appends UTF-8 bytes (already checked) to a string, reusing its memory.
void AgregoUtf8(QString& destino, std::string_view utf8);
QString DeUtf8(std::string_view utf8);
// A whole number written in decimal digits (a sign allowed); `ok` false when it is not one.
qint64 EnteroDe(std::string_view texto, bool* ok = nullptr);
