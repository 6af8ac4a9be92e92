/*
 * Turns the lines of a LectorLineas into spreadsheet rows, with the separator fixed by the first
 * row. A line without quotes is sliced by sinComillas into views over linea_. Any other line is
 * parsed again from its start by conComillas, which copies the cells into texto_, records where
 * each ends in limites_, and pulls further lines while a quote stays open. Either way the cells
 * point into the reader's own strings, which the next call overwrites.
 */
#include "import/LectorCsv.h"

#include <algorithm>

#include "import/LectorLineas.h"

namespace {

constexpr QChar kComillas = QLatin1Char('"');

// The first position from `desde` holding `a` or `b`, `largo` when none.
qsizetype hasta(const QChar* c, qsizetype desde, qsizetype largo, QChar a, QChar b) {
    while (desde < largo && c[desde] != a && c[desde] != b) ++desde;
    return desde;
}

}  // namespace

LectorCsv::LectorCsv(LectorLineas& lector) : lector_(lector) {}

// Only characters outside quotes count. Tabs win only when they strictly outnumber both others,
// and commas only when they strictly outnumber semicolons, so "a,b;c", or a line holding none of
// them, gives ";".
QChar LectorCsv::separadorDe(QStringView linea) {
    qsizetype puntoYComa = 0, comas = 0, tabs = 0;
    bool entreComillas = false;
    for (const QChar c : linea) {
        if (c == kComillas) entreComillas = !entreComillas;
        if (entreComillas) continue;
        if (c == QLatin1Char(';')) ++puntoYComa;
        if (c == QLatin1Char(',')) ++comas;
        if (c == QLatin1Char('\t')) ++tabs;
    }
    if (tabs > puntoYComa && tabs > comas) return QLatin1Char('\t');
    return comas > puntoYComa ? QLatin1Char(',') : QLatin1Char(';');
}

bool LectorCsv::siguiente(FilaCsv& fila) {
    // Once a row has run to the end of the file inside quotes, no further row is given.
    if (comillasAbiertas_ || !lector_.siguiente(linea_)) return false;
    fila.linea = ++filas_;
    fila.mensajeCodificacion = lector_.mensajeLinea();
    if (separador_.isNull()) separador_ = separadorDe(linea_);
    if (!sinComillas(fila)) conComillas(fila);
    return true;
}

// For example, "a;b;" gives the cells "a", "b" and an empty one, and an empty line gives one empty
// cell.
bool LectorCsv::sinComillas(FilaCsv& fila) const {
    const qsizetype largo = linea_.size();
    const QChar* c = linea_.constData();
    fila.celdas.resize(0);
    for (qsizetype desde = 0;;) {
        const qsizetype fin = hasta(c, desde, largo, separador_, kComillas);
        if (fin < largo && c[fin] == kComillas) return false;
        fila.celdas.append(QStringView(c + desde, fin - desde));
        if (fin == largo) break;
        desde = fin + 1;
    }
    fila.comillasAbiertas = false;
    fila.larga = false;
    return true;
}

bool LectorCsv::continuacion(FilaCsv& fila) {
    if (!lector_.siguiente(linea_)) return false;
    if (fila.mensajeCodificacion.isEmpty()) fila.mensajeCodificacion = lector_.mensajeLinea();
    return true;
}

void LectorCsv::conComillas(FilaCsv& fila) {
    texto_.resize(0);
    limites_.resize(0);
    bool entreComillas = false;
    bool celdaEntreComillas = false;  // the cell began with quotes
    bool larga = false;
    const auto celda = [this] { return texto_.size() - (limites_.isEmpty() ? 0 : limites_.last()); };
    // Appends what the cell and the row still keep of `n` characters.
    const auto agrego = [&](const QChar* c, qsizetype n) {
        // Room left in both the cell and the row, never negative. Only a cut made by the row's
        // limit marks the row larga. With 262140 characters held and 10 to add, 4 are kept and
        // larga is set. A cut made by the cell's limit alone drops the rest without marking it.
        const qsizetype cabe = std::max<qsizetype>(0, std::min(kLargoMaximo - celda(), kLargoFilaMaximo - texto_.size()));
        larga = larga || (n > cabe && texto_.size() + cabe >= kLargoFilaMaximo);
        texto_.append(c, std::min(n, cabe));
    };
    for (;;) {
        const qsizetype largo = linea_.size();
        const QChar* c = linea_.constData();
        for (qsizetype i = 0; i < largo;) {
            if (entreComillas) {
                const qsizetype comillas = hasta(c, i, largo, kComillas, kComillas);
                agrego(c + i, comillas - i);
                if (comillas == largo) break;
                const bool doble = comillas + 1 < largo && c[comillas + 1] == kComillas;
                if (doble) agrego(&kComillas, 1);
                entreComillas = doble;
                i = comillas + (doble ? 2 : 1);
            } else if (c[i] == separador_) {
                // After kCeldasMaximas - 1 separators no new cell starts: later text runs on into
                // the last cell and the row is larga.
                if (limites_.size() + 1 < kCeldasMaximas) limites_ << texto_.size();
                else larga = true;
                celdaEntreComillas = false;
                ++i;
            } else if (c[i] == kComillas && !celdaEntreComillas && celda() == 0) {
                entreComillas = celdaEntreComillas = true;
                ++i;
            } else {
                // Plain text up to the next separator; a quote inside a cell is kept as written.
                const qsizetype fin = std::max(hasta(c, i + 1, largo, separador_, kComillas), i + 1);
                agrego(c + i, fin - i);
                i = fin;
            }
        }
        if (!entreComillas) break;
        // A line break inside quotes belongs to the cell; the row goes on in the next line.
        if (!continuacion(fila)) {
            // At the end of the file inside quotes, the row still goes out with what was read, and
            // every later siguiente answers false.
            comillasAbiertas_ = true;
            break;
        }
        // The line break turns into one blank, which counts against the cell and row limits like
        // any other character.
        const QChar blanco = QLatin1Char(' ');
        agrego(&blanco, 1);
    }
    // Closes the last cell. Its views, like all of this row's, stay valid only until texto_ is
    // reset by the next row.
    limites_ << texto_.size();
    fila.comillasAbiertas = comillasAbiertas_;
    fila.larga = larga;
    fila.celdas.resize(limites_.size());
    qsizetype desde = 0;
    for (qsizetype k = 0; k < limites_.size(); ++k) {
        fila.celdas[k] = QStringView(texto_).mid(desde, limites_.at(k) - desde);
        desde = limites_.at(k);
    }
}
