#pragma once

#include <QByteArray>
#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "import/Disenio.h"
#include "import/FormatosCampo.h"

// Workbooks written by the tests: the archive with its XML, as a suite saves it, without any
// suite. A cell is typed as a workbook types it; `crudo` puts a cell's XML as given (a
// formula, rich text, an inline string) into the one format it is written for.
struct CeldaPrueba {
    enum class Tipo { Vacia, Texto, Numero, Porcentaje, Fecha, Error, Crudo };
    Tipo tipo = Tipo::Vacia;
    QString texto;
    double numero = 0;

    static CeldaPrueba de(const QString& texto) { return {Tipo::Texto, texto, 0}; }
    static CeldaPrueba num(double valor) { return {Tipo::Numero, {}, valor}; }
    static CeldaPrueba porcentaje(double fraccion) { return {Tipo::Porcentaje, {}, fraccion}; }
    static CeldaPrueba fecha(const QDate& dia) { return {Tipo::Fecha, dia.toString(Qt::ISODate), 0}; }
    static CeldaPrueba error(const QString& codigo) { return {Tipo::Error, codigo, 0}; }
    static CeldaPrueba crudo(const QString& xml) { return {Tipo::Crudo, xml, 0}; }
};
using FilaPrueba = QVector<CeldaPrueba>;

struct HojaPrueba {
    QString nombre;
    QVector<QPair<qint64, FilaPrueba>> filas;  // by row number, from 1, ascending
    QVector<qint64> ocultas = {};  // rows the suite hides
    QStringList combinadas = {};  // merged areas ("B3:C4"): the top-left cell keeps its value, the others are covered
    // Rows from 1 in order.
    static HojaPrueba de(const QString& nombre, const QVector<FilaPrueba>& filas);
};

// Writes an .xlsx (texts as shared strings; percentages and dates by their cell styles; dates
// as serial numbers of the 1900 or the 1904 base) or an .ods (with the repeated empty rows and
// cells a suite writes after the data), by the extension of `ruta`.
void EscriboLibro(const QString& ruta, const QVector<HojaPrueba>& hojas, bool base1904 = false);

// A one-sheet .xlsx written row by row, for workbooks too big to build in memory: equal texts
// are one shared string; a text meant to be no shared string goes as a raw inline string.
class EscritorXlsx {
public:
    explicit EscritorXlsx(const QString& ruta);
    ~EscritorXlsx();  // completes the workbook
    void fila(const FilaPrueba& fila);  // rows from 1

private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};

// An .ods whose content is these sheets' XML (<table:table> elements), and one row of it with
// these attributes (table:number-rows-repeated), filled with empty cells as a suite fills it.
void EscriboOdsCrudo(const QString& ruta, const QString& tablas);
QString FilaOds(const FilaPrueba& fila, const QString& atributos = {});

// An archive of these entries, in order.
void EscriboZip(const QString& ruta, const QVector<QPair<QString, QByteArray>>& entradas);

// The layout's field names of a kind, as a header row.
FilaPrueba EncabezadoPrueba(const QVector<FilaDisenio>& disenio);
// A fixed-position line typed as a suite types what a person keys in: texts as texts, numbers
// as numbers (digits in a text column too, unless they start with 0), the percentage as a
// percentage, dates as dates (00000000 as 0).
FilaPrueba FilaDeLinea(const QVector<FilaDisenio>& disenio, const QString& lineaFija);
FilaPrueba FilaDeLinea(const QVector<FilaDisenio>& disenio, const FormatosCampo& formatos, const QString& lineaFija);
