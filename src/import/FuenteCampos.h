#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <memory>
#include <optional>

#include "import/Disenio.h"

class LectorLineas;
class TipoImportacion;

namespace db {
class Database;
}

// The field texts of one record, as views into its line.
using Campos = QVector<QStringView>;

// One record of an import file as the rules receive it.
struct Registro {
    qint64 linea = 0;   // the file's line it begins on: its messages are logged there
    qint64 numero = 0;  // its place among the file's records, from 1 (the Edit when replacing)
    Campos campos;      // valid until the next record is read
    QStringList mensajes;  // the source's own refusals of the record, before any rule
    bool completo = true;  // false: the record's shape is wrong and no rule runs for it
};

// The records of one opened file, in order.
class RegistrosArchivo {
public:
    virtual ~RegistrosArchivo() = default;
    // The next record; false at the end of the file or after a failure of the line reader.
    virtual bool siguiente(Registro& registro) = 0;
    // Once the records are read: how the file was read and what in it the user may want to
    // check, for the top of an error listing, one note a row. Notes are no errors.
    virtual QStringList notas() const { return {}; }
    // How much of the file is read, when the source measures it itself (a workbook's archive).
    virtual std::optional<int> porcentaje() const { return std::nullopt; }
    // Bytes the source holds while its records are read, beyond a record's (a workbook's shared
    // strings), so that the run can leave them room.
    virtual qint64 memoriaRetenida() const { return 0; }
};

// Where the field texts of a record come from. The rules of each kind see only the texts, so a
// new source needs no change to them.
class FuenteCampos {
public:
    virtual ~FuenteCampos() = default;
    // Whether the records come from the file's text lines, read by the reader the run opens;
    // a source that is false opens and reads the file itself (a workbook).
    virtual bool leeLineas() const { return true; }
    // Reads the records of a file the reader has opened, `tipo.cantidadCampos()` fields each.
    virtual std::unique_ptr<RegistrosArchivo> registros(LectorLineas& lector, const TipoImportacion& tipo) const = 0;
};

// Fixed positions: field k is `longitud` characters from `desde`, shorter or empty where the
// line ends before. The shape is right when the line is at least `longitudRegistro` long and the
// cut lengths add up to it. One line is one record.
class CortePorPosiciones : public FuenteCampos {
public:
    CortePorPosiciones(Posiciones posiciones, qint64 longitudRegistro);
    // Cuts `linea` into `cantidad` texts; false when the record's shape is wrong.
    bool corto(const QString& linea, int cantidad, Campos& campos) const;
    std::unique_ptr<RegistrosArchivo> registros(LectorLineas& lector, const TipoImportacion& tipo) const override;

private:
    Posiciones posiciones_;
    qint64 longitudRegistro_;
};

// A file whose name ends in ".csv" (any case) is read as a spreadsheet's CSV export.
bool EsArchivoCsv(const QString& ruta);
// A CSV file or a workbook: its first row names the columns, the layout's positions play no part.
bool NombraColumnas(const QString& ruta);

// The source for the file at `ruta` of the kind: a workbook (.xlsx, .ods; from its sheet
// `hoja` when given) or CSV by its column names, any other file by the positions of the
// layout's working copy (tmpImportacion).
std::unique_ptr<FuenteCampos> CreoFuenteCampos(db::Database& declaraciones, const TipoImportacion& tipo,
                                               const QString& ruta, const QString& hoja = {});
