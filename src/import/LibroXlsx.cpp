#include "import/LibroPlanilla.h"

#include <QDir>
#include <QHash>
#include <vector>

namespace {

// The parts read whole (names, relationships, styles) are small in any real workbook.
constexpr qint64 kParteMaxima = 64 << 20;
// The shared strings are held: their text is capped, the entry may be bigger (markup).
constexpr qint64 kCompartidasMaxima = 1LL << 30;
constexpr qsizetype kTextoCompartidoMaximo = 64 << 20;
// A sheet is streamed: only its ratio to the compressed size limits it.
constexpr qint64 kHojaMaxima = 1LL << 40;

const QString kLibro = QStringLiteral("xl/workbook.xml");

QString noEsLibro() {
    return QStringLiteral("La planilla seleccionada no es un libro .xlsx (le falta xl/workbook.xml).");
}

QStringView atributo(const QXmlStreamAttributes& atributos, QLatin1String nombre) {
    for (const QXmlStreamAttribute& a : atributos)
        if (a.name() == nombre) return a.value();
    return {};
}

// A relationship's target is relative to xl/ unless it starts with "/".
QString destino(QStringView target) {
    const QString t = target.toString();
    const QString ruta = t.startsWith(QLatin1Char('/')) ? t.mid(1) : QStringLiteral("xl/") + t;
    return QDir::cleanPath(ruta);
}

// Column A is 0; -1 when the reference has no letters.
int columnaDe(QStringView referencia) {
    int columna = 0;
    qsizetype i = 0;
    for (; i < referencia.size() && referencia.at(i).isLetter(); ++i) {
        columna = columna * 26 + (referencia.at(i).toUpper().unicode() - 'A' + 1);
        if (columna > kColumnasMaximas) return kColumnasMaximas;
    }
    return i == 0 ? -1 : columna - 1;
}

bool esFechaIncorporada(int id) { return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58); }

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

private:
    enum class Formato : char { General, Porcentaje, Fecha };
    struct Hoja {
        QString nombre;
        QString entrada;
    };

    std::optional<QString> leoLibro(QHash<QString, QString>& destinos);
    std::optional<QString> leoRelaciones(QHash<QString, QString>& destinos, QString& compartidas);
    std::optional<QString> leoEstilos();
    std::optional<QString> leoCompartidas(const QString& entrada);
    bool leoCelda(FilaPlanilla& fila, int& columna);
    void tipoCelda(QStringView tipo, int estilo, const QString& valor, CeldaPlanilla& celda) const;

    std::vector<Hoja> hojas_;
    size_t siguiente_ = 0;
    bool base1904_ = false;
    std::vector<Formato> estilos_;
    QString compartidas_;                // every shared string one after another
    std::vector<qsizetype> inicios_;     // where each begins in compartidas_, and the end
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
        if (!xml_.empieza(QLatin1String("Relationship"))) continue;
        const QXmlStreamAttributes a = xml_.xml().attributes();
        const QString target = destino(atributo(a, QLatin1String("Target")));
        destinos.insert(atributo(a, QLatin1String("Id")).toString(), target);
        if (atributo(a, QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings"))) compartidas = target;
    }
    if (!xml_.falla().isEmpty()) return xml_.falla();
    return std::nullopt;
}

std::optional<QString> LibroXlsx::leoLibro(QHash<QString, QString>& destinos) {
    if (!xml_.abro(kLibro, kParteMaxima)) return xml_.falla();
    while (xml_.siguiente()) {
        const QXmlStreamAttributes a = xml_.xml().attributes();
        if (xml_.empieza(QLatin1String("workbookPr"))) {
            const QStringView base = atributo(a, QLatin1String("date1904"));
            base1904_ = base == QLatin1String("1") || base == QLatin1String("true");
        } else if (xml_.empieza(QLatin1String("sheet"))) {
            const QString id = atributo(a, QLatin1String("id")).toString();
            const QString nombre = atributo(a, QLatin1String("name")).toString();
            hojas_.push_back({nombre, destinos.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hojas_.size() + 1))});
        }
    }
    if (!xml_.falla().isEmpty()) return xml_.falla();
    return std::nullopt;
}

std::optional<QString> LibroXlsx::leoEstilos() {
    const QString entrada = QStringLiteral("xl/styles.xml");
    if (!zip_.tiene(entrada)) return std::nullopt;
    if (!xml_.abro(entrada, kParteMaxima)) return xml_.falla();
    QHash<int, char> propios;
    bool enCeldas = false;
    while (xml_.siguiente()) {
        if (xml_.empieza(QLatin1String("cellXfs"))) enCeldas = true;
        if (xml_.termina(QLatin1String("cellXfs"))) enCeldas = false;
        const QXmlStreamAttributes a = xml_.xml().attributes();
        if (xml_.empieza(QLatin1String("numFmt"))) {
            propios.insert(atributo(a, QLatin1String("numFmtId")).toInt(), claseDeCodigo(atributo(a, QLatin1String("formatCode"))));
        } else if (enCeldas && xml_.empieza(QLatin1String("xf"))) {
            const int id = atributo(a, QLatin1String("numFmtId")).toInt();
            const char clase = propios.value(id, id == 9 || id == 10 ? 'p' : esFechaIncorporada(id) ? 'f' : 'g');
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
        if (!xml_.empieza(QLatin1String("si"))) continue;
        if (!xml_.textoDe(compartidas_, kTextoCompartidoMaximo, QLatin1String("t"), QLatin1String("rPh"))) {
            xml_.fallo(ArchivoZip::mensajeDemasiadoGrande(entrada));
            break;
        }
        inicios_.push_back(compartidas_.size());
    }
    if (!xml_.falla().isEmpty()) return xml_.falla();
    compartidas_.squeeze();
    inicios_.shrink_to_fit();
    return std::nullopt;
}

bool LibroXlsx::siguienteHoja(QString& nombre) {
    enDatos_ = false;
    if (siguiente_ >= hojas_.size() || !falla().isEmpty()) return false;
    const Hoja& hoja = hojas_.at(siguiente_++);
    nombre = hoja_ = hoja.nombre;
    fila_ = 0;
    if (!xml_.abro(hoja.entrada, kHojaMaxima)) return false;
    while (xml_.siguiente())
        if (xml_.empieza(QLatin1String("sheetData"))) {
            enDatos_ = true;
            break;
        }
    return falla().isEmpty();
}

bool LibroXlsx::siguienteFila(FilaPlanilla& fila) {
    while (enDatos_ && xml_.siguiente()) {
        if (xml_.termina(QLatin1String("sheetData"))) break;
        if (!xml_.empieza(QLatin1String("row"))) continue;
        const QStringView r = atributo(xml_.xml().attributes(), QLatin1String("r"));
        fila_ = r.isEmpty() ? fila_ + 1 : r.toLongLong();
        if (fila_ < 1 || fila_ > kFilasMaximas) {
            xml_.fallo(MensajeFueraDeHoja(hoja_, fila_));
            return false;
        }
        empiezo(fila, fila_);
        int columna = -1;
        while (xml_.siguiente() && !xml_.termina(QLatin1String("row")))
            if (xml_.empieza(QLatin1String("c")) && !leoCelda(fila, columna)) return false;
        if (!falla().isEmpty()) return false;
        if (conDatos(fila)) return true;
    }
    enDatos_ = false;
    return false;
}

// The reader stands on a <c>; `columna` is the previous cell's.
bool LibroXlsx::leoCelda(FilaPlanilla& fila, int& columna) {
    const QXmlStreamAttributes a = xml_.xml().attributes();
    const QStringView referencia = atributo(a, QLatin1String("r"));
    columna = referencia.isEmpty() ? columna + 1 : columnaDe(referencia);
    if (columna < 0 || columna >= kColumnasMaximas) {
        xml_.fallo(MensajeFueraDeHoja(hoja_, fila_));
        return false;
    }
    const QStringView tipo = atributo(a, QLatin1String("t"));
    const int estilo = atributo(a, QLatin1String("s")).toInt();
    celda_.tipo = CeldaPlanilla::Tipo::Vacia;
    celda_.texto.resize(0);
    valor_.resize(0);
    while (xml_.siguiente() && !xml_.termina(QLatin1String("c"))) {
        bool bien = true;
        if (xml_.empieza(QLatin1String("v"))) bien = xml_.textoDe(valor_, kMaximoCelda);
        else if (xml_.empieza(QLatin1String("is"))) bien = xml_.textoDe(celda_.texto, kMaximoCelda, QLatin1String("t"), QLatin1String("rPh"));
        else if (xml_.xml().isStartElement()) bien = xml_.salto();
        if (!bien) {
            xml_.fallo(MensajeCeldaGrande(hoja_, fila_));
            return false;
        }
    }
    if (!falla().isEmpty()) return false;
    tipoCelda(tipo, estilo, valor_, celda_);
    guardo(fila, columna, celda_);
    return true;
}

void LibroXlsx::tipoCelda(QStringView tipo, int estilo, const QString& valor, CeldaPlanilla& celda) const {
    using T = CeldaPlanilla::Tipo;
    if (tipo == QLatin1String("inlineStr")) {
        celda.tipo = T::Texto;
        return;
    }
    if (tipo == QLatin1String("s")) {
        bool ok = false;
        const qsizetype i = valor.toLongLong(&ok);
        celda.tipo = T::Texto;
        if (ok && i >= 0 && static_cast<size_t>(i) + 1 < inicios_.size())
            celda.texto.append(QStringView(compartidas_).mid(inicios_.at(i), inicios_.at(i + 1) - inicios_.at(i)));
        return;
    }
    if (tipo == QLatin1String("str") || tipo == QLatin1String("e") || tipo == QLatin1String("d")) {
        celda.tipo = tipo == QLatin1String("str") ? T::Texto : tipo == QLatin1String("e") ? T::Error : T::Fecha;
        celda.texto.append(celda.tipo == T::Fecha ? QStringView(valor).left(10) : QStringView(valor));
        return;
    }
    if (valor.isEmpty()) return;
    if (!LeoNumero(valor, celda)) {
        celda.tipo = T::Texto;
        celda.texto.append(valor);
        return;
    }
    const Formato formato = estilo >= 0 && static_cast<size_t>(estilo) < estilos_.size() ? estilos_.at(estilo) : Formato::General;
    celda.tipo = formato == Formato::Porcentaje ? T::Porcentaje : T::Numero;
    if (formato != Formato::Fecha || tipo == QLatin1String("b")) return;
    const QDate dia = FechaDeSerie(celda.numero, base1904_);
    if (!dia.isValid()) return;
    celda.tipo = T::Fecha;
    celda.texto = dia.toString(Qt::ISODate);
}

std::unique_ptr<LibroPlanilla> LibroXlsxNuevo() { return std::make_unique<LibroXlsx>(); }
