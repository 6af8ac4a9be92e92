#include "import/LibroPlanilla.h"

#include <algorithm>
#include <limits>

#include "import/Acotado.h"

namespace {

const QString kContenido = QStringLiteral("content.xml");
constexpr qint64 kContenidoMaximo = 1LL << 40;  // streamed: only its ratio to the compressed size limits it

constexpr std::string_view kTabla = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTexto = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kCalcExt = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

// A count the document writes (a repetition, a number of blanks): 1 when it is missing; digits
// past qint64 are as far past any cap as its greatest value; nothing when it is no count.
std::optional<qint64> cuenta(std::string_view valor) {
    if (valor.empty()) return 1;
    bool ok = false;
    const qint64 n = EnteroDe(valor, &ok);
    if (ok) return n > 0 ? std::optional<qint64>(n) : std::nullopt;
    const bool cifras = std::all_of(valor.begin(), valor.end(), [](char c) { return c >= '0' && c <= '9'; });
    return cifras ? std::optional<qint64>(std::numeric_limits<qint64>::max()) : std::nullopt;
}

bool esNumero(std::string_view tipo) { return tipo == "float" || tipo == "currency" || tipo == "percentage"; }

// The attribute that holds the value of a cell of this type.
std::string_view atributoDeValor(std::string_view tipo) {
    if (esNumero(tipo)) return "value";
    if (tipo == "boolean") return "boolean-value";
    if (tipo == "date") return "date-value";
    return "string-value";
}

// An OpenDocument spreadsheet: content.xml holds every sheet one after another, read in one
// pass. Repeated rows and cells (table:number-rows-repeated, -columns-repeated) are expanded
// only where they hold something: a suite writes thousands of repeated empty cells and rows
// after the data, which cost nothing; a repetition that holds something past the size of a
// sheet is refused.
class LibroOds : public LibroPlanilla {
    std::optional<QString> preparo() override;
    bool leoFila(FilaPlanilla& fila);
    bool leoCelda(FilaPlanilla& fila, int& columna);
    bool leoTexto(QString& texto);

    // Refuses the document as malformed (a count that is no count, a crafted name).
    bool malFormado();

    bool enHoja_ = false;
    int hojas_ = 0;
    qint64 fila_ = 0;          // the last row read, never past the sheet's last
    FilaPlanilla repetida_;    // a row that holds something and is repeated
    qint64 pendientes_ = 0;    // times it is still to be handed out
    CeldaPlanilla celda_;
    std::string tipo_;  // the cell's office:value-type
    QString valor_;     // and its value's attribute

public:
    bool siguienteHoja(QString& nombre) override;
    bool siguienteFila(FilaPlanilla& fila) override;
};

}  // namespace

std::optional<QString> LibroOds::preparo() {
    if (!zip_.tiene(kContenido))
        return QStringLiteral("La planilla seleccionada no es un libro .ods (le falta content.xml).");
    if (!xml_.abro(kContenido, kContenidoMaximo)) return xml_.falla();
    return std::nullopt;
}

bool LibroOds::malFormado() {
    xml_.fallo(XmlEntrada::mensajeXml(kContenido));
    return false;
}

bool LibroOds::siguienteHoja(QString& nombre) {
    pendientes_ = 0;
    // The rest of the sheet being read is passed over.
    while (xml_.siguiente()) {
        if (!xml_.empieza("table") || !xml_.enEspacio(kTabla)) continue;
        if (++hojas_ > kHojasMaximas) {
            xml_.fallo(MensajeDemasiadasHojas());
            break;
        }
        if (xml_.atributo(kTabla, "name").size() > kNombreHojaMaximo) {
            malFormado();
            break;
        }
        nombre = hoja_ = DeUtf8(xml_.atributo(kTabla, "name"));
        fila_ = 0;
        combinadas_.clear();
        enHoja_ = true;
        return true;
    }
    enHoja_ = false;
    return false;
}

bool LibroOds::siguienteFila(FilaPlanilla& fila) {
    if (pendientes_ > 0) {
        --pendientes_;
        fila = repetida_;
        fila.numero = ++fila_;
        return true;
    }
    while (enHoja_ && xml_.siguiente()) {
        if (xml_.termina("table") && xml_.enEspacio(kTabla)) break;
        if (!xml_.empieza("table-row")) continue;
        const std::optional<qint64> veces = cuenta(xml_.atributo(kTabla, "number-rows-repeated"));
        if (!veces) return malFormado();
        empiezo(fila, fila_ + 1);
        // Collapsed by hand or filtered out.
        const std::string_view visibilidad = xml_.atributo(kTabla, "visibility");
        fila.oculta = visibilidad == "collapse" || visibilidad == "filter";
        if (!leoFila(fila)) return false;
        if (!conDatos(fila)) {
            // Empty rows, however many, cost nothing; past the last row any row holding
            // something is refused.
            fila_ = SumaAcotada(fila_, *veces, kFilasMaximas).value_or(kFilasMaximas);
            continue;
        }
        if (!SumaAcotada(fila_, *veces, kFilasMaximas)) {
            xml_.fallo(MensajeFueraDeHoja(hoja_, fila_ + 1));
            return false;
        }
        fila_ += 1;
        pendientes_ = *veces - 1;
        if (pendientes_ > 0) repetida_ = fila;
        return true;
    }
    enHoja_ = false;
    return false;
}

bool LibroOds::leoFila(FilaPlanilla& fila) {
    int columna = 0;  // of the next cell
    while (xml_.siguiente() && !xml_.termina("table-row"))
        if ((xml_.empieza("table-cell") || xml_.empieza("covered-table-cell")) &&
            !leoCelda(fila, columna))
            return false;
    return falla().isEmpty();
}

bool LibroOds::leoCelda(FilaPlanilla& fila, int& columna) {
    using T = CeldaPlanilla::Tipo;
    // Taken before the reader moves on: the tag's bytes go with it.
    const std::optional<qint64> veces = cuenta(xml_.atributo(kTabla, "number-columns-repeated"));
    if (!veces) return malFormado();
    const bool error = xml_.atributo(kCalcExt, "value-type") == "error";
    const bool formula = !xml_.atributo(kTabla, "formula").empty();
    const std::optional<qint64> filas = cuenta(xml_.atributo(kTabla, "number-rows-spanned"));
    const std::optional<qint64> columnas = cuenta(xml_.atributo(kTabla, "number-columns-spanned"));
    if (!filas || !columnas) return malFormado();
    tipo_.assign(xml_.atributo(kOffice, "value-type"));
    valor_.resize(0);
    AgregoUtf8(valor_, xml_.atributo(kOffice, atributoDeValor(tipo_)));
    celda_.tipo = T::Vacia;
    celda_.texto.resize(0);
    if (!leoTexto(celda_.texto)) {
        xml_.fallo(MensajeCeldaGrande(hoja_, fila_ + 1));
        return false;
    }
    if (error) {
        celda_.tipo = T::Error;
    } else if (esNumero(tipo_)) {
        celda_.tipo = tipo_ == "percentage" ? T::Porcentaje : T::Numero;
        LeoNumero(valor_, celda_);
    } else if (tipo_ == "boolean") {
        celda_.tipo = T::Numero;
        LeoNumero(valor_ == QLatin1String("true") ? u"1" : u"0", celda_);
    } else if (tipo_ == "date") {
        celda_.tipo = T::Fecha;
        celda_.texto = valor_.left(10);
    } else if (!celda_.texto.isEmpty()) {
        if (!valor_.isEmpty()) celda_.texto = valor_;
        celda_.tipo = T::Texto;
    }
    // A formula giving a text may compute an empty one; any other computes its value attribute.
    const bool calculada = tipo_ == "string" || (!tipo_.empty() && !valor_.isEmpty());
    if (formula && !error && !calculada) celda_.tipo = T::FormulaSinValor;
    if (*filas > 1 || *columnas > 1)
        agregoCombinada({fila_ + 1, SumaAcotada(fila_, *filas, kFilasMaximas).value_or(kFilasMaximas), columna,
                         static_cast<int>(SumaAcotada(columna, *columnas, kColumnasMaximas).value_or(kColumnasMaximas)) - 1});
    const bool vacia = celda_.tipo == T::Vacia || (celda_.tipo == T::Texto && QStringView(celda_.texto).trimmed().isEmpty());
    if (vacia) {
        columna = static_cast<int>(SumaAcotada(columna, *veces, kColumnasMaximas).value_or(kColumnasMaximas));
        return true;
    }
    const std::optional<qint64> hasta = SumaAcotada(columna, *veces, kColumnasMaximas);
    if (!hasta) {
        xml_.fallo(MensajeFueraDeHoja(hoja_, fila_ + 1));
        return false;
    }
    while (columna < *hasta) guardo(fila, columna++, celda_);
    return true;
}

// The text of the cell the reader stands on: its paragraphs one per line, with the blanks,
// tabs and line breaks they mark; the notes attached to the cell are not its text.
bool LibroOds::leoTexto(QString& texto) {
    int profundidad = 1;
    int parrafos = 0;
    int enParrafo = 0;
    int nota = 0;
    while (profundidad > 0 && xml_.siguiente()) {
        if (xml_.esInicio()) {
            ++profundidad;
            if (enParrafo) ++enParrafo;
            if (nota || xml_.nombre() == "annotation") ++nota;
            if (nota || !xml_.enEspacio(kTexto)) continue;
            if (xml_.nombre() == "p" && !enParrafo) {
                if (parrafos++ > 0) texto += QLatin1Char('\n');
                enParrafo = 1;
            } else if (xml_.nombre() == "s") {
                const std::optional<qint64> blancos = cuenta(xml_.atributo(kTexto, "c"));
                if (!blancos) return malFormado();
                if (!SumaAcotada(texto.size(), *blancos, kMaximoCelda)) return false;
                texto.resize(texto.size() + *blancos, QLatin1Char(' '));
            } else if (xml_.nombre() == "tab") {
                texto += QLatin1Char('\t');
            } else if (xml_.nombre() == "line-break") {
                texto += QLatin1Char('\n');
            }
        } else if (xml_.esFin()) {
            --profundidad;
            if (enParrafo) --enParrafo;
            if (nota) --nota;
        } else if (enParrafo && !nota) {
            AgregoUtf8(texto, xml_.texto());
        }
        if (texto.size() > kMaximoCelda) return false;
    }
    return profundidad == 0;
}

std::unique_ptr<LibroPlanilla> LibroOdsNuevo() { return std::make_unique<LibroOds>(); }
