#pragma once

#include <QString>
#include <QVector>
#include <vector>

#include "import/FuenteCampos.h"
#include "import/ValorDeCelda.h"

class TipoImportacion;

// The fields of a record made from the cells of a row that names its columns (a CSV file, a
// workbook's sheet): each field from the column the header gave it, as ValorDeCelda makes it,
// and a CUIT typed with its dashes taken as its digits. Shared by every such source, so that
// each reads its cells and leaves the fields to this.
class CamposDeCeldas {
public:
    // The kind's amounts, quantities and percentages read a blank cell as 0.
    CamposDeCeldas(FormatosCampo formatos, const TipoImportacion& tipo);

    const FormatosCampo& formatos() const { return formatos_; }
    // Fills the record's fields (valid until the next call) and adds a message for each cell
    // that does not fit its field or cannot be read.
    void armo(const QVector<CeldaFuente>& celdas, const QVector<int>& columnaDeCampo, const ConvencionesCsv& convenciones,
              Registro& r);

    static void incompleto(Registro& r, const QString& mensaje);

private:
    // A field whose digits were written into cifras_.
    struct Escrito {
        int campo;
        qsizetype desde;
        qsizetype largo;
    };

    FormatosCampo formatos_;
    int cantidad_;
    int tipoDocumento_;  // field index of the document type
    QString cifras_;     // the digits of the record's numbers one after another
    std::vector<Escrito> escritos_;
};
