#include "import/LibroPlanilla.h"

#include <algorithm>

namespace {

const QString kContenido = QStringLiteral("content.xml");
constexpr qint64 kContenidoMaximo = 1LL << 40;  // streamed: only its ratio to the compressed size limits it

const QString kTabla = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTexto = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kCalcExt = QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");

qint64 repeticiones(const QXmlStreamAttributes& a, QLatin1String nombre) {
    const QStringView valor = a.value(kTabla, nombre);
    return valor.isEmpty() ? 1 : std::max<qint64>(1, valor.toLongLong());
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

    bool enHoja_ = false;
    qint64 fila_ = 0;          // the last row read
    FilaPlanilla repetida_;    // a row that holds something and is repeated
    qint64 pendientes_ = 0;    // times it is still to be handed out
    CeldaPlanilla celda_;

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

bool LibroOds::siguienteHoja(QString& nombre) {
    pendientes_ = 0;
    // The rest of the sheet being read is passed over.
    while (xml_.siguiente()) {
        if (!xml_.empieza(QLatin1String("table")) || xml_.xml().namespaceUri() != kTabla) continue;
        nombre = hoja_ = xml_.xml().attributes().value(kTabla, QLatin1String("name")).toString();
        fila_ = 0;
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
        if (xml_.termina(QLatin1String("table")) && xml_.xml().namespaceUri() == kTabla) break;
        if (!xml_.empieza(QLatin1String("table-row"))) continue;
        const qint64 veces = repeticiones(xml_.xml().attributes(), QLatin1String("number-rows-repeated"));
        empiezo(fila, fila_ + 1);
        if (!leoFila(fila)) return false;
        if (!conDatos(fila)) {
            fila_ += veces;  // empty rows, however many, cost nothing
            continue;
        }
        if (fila_ + veces > kFilasMaximas) {
            xml_.fallo(MensajeFueraDeHoja(hoja_, fila_ + 1));
            return false;
        }
        fila_ += 1;
        pendientes_ = veces - 1;
        if (pendientes_ > 0) repetida_ = fila;
        return true;
    }
    enHoja_ = false;
    return false;
}

bool LibroOds::leoFila(FilaPlanilla& fila) {
    int columna = 0;  // of the next cell
    while (xml_.siguiente() && !xml_.termina(QLatin1String("table-row")))
        if ((xml_.empieza(QLatin1String("table-cell")) || xml_.empieza(QLatin1String("covered-table-cell"))) &&
            !leoCelda(fila, columna))
            return false;
    return falla().isEmpty();
}

bool LibroOds::leoCelda(FilaPlanilla& fila, int& columna) {
    using T = CeldaPlanilla::Tipo;
    const QXmlStreamAttributes a = xml_.xml().attributes();
    const qint64 veces = repeticiones(a, QLatin1String("number-columns-repeated"));
    const QStringView tipo = a.value(kOffice, QLatin1String("value-type"));
    celda_.tipo = T::Vacia;
    celda_.texto.resize(0);
    if (!leoTexto(celda_.texto)) {
        xml_.fallo(MensajeCeldaGrande(hoja_, fila_ + 1));
        return false;
    }
    if (a.value(kCalcExt, QLatin1String("value-type")) == QLatin1String("error")) {
        celda_.tipo = T::Error;
    } else if (tipo == QLatin1String("float") || tipo == QLatin1String("currency") || tipo == QLatin1String("percentage")) {
        celda_.tipo = tipo == QLatin1String("percentage") ? T::Porcentaje : T::Numero;
        LeoNumero(a.value(kOffice, QLatin1String("value")), celda_);
    } else if (tipo == QLatin1String("boolean")) {
        celda_.tipo = T::Numero;
        LeoNumero(a.value(kOffice, QLatin1String("boolean-value")) == QLatin1String("true") ? u"1" : u"0", celda_);
    } else if (tipo == QLatin1String("date")) {
        celda_.tipo = T::Fecha;
        celda_.texto = a.value(kOffice, QLatin1String("date-value")).left(10).toString();
    } else if (!celda_.texto.isEmpty()) {
        const QStringView valor = a.value(kOffice, QLatin1String("string-value"));
        if (!valor.isEmpty()) celda_.texto = valor.toString();
        celda_.tipo = T::Texto;
    }
    const bool vacia = celda_.tipo == T::Vacia || (celda_.tipo == T::Texto && QStringView(celda_.texto).trimmed().isEmpty());
    if (vacia) {
        columna = static_cast<int>(std::min<qint64>(kColumnasMaximas, columna + veces));
        return true;
    }
    if (columna + veces > kColumnasMaximas) {
        xml_.fallo(MensajeFueraDeHoja(hoja_, fila_ + 1));
        return false;
    }
    for (qint64 i = 0; i < veces; ++i) guardo(fila, columna++, celda_);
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
        QXmlStreamReader& x = xml_.xml();
        if (x.isStartElement()) {
            ++profundidad;
            if (enParrafo) ++enParrafo;
            if (nota || x.name() == QLatin1String("annotation")) ++nota;
            if (nota || x.namespaceUri() != kTexto) continue;
            if (x.name() == QLatin1String("p") && !enParrafo) {
                if (parrafos++ > 0) texto += QLatin1Char('\n');
                enParrafo = 1;
            } else if (x.name() == QLatin1String("s")) {
                const qint64 blancos = x.attributes().value(kTexto, QLatin1String("c")).toLongLong();
                texto += QString(static_cast<int>(std::clamp<qint64>(blancos, 1, kMaximoCelda + 1)), QLatin1Char(' '));
            } else if (x.name() == QLatin1String("tab")) {
                texto += QLatin1Char('\t');
            } else if (x.name() == QLatin1String("line-break")) {
                texto += QLatin1Char('\n');
            }
        } else if (x.isEndElement()) {
            --profundidad;
            if (enParrafo) --enParrafo;
            if (nota) --nota;
        } else if (x.isCharacters() && enParrafo && !nota) {
            texto += x.text();
        }
        if (texto.size() > kMaximoCelda) return false;
    }
    return profundidad == 0;
}

std::unique_ptr<LibroPlanilla> LibroOdsNuevo() { return std::make_unique<LibroOds>(); }
