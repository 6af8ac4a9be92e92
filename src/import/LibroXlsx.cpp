#include "import/LibroPlanilla.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <vector>

namespace {

// The parts read whole (names, relationships, styles) are small in any real workbook.
constexpr qint64 kParteMaxima = 64 << 20;
// The shared strings are held: their text is capped, the entry may be bigger (markup).
constexpr qint64 kCompartidasMaxima = 1LL << 30;
constexpr size_t kTextoCompartidoMaximo = 128 << 20;  // UTF-8 bytes
// And so is their number: fewer than sixteen for every row a sheet can have, more than any sheet
// an import reads refers to. Their index (a start for each, and the end) then stays within 64 MB.
constexpr qint64 kCompartidasMaximas = 16 * kFilasMaximas;
// Excel keeps at most 64,000 cell formats and a few hundred number formats.
constexpr int kEstilosMaximos = 65536;
constexpr qint64 kIdFormatoMaximo = 0xFFFFFFFF;  // the schema's unsigned int
// A part's name in a relationship: the archive finds no longer one.
constexpr size_t kNombreParteMaximo = 512;
// A sheet is streamed: only its ratio to the compressed size limits it.
constexpr qint64 kHojaMaxima = 1LL << 40;

const QString kLibro = QStringLiteral("xl/workbook.xml");

QString noEsLibro() {
    return QStringLiteral("La planilla seleccionada no es un libro .xlsx (le falta xl/workbook.xml).");
}

// A relationship's target is relative to xl/ unless it starts with "/".
QString destino(std::string_view target) {
    const QString t = DeUtf8(target);
    const QString ruta = t.startsWith(QLatin1Char('/')) ? t.mid(1) : QStringLiteral("xl/") + t;
    return QDir::cleanPath(ruta);
}

enum class Referencia { Bien, FueraDeHoja, Mala };

// A cell's reference ("B7", "XFD1048576"): its column from 0; its row, when it names one, must
// be a sheet's too. The last column has three letters and the last row seven digits: more are
// past the sheet before anything is added up, so that no number of them can wrap around. Only
// a row of seven digits is worked out; fewer are always within the sheet.
Referencia referenciaDe(std::string_view referencia, int& columna) {
    constexpr ptrdiff_t kLetrasMaximas = 3, kCifrasMaximas = 7;
    const char* p = referencia.data();
    const char* const fin = p + referencia.size();
    int letras = 0;
    for (; p < fin; ++p) {
        const char c = *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 32) : *p;
        if (c < 'A' || c > 'Z') break;
        if (p - referencia.data() < kLetrasMaximas) letras = letras * 26 + (c - 'A' + 1);
    }
    const ptrdiff_t cuantasLetras = p - referencia.data();
    if (cuantasLetras == 0) return Referencia::Mala;
    const bool conFila = p < fin;
    while (p < fin && *p == '0') ++p;  // leading zeros add nothing
    const char* const cifras = p;
    while (p < fin && static_cast<unsigned char>(*p - '0') < 10) ++p;
    if (p < fin) return Referencia::Mala;
    const ptrdiff_t cuantasCifras = fin - cifras;
    qint64 fila = 0;
    if (cuantasCifras == kCifrasMaximas)
        for (const char* c = cifras; c < fin; ++c) fila = fila * 10 + (*c - '0');
    if (cuantasLetras > kLetrasMaximas || letras > kColumnasMaximas ||
        (conFila && (cuantasCifras == 0 || cuantasCifras > kCifrasMaximas || fila > kFilasMaximas)))
        return Referencia::FueraDeHoja;
    columna = letras - 1;
    return Referencia::Bien;
}

// A cell's reference with its row ("B7"): its column from 0 and its row.
bool celdaDe(std::string_view referencia, int& columna, qint64& fila) {
    const size_t cifras = referencia.find_first_of("0123456789");
    if (cifras == std::string_view::npos || referenciaDe(referencia, columna) != Referencia::Bien) return false;
    bool ok = false;
    fila = EnteroDe(referencia.substr(cifras), &ok);
    return ok;
}

// A number format's id, the schema's unsigned int (0 when missing); nothing when it is none.
std::optional<qint64> idDeFormato(std::string_view valor) {
    if (valor.empty()) return 0;
    bool ok = false;
    const qint64 id = EnteroDe(valor, &ok);
    if (!ok || id < 0 || id > kIdFormatoMaximo) return std::nullopt;
    return id;
}

bool esVerdadero(std::string_view v) { return v == "1" || v == "true"; }

bool esFechaIncorporada(qint64 id) { return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58); }

// A format code tells its kind by what is left once quoted texts, escapes and [] sections go.
char claseDeCodigo(QStringView codigo) {
    QString resto;
    bool comillas = false;
    int corchetes = 0;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo.at(i);
        if (c == QLatin1Char('"')) comillas = !comillas;
        else if (comillas) continue;
        else if (c == QLatin1Char('\\')) ++i;
        else if (c == QLatin1Char('[')) ++corchetes;
        else if (c == QLatin1Char(']')) corchetes = std::max(0, corchetes - 1);
        else if (corchetes == 0 && c == QLatin1Char(';')) break;
        else if (corchetes == 0) resto += c.toLower();
    }
    if (resto.contains(QLatin1Char('%'))) return 'p';
    if (resto.contains(QLatin1Char('d')) || resto.contains(QLatin1Char('y'))) return 'f';
    return 'g';
}

// An Office Open XML workbook: xl/workbook.xml names the sheets and their order, its
// relationships where each sheet is; the shared strings are held in one buffer; the cell
// styles tell percentages and dates apart from plain numbers.
class LibroXlsx : public LibroPlanilla {
public:
    bool siguienteHoja(QString& nombre) override;
    bool siguienteFila(FilaPlanilla& fila) override;

protected:
    std::optional<QString> preparo() override;
    qint64 memoriaRetenida() const override {
        return static_cast<qint64>(compartidas_.capacity() + inicios_.capacity() * sizeof(quint32));
    }

private:
    enum class Formato : char { General, Porcentaje, Fecha };
    // The cell's t attribute.
    enum class TipoCelda : char { Numero, Compartida, EnLinea, Formula, Error, Fecha, Logica };
    struct Hoja {
        QString nombre;
        QString entrada;
    };

    std::optional<QString> leoLibro(QHash<QString, QString>& destinos);
    std::optional<QString> leoRelaciones(QHash<QString, QString>& destinos, QString& compartidas);
    std::optional<QString> leoEstilos();
    std::optional<QString> leoCompartidas(const QString& entrada);
    void leoCombinadas();
    bool leoCelda(FilaPlanilla& fila, int& columna);
    static TipoCelda tipoDe(std::string_view t);
    // False when the cell names a shared string there is not.
    bool tipoCelda(TipoCelda tipo, qint64 estilo, const QString& valor, CeldaPlanilla& celda) const;
    bool malFormada();

    std::vector<Hoja> hojas_;
    size_t siguiente_ = 0;
    QString entrada_;  // the sheet's part
    bool base1904_ = false;
    std::vector<Formato> estilos_;
    std::string compartidas_;            // every shared string one after another, as UTF-8 (half the memory)
    std::vector<quint32> inicios_;       // where each begins in compartidas_, and the end
    qint64 fila_ = 0;                    // the last row read
    bool enDatos_ = false;
    CeldaPlanilla celda_;
    QString valor_;
};

}  // namespace

std::optional<QString> LibroXlsx::preparo() {
    if (!zip_.tiene(kLibro)) return noEsLibro();
    QHash<QString, QString> destinos;
    QString compartidas;
    if (auto falla = leoRelaciones(destinos, compartidas)) return falla;
    if (auto falla = leoLibro(destinos)) return falla;
    if (auto falla = leoEstilos()) return falla;
    if (!compartidas.isEmpty() && zip_.tiene(compartidas))
        if (auto falla = leoCompartidas(compartidas)) return falla;
    return std::nullopt;
}

std::optional<QString> LibroXlsx::leoRelaciones(QHash<QString, QString>& destinos, QString& compartidas) {
    compartidas = QStringLiteral("xl/sharedStrings.xml");
    const QString entrada = QStringLiteral("xl/_rels/workbook.xml.rels");
    if (!zip_.tiene(entrada)) return std::nullopt;
    if (!xml_.abro(entrada, kParteMaxima)) return xml_.falla();
    while (xml_.siguiente()) {
        if (!xml_.empieza("Relationship")) continue;
        // A relationship names a part: no more than twice the sheets a workbook may have, each
        // with a name the archive could hold.
        if (destinos.size() >= 2 * kHojasMaximas) {
            xml_.fallo(ArchivoZip::mensajeDemasiadoGrande(entrada));
            break;
        }
        if (xml_.atributo("Target").size() > kNombreParteMaximo || xml_.atributo("Id").size() > kNombreParteMaximo) {
            xml_.fallo(XmlEntrada::mensajeXml(entrada));
            break;
        }
        const std::string_view tipo = xml_.atributo("Type");
        const QString target = destino(xml_.atributo("Target"));
        destinos.insert(DeUtf8(xml_.atributo("Id")), target);
        if (tipo.size() >= 14 && tipo.substr(tipo.size() - 14) == "/sharedStrings") compartidas = target;
    }
    if (!xml_.falla().isEmpty()) return xml_.falla();
    return std::nullopt;
}

std::optional<QString> LibroXlsx::leoLibro(QHash<QString, QString>& destinos) {
    if (!xml_.abro(kLibro, kParteMaxima)) return xml_.falla();
    QSet<QString> partes;
    while (xml_.siguiente()) {
        if (xml_.empieza("workbookPr")) {
            base1904_ = esVerdadero(xml_.atributo("date1904"));
        } else if (xml_.empieza("sheet")) {
            if (hojas_.size() >= static_cast<size_t>(kHojasMaximas)) {
                xml_.fallo(MensajeDemasiadasHojas());
                break;
            }
            if (xml_.atributo("name").size() > kNombreHojaMaximo) {
                xml_.fallo(XmlEntrada::mensajeXml(kLibro));
                break;
            }
            const QString id = DeUtf8(xml_.atributo("id"));
            const QString nombre = DeUtf8(xml_.atributo("name"));
            hojas_.push_back({nombre, destinos.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hojas_.size() + 1))});
            // Two sheets in one part: the part would be read once for each.
            partes.insert(hojas_.back().entrada);
            if (partes.size() < static_cast<qsizetype>(hojas_.size())) {
                xml_.fallo(XmlEntrada::mensajeXml(kLibro));
                break;
            }
        }
    }
    if (!xml_.falla().isEmpty()) return xml_.falla();
    return std::nullopt;
}

std::optional<QString> LibroXlsx::leoEstilos() {
    const QString entrada = QStringLiteral("xl/styles.xml");
    if (!zip_.tiene(entrada)) return std::nullopt;
    if (!xml_.abro(entrada, kParteMaxima)) return xml_.falla();
    QHash<qint64, char> propios;
    bool enCeldas = false;
    while (xml_.siguiente()) {
        if (xml_.empieza("cellXfs")) enCeldas = true;
        if (xml_.termina("cellXfs")) enCeldas = false;
        const bool formato = xml_.empieza("numFmt");
        if (!formato && !(enCeldas && xml_.empieza("xf"))) continue;
        const std::optional<qint64> id = idDeFormato(xml_.atributo("numFmtId"));
        if (!id) {
            xml_.fallo(XmlEntrada::mensajeXml(entrada));
            break;
        }
        if ((formato ? propios.size() : static_cast<qsizetype>(estilos_.size())) >= kEstilosMaximos) {
            xml_.fallo(ArchivoZip::mensajeDemasiadoGrande(entrada));
            break;
        }
        if (formato) {
            propios.insert(*id, claseDeCodigo(DeUtf8(xml_.atributo("formatCode"))));
        } else {
            const char clase = propios.value(*id, *id == 9 || *id == 10 ? 'p' : esFechaIncorporada(*id) ? 'f' : 'g');
            estilos_.push_back(clase == 'p' ? Formato::Porcentaje : clase == 'f' ? Formato::Fecha : Formato::General);
        }
    }
    if (!xml_.falla().isEmpty()) return xml_.falla();
    return std::nullopt;
}

std::optional<QString> LibroXlsx::leoCompartidas(const QString& entrada) {
    if (!xml_.abro(entrada, kCompartidasMaxima)) return xml_.falla();
    inicios_.push_back(0);
    while (xml_.siguiente()) {
        if (!xml_.empieza("si")) continue;
        if (static_cast<qint64>(inicios_.size()) >= kCompartidasMaximas ||
            !xml_.textoDe(compartidas_, kTextoCompartidoMaximo, "t", "rPh")) {
            xml_.fallo(ArchivoZip::mensajeDemasiadoGrande(entrada));
            break;
        }
        inicios_.push_back(static_cast<quint32>(compartidas_.size()));
    }
    if (!xml_.falla().isEmpty()) return xml_.falla();
    // Copied to their size now, while little else is held; the import's peak comes later.
    compartidas_.shrink_to_fit();
    inicios_.shrink_to_fit();
    return std::nullopt;
}

bool LibroXlsx::siguienteHoja(QString& nombre) {
    enDatos_ = false;
    // Each sheet is its own part: the one passed over is known whole before another is read.
    if (verificaHojas_ && !xml_.leoHastaElFin()) return false;
    if (siguiente_ >= hojas_.size() || !falla().isEmpty()) return false;
    const Hoja& hoja = hojas_.at(siguiente_++);
    nombre = hoja_ = hoja.nombre;
    entrada_ = hoja.entrada;
    fila_ = 0;
    combinadas_.clear();
    if (!xml_.abro(hoja.entrada, kHojaMaxima)) return false;
    while (xml_.siguiente())
        if (xml_.empieza("sheetData")) {
            enDatos_ = true;
            break;
        }
    return falla().isEmpty();
}

bool LibroXlsx::siguienteFila(FilaPlanilla& fila) {
    while (enDatos_ && xml_.siguiente()) {
        if (xml_.termina("sheetData")) {
            leoCombinadas();
            break;
        }
        if (!xml_.empieza("row")) continue;
        const std::string_view r = xml_.atributo("r");
        fila_ = r.empty() ? fila_ + 1 : EnteroDe(r);
        if (fila_ < 1 || fila_ > kFilasMaximas) {
            xml_.fallo(MensajeFueraDeHoja(hoja_, fila_));
            return false;
        }
        empiezo(fila, fila_);
        fila.oculta = esVerdadero(xml_.atributo("hidden"));
        int columna = -1;
        while (xml_.siguiente() && !xml_.termina("row"))
            if (xml_.empieza("c") && !leoCelda(fila, columna)) return false;
        if (!falla().isEmpty()) return false;
        if (conDatos(fila)) return true;
    }
    enDatos_ = false;
    return false;
}

// The merged areas follow the rows; a reference that names no area is passed over, as it only
// serves a note.
void LibroXlsx::leoCombinadas() {
    while (xml_.siguiente()) {
        if (!xml_.empieza("mergeCell")) continue;
        const std::string_view ref = xml_.atributo("ref");
        const size_t dos = ref.find(':');
        AreaCombinada a;
        if (dos != std::string_view::npos && celdaDe(ref.substr(0, dos), a.primeraColumna, a.primeraFila) &&
            celdaDe(ref.substr(dos + 1), a.ultimaColumna, a.ultimaFila))
            agregoCombinada(a);
    }
}

// The reader stands on a <c>; `columna` is the previous cell's.
bool LibroXlsx::malFormada() {
    xml_.fallo(XmlEntrada::mensajeXml(entrada_));
    return false;
}

bool LibroXlsx::leoCelda(FilaPlanilla& fila, int& columna) {
    const std::string_view referencia = xml_.atributo("r");
    Referencia leida = Referencia::Bien;
    if (referencia.empty()) ++columna;  // the one after the previous, itself within the sheet
    else leida = referenciaDe(referencia, columna);
    if (leida == Referencia::Mala) return malFormada();
    if (leida == Referencia::FueraDeHoja || columna >= kColumnasMaximas) {
        xml_.fallo(MensajeFueraDeHoja(hoja_, fila_));
        return false;
    }
    // Taken before the reader moves on: the tag's bytes go with it.
    const TipoCelda tipo = tipoDe(xml_.atributo("t"));
    bool conEstilo = false;
    const qint64 estilo = EnteroDe(xml_.atributo("s"), &conEstilo);
    celda_.tipo = CeldaPlanilla::Tipo::Vacia;
    celda_.texto.resize(0);
    valor_.resize(0);
    bool formula = false, conValor = false;
    while (xml_.siguiente() && !xml_.termina("c")) {
        bool bien = true;
        if (xml_.empieza("v")) {
            conValor = true;
            bien = xml_.textoDe(valor_, kMaximoCelda);
        } else if (xml_.empieza("is")) {
            bien = xml_.textoDe(celda_.texto, kMaximoCelda, "t", "rPh");
        } else if (xml_.empieza("f")) {
            formula = true;
            bien = xml_.salto();
        } else if (xml_.esInicio()) {
            bien = xml_.salto();
        }
        if (!bien) {
            xml_.fallo(MensajeCeldaGrande(hoja_, fila_));
            return false;
        }
    }
    if (!falla().isEmpty()) return false;
    if (!tipoCelda(tipo, conEstilo ? estilo : 0, valor_, celda_)) return malFormada();
    // A formula giving a text may compute an empty one; any other computes a value.
    const bool calculada = !valor_.isEmpty() || tipo == TipoCelda::EnLinea || (tipo == TipoCelda::Formula && conValor);
    if (formula && !calculada) celda_.tipo = CeldaPlanilla::Tipo::FormulaSinValor;
    guardo(fila, columna, celda_);
    return true;
}

LibroXlsx::TipoCelda LibroXlsx::tipoDe(std::string_view t) {
    if (t.empty() || t == "n") return TipoCelda::Numero;
    if (t == "s") return TipoCelda::Compartida;
    if (t == "inlineStr") return TipoCelda::EnLinea;
    if (t == "str") return TipoCelda::Formula;
    if (t == "e") return TipoCelda::Error;
    if (t == "d") return TipoCelda::Fecha;
    if (t == "b") return TipoCelda::Logica;
    return TipoCelda::Numero;
}

namespace {

bool esHex(QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Whether "_xHHHH_" starts at `i`.
bool escapeEn(const QString& texto, qsizetype i) {
    if (i + 7 > texto.size() || texto.at(i + 6) != u'_') return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!esHex(texto.at(k))) return false;
    return true;
}

// A workbook's texts carry the characters XML cannot (and a "_x" that would read as one, as
// "_x005F_") written "_xHHHH_".
void leoEscapes(QString& texto) {
    qsizetype i = texto.indexOf(QLatin1String("_x"));
    if (i < 0) return;
    QString leido;
    leido.reserve(texto.size());
    qsizetype copiado = 0;
    for (; i >= 0; i = texto.indexOf(QLatin1String("_x"), i)) {
        if (!escapeEn(texto, i)) {
            i += 2;
            continue;
        }
        leido += QStringView(texto).mid(copiado, i - copiado);
        leido += QChar(static_cast<char16_t>(QStringView(texto).mid(i + 2, 4).toUInt(nullptr, 16)));
        i += 7;
        copiado = i;
    }
    leido += QStringView(texto).mid(copiado);
    texto = leido;
}

}  // namespace

bool LibroXlsx::tipoCelda(TipoCelda tipo, qint64 estilo, const QString& valor, CeldaPlanilla& celda) const {
    using T = CeldaPlanilla::Tipo;
    switch (tipo) {
    case TipoCelda::EnLinea:
        celda.tipo = T::Texto;
        leoEscapes(celda.texto);
        return true;
    case TipoCelda::Compartida: {
        if (valor.isEmpty()) return true;  // no value: an empty cell
        bool ok = false;
        const qint64 i = valor.toLongLong(&ok);
        if (!ok || i < 0 || i >= static_cast<qint64>(inicios_.size()) - 1) return false;
        celda.tipo = T::Texto;
        AgregoUtf8(celda.texto, std::string_view(compartidas_).substr(inicios_.at(i), inicios_.at(i + 1) - inicios_.at(i)));
        leoEscapes(celda.texto);
        return true;
    }
    case TipoCelda::Formula:
    case TipoCelda::Error:
    case TipoCelda::Fecha:
        celda.tipo = tipo == TipoCelda::Formula ? T::Texto : tipo == TipoCelda::Error ? T::Error : T::Fecha;
        celda.texto.append(celda.tipo == T::Fecha ? QStringView(valor).left(10) : QStringView(valor));
        if (celda.tipo == T::Texto) leoEscapes(celda.texto);
        return true;
    case TipoCelda::Numero:
    case TipoCelda::Logica:
        break;
    }
    if (valor.isEmpty()) return true;
    if (!LeoNumero(valor, celda)) {
        celda.tipo = T::Texto;
        celda.texto.append(valor);
        return true;
    }
    // A style the workbook does not have is none.
    const bool conEstilo = estilo >= 0 && estilo < static_cast<qint64>(estilos_.size());
    const Formato formato = conEstilo ? estilos_.at(static_cast<size_t>(estilo)) : Formato::General;
    celda.tipo = formato == Formato::Porcentaje ? T::Porcentaje : T::Numero;
    if (formato != Formato::Fecha || tipo == TipoCelda::Logica) return true;
    const QDate dia = FechaDeSerie(celda.numero, base1904_);
    if (!dia.isValid()) return true;
    celda.tipo = T::Fecha;
    celda.texto = dia.toString(Qt::ISODate);
    return true;
}

std::unique_ptr<LibroPlanilla> LibroXlsxNuevo() { return std::make_unique<LibroXlsx>(); }
