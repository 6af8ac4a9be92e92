#pragma once

#include <QString>
#include <optional>

#include "db/CachePaginas.h"
#include "db/Database.h"
#include "import/FilasAnteriores.h"
#include "import/FuenteCampos.h"
#include "import/TipoImportacion.h"

class DocumentosStaging;

namespace db {
class Database;
}

struct OpcionesImportacion {
    OpcionesImportacion(QString ruta_ = {}, bool reemplaza_ = true, QString hoja_ = {})
        : ruta(std::move(ruta_)), reemplaza(reemplaza_), hoja(std::move(hoja_)) {}

    QString ruta;
    // The replace box checked: the declaration's rows are replaced. Unchecked (or disabled over
    // an empty declaration) the rows are added after the existing ones.
    bool reemplaza = true;
    QString hoja;  // a workbook's sheet; empty: the first that names the kind's columns
};

// Told of the reading's progress at most about twenty times a second, between the file-wide
// checks and once more just before the commit; answering false stops the run. Once alGrabar()
// is told, the commit has started and can no longer be stopped.
class ObservadorImportacion {
public:
    virtual ~ObservadorImportacion() = default;
    virtual bool avance(qint64 linea, int porcentaje) = 0;
    virtual void alGrabar() {}
};

struct ResultadoLectura {
    qint64 lineas = 0;
    bool cancelado = false;
};

struct ResultadoImportacion {
    enum class Estado { Importado, ConErrores, Cancelado };
    Estado estado = Estado::Importado;
    qint64 lineas = 0;   // lines read
    qint64 filas = 0;    // rows committed
    qint64 errores = 0;  // errors of the log, its notes aside
};

// One import run of one kind into the open declaration. All or nothing: rows reach the final
// table only when the whole file produced no error.
class Importacion {
public:
    Importacion(db::Database& declaraciones, db::Database& referencia, TipoImportacion& tipo,
                const DeclaracionImportada& declaracion);

    Importacion(const Importacion&) = delete;
    Importacion& operator=(const Importacion&) = delete;

    // The page cache of a run, in KiB: room for the indexes of the rows written so far (an
    // entry of each index is some 30 bytes, and a cached page of 1 KiB costs about a third more),
    // grown as they are written, within a ceiling from which what the source holds (a workbook's
    // shared strings) is taken, though never below a floor.
    static constexpr qint64 kCacheInicialKb = 16 * 1024;
    static constexpr qint64 kBytesCachePorFila = 80;
    static constexpr qint64 kCacheKb = 144 * 1024;  // the ceiling
    static constexpr qint64 kCacheMinimoKb = 32 * 1024;
    static qint64 cacheKb(qint64 filas, qint64 retenidaBytes);

    // Reads and validates the file in the run's one transaction: failed rules go to TblErrores
    // (emptied first), valid lines straight into the kind's final table after its last row, then
    // the file-wide checks run over those rows. With errors the rows go and the log is committed;
    // without, the run stays open for GraboTablaRegistro. A file that cannot be read or a failure
    // of the database is logged like a rule. A stopped run leaves the declaration and the log as
    // they were before it.
    ResultadoLectura ValidoArchivo(const FuenteCampos& fuente, const OpcionesImportacion& opciones,
                                   ObservadorImportacion* observador = nullptr);

    // Commits the run ValidoArchivo left open, deleting first the declaration's earlier rows when
    // replacing; answers the rows written. Nothing (0 rows) when no run is open. A failure of the
    // database rolls the run back and propagates.
    qint64 GraboTablaRegistro(bool reemplaza);

    // The whole run, with the source the file's name asks for (the saved layout's positions once
    // GraboDisenio has run, or a CSV file's columns): read, and commit when the log is empty.
    // A stop answered at any point before the commit starts leaves the declaration as it was.
    ResultadoImportacion Importo(const OpcionesImportacion& opciones, ObservadorImportacion* observador = nullptr);

private:
    qint64 lineasLeidas(const FuenteCampos& fuente, const OpcionesImportacion& opciones, ObservadorImportacion* observador,
                        DocumentosStaging& documentos, bool& aceptado, bool& cancelado);
    void empiezoDeNuevo();
    // The run rolled back and the log emptied, for a failure to be logged alone.
    void descartoCorrida();

    db::Database& declaraciones_;
    db::Database& referencia_;
    TipoImportacion& tipo_;
    DeclaracionImportada declaracion_;
    qint64 lineaActual_ = 0;
    QStringList notas_;  // how the file was read, atop a listing
    db::CachePaginas cache_;  // given back when the run is over
    std::optional<db::Transaction> corrida_;  // the run's one transaction, open until its commit
    qint64 frontera_ = 0;  // the final table's last rowid before the run: the run's rows follow it
    FilasAnteriores anteriores_;  // the declaration's rows before the run, replaced at the commit
    qint64 escritas_ = 0;
};
