#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "import/FuenteCampos.h"

class ValoresStaging;

namespace db {
class Database;
}  // namespace db

// The declaration an import writes into.
struct DeclaracionImportada {
    double cuit = 0;
    double periodo = 0;
};

// A staged record: its place among the file's records (the line of a fixed-position file) and
// its Edit number (0 for kinds without one).
struct FilaStaging {
    qint64 linea = 0;
    double edit = 0;
};

// What sets one kind of import file apart. The reading loop, the error log, the staging
// transaction, the file-wide checks and the commit are shared; a kind supplies its field count,
// record length, rules, staging row and the columns of its commit.
class TipoImportacion {
public:
    virtual ~TipoImportacion() = default;

    virtual QString tipo() const = 0;  // layout kind, DisenioImportacion.Tipo
    virtual int cantidadCampos() const = 0;
    virtual int longitudRegistro() const = 0;
    virtual QString mensajeLongitud() const = 0;

    // Reads what the rules consult, once per run, before the first line.
    // `reemplaza`: the declaration's rows are replaced by this run, not added to.
    virtual void preparo(db::Database& referencia, db::Database& declaraciones, bool reemplaza) = 0;
    // The messages of the failed rules of one record, in rule order.
    virtual QStringList valido(const Campos& campos) const = 0;

    // The final table's columns a valid line fills, and its values in that order. Runs on the reading
    // thread, as valido does: both only read what preparo loaded.
    virtual QStringList columnasStaging() const = 0;
    virtual void valores(const Campos& campos, const FilaStaging& fila, ValoresStaging& valores) const = 0;

    // The table the rows are written to, its columns (those of columnasStaging), and whether
    // rows are numbered by Edit.
    virtual QString tablaFinal() const = 0;
    virtual QStringList columnasFinal() const = 0;
    virtual bool numeraEdit() const = 0;
    // The greatest Edit among the declaration's rows of tablaFinal, 0 when it has none.
    virtual double ultimoEdit(db::Database& declaraciones, const DeclaracionImportada& declaracion) const;

    // The columns that identify one holder for the duplicate and existing checks; the
    // last two are the document type and number.
    virtual QStringList columnasDocumento() const = 0;
    // Between type and number in the DUPLICADO message.
    virtual QString separadorDuplicado() const = 0;

    // What a spreadsheet's cells need beside the layout: the fields (from 1) of amounts,
    // quantities and percentages, where a blank cell is 0, and the field of the document type,
    // the number being the next one.
    virtual QVector<int> camposCantidad() const = 0;
    virtual int campoTipoDocumento() const = 0;
};
