#pragma once

#include <QStringList>

#include "import/FormatosCampo.h"
#include "import/FuenteCampos.h"

// Records of a workbook (.xlsx, .ods): the sheet is the one named, or else the first whose
// first row holding anything names the kind's columns (as a CSV header does); each later row
// holding anything is a record at its row number, its cells typed by the sheet (CeldasPlanilla)
// and then made into fields as a CSV file's are. A workbook that cannot be read is refused as
// a whole, at line 0, with the reason; so are a missing sheet and a workbook without the kind's
// columns, naming the sheets it has.
class FuentePlanilla : public FuenteCampos {
public:
    FuentePlanilla(FormatosCampo formatos, QString ruta, QString hoja = {});
    bool leeLineas() const override { return false; }
    std::unique_ptr<RegistrosArchivo> registros(LectorLineas& lector, const TipoImportacion& tipo) const override;

    static QString mensajeSinHoja(const QString& hoja, const QStringList& hojas);
    static QString mensajeSinColumnas(const QStringList& hojas);

private:
    FormatosCampo formatos_;
    QString ruta_;
    QString hoja_;
};

// The sheets of a workbook in order, and the one an import reads when none is named: the index
// of the first whose first row holding anything names the kind's columns, -1 when none does.
struct HojasDeLibro {
    QStringList nombres;
    int conColumnas = -1;
};
// Empty with `falla` set when the workbook cannot be read.
HojasDeLibro HojasConColumnas(const QString& ruta, const FormatosCampo& formatos, QString& falla);
