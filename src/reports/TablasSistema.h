#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "db/Database.h"
#include "reports/Impreso.h"

// The system tables viewer without its window: which reference tables it lists, what it
// shows of each, the printout and the export.
namespace reports {

// Remainders after "TBL" of the reference tables, in the database's order, leaving out
// POSICIONES and PERIODO.
QStringList ListoTablas(const db::Database& referencia);

// How a value of the query is given: as stored, as a two-digit code or upper-cased.
enum class Ajuste { Ninguno, DosDigitos, Mayusculas };

// What the viewer shows of a table: the query and the three grid columns.
struct VistaTabla {
    QString tabla;              // in the reference database
    QString orden;              // the query's order column
    QStringList origen;         // the stored columns read
    QList<Ajuste> ajustes;      // one per column read
    QStringList columnas;       // the query's columns, as the grid's data source names them
    QStringList grilla;         // the data columns shown in the grid's three columns ("" = hidden)
    QString tituloTercera;      // caption of the third column ("" when hidden)
};
// nullopt for a name the viewer does not know (compared in upper case).
std::optional<VistaTabla> VistaDeTabla(const db::Database& referencia, const QString& nombre);

// The query's rows, every value as text (whole numbers without decimals, codes of provinces
// and document types as two digits, their names upper-cased).
struct DatosTabla {
    QStringList columnas;
    QList<QStringList> filas;
    // The value of one data column of a row; empty for "".
    QString valor(int fila, const QString& columna) const;
};
DatosTabla LeoTabla(db::Database& referencia, const VistaTabla& vista);

// Captions of the grid's three columns.
QStringList TitulosGrilla(const VistaTabla& vista);

// The printout: one row's pieces "CAPTION: VALUE     " (hidden, empty and row-number columns
// left out), gathered in lines of at most 200 characters.
QStringList LineasDeFila(const QStringList& titulos, const QStringList& valores);

// Builds the print work table tmpListado in the declaration database from the grid's rows
// (row number as "000", one row per printed line), in one transaction; reads it back in order.
void GraboTmpListado(db::Database& declaraciones, const VistaTabla& vista, const DatosTabla& datos);
QStringList LeoTmpListado(db::Database& declaraciones);

// One printed page: two heading lines with their right-hand texts, then at most 61 lines.
struct PaginaTabla {
    QString izquierda1, derecha1, izquierda2, derecha2;
    QStringList lineas;
};
constexpr int kLineasPorPagina = 61;
QList<PaginaTabla> PaginoTabla(const QStringList& detalles, const QString& tabla, const QDate& hoy);

// The printout of a table: A4 portrait, 9-point text placed by character cells of 1/12 inch.
class ImpresoTabla : public Impreso {
public:
    ImpresoTabla(QString tabla, QList<PaginaTabla> paginas);
    QString titulo() const override;
    QPageLayout disposicion() const override;
    bool pinto(QPagedPaintDevice& dispositivo) const override;
    QString texto() const override;
    const QList<PaginaTabla>& paginas() const { return paginas_; }

private:
    QString tabla_;
    QList<PaginaTabla> paginas_;
};

// Writes "<carpeta>/<nombre>.txt" (Windows-1252, CR LF): the column names, then one line per
// row, ";" separated, trimmed and upper-cased, all but the first entry normalised. An empty
// table gives the header line alone. The file appears complete or not at all.
FallaReporte ExportoTabla(const DatosTabla& datos, const QString& carpeta, const QString& nombre);
QStringList LineasExportacion(const DatosTabla& datos);

}  // namespace reports
