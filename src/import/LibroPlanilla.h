#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "import/ArchivoZip.h"
#include "import/CeldasPlanilla.h"
#include "import/XmlEntrada.h"

// A merged area of a sheet, its first and last rows as the suite numbers them, its columns from 0.
struct AreaCombinada {
    qint64 primeraFila = 0, ultimaFila = 0;
    int primeraColumna = 0, ultimaColumna = 0;
};

// A workbook read sheet after sheet, row after row, in one pass: nothing of a sheet is held
// beyond the row at hand (an .xlsx holds its shared strings, the one table a sheet refers to).
class LibroPlanilla {
public:
    // LibreOffice holds at most this many sheets; Excel, as many as memory allows. A sheet's
    // name has at most 31 characters in Excel: past these UTF-8 bytes it is a crafted one.
    static constexpr int kHojasMaximas = 10000;
    static constexpr size_t kNombreHojaMaximo = 1024;

    virtual ~LibroPlanilla() = default;

    // Opens the workbook at `ruta` by its extension (.xlsx or .ods, any case); the message says
    // why it cannot be read.
    static std::unique_ptr<LibroPlanilla> abro(const QString& ruta, QString& falla);

    // Moves to the next sheet in the workbook's order; false after the last one or on a failure.
    virtual bool siguienteHoja(QString& nombre) = 0;
    // The next row of the sheet holding any cell that is not empty; false at its end or on a failure.
    virtual bool siguienteFila(FilaPlanilla& fila) = 0;
    // The columns a row keeps from now on (the header's); cells beyond only mark masColumnas.
    void limito(int columnas) { limite_ = columnas; }
    // The rows wanted are read: the rest of the part being read is inflated, not taken apart,
    // so that it is known whole before anything read from it is kept or refused; a damaged
    // part's failure takes the place of any other. False on a failure (falla()). Nothing more
    // of the part is read after it.
    bool terminoLectura() { return xml_.leoHastaElFin(); }
    // Whether a sheet passed over is first read to its end and checked whole (the default), so
    // that a damaged sheet decides nothing; a look that keeps nothing (the choice of a sheet
    // offered to the user) may spare it.
    void verificoHojasPasadas(bool si) { verificaHojas_ = si; }

    const QString& falla() const { return xml_.falla(); }
    // The merged areas of the sheet read, once its rows are read (an .xlsx lists them after its
    // rows); the first kCombinadasMaximas only.
    const std::vector<AreaCombinada>& combinadas() const { return combinadas_; }
    static constexpr size_t kCombinadasMaximas = 4096;
    // Bytes held while the sheets are read (an .xlsx's shared strings).
    virtual qint64 memoriaRetenida() const { return 0; }
    int porcentaje() const { return xml_.porcentaje(); }

protected:
    LibroPlanilla() : xml_(zip_) {}
    // Reads what the sheets need before the first one (names, shared strings, styles).
    virtual std::optional<QString> preparo() = 0;
    // Keeps a cell read at `columna` (from 0) in the row.
    void guardo(FilaPlanilla& fila, int columna, const CeldaPlanilla& celda) const;
    // Empties the row for the cells of row `numero`, keeping its memory.
    static void empiezo(FilaPlanilla& fila, qint64 numero);
    static bool conDatos(const FilaPlanilla& fila);
    void agregoCombinada(const AreaCombinada& area) {
        if (combinadas_.size() < kCombinadasMaximas) combinadas_.push_back(area);
    }

    ArchivoZip zip_;
    XmlEntrada xml_;
    int limite_ = kColumnasMaximas;
    bool verificaHojas_ = true;
    QString hoja_;  // the sheet being read, for messages
    std::vector<AreaCombinada> combinadas_;  // of the sheet being read
};

QString MensajeDemasiadasHojas();

// The two kinds of workbook (LibroXlsx.cpp, LibroOds.cpp), not yet opened.
std::unique_ptr<LibroPlanilla> LibroXlsxNuevo();
std::unique_ptr<LibroPlanilla> LibroOdsNuevo();

// The extensions read as workbooks.
bool EsPlanilla(const QString& ruta);
bool EsOds(const QString& ruta);
