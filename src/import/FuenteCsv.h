#pragma once

#include "import/FormatosCampo.h"
#include "import/FuenteCampos.h"

// Records of a spreadsheet's CSV export: the first row names the columns (EncabezadoCsv); each
// later row gives the fields a fixed-position line would give (NumerosCsv). A header that does
// not fit the kind is refused at its line and nothing further is read; rows whose cells are all
// blank (a spreadsheet saves them after its last row) are no records, and a header without any
// row is refused as an empty file. The decimal mark and the order of slash dates come from
// the file itself (PruebasArchivo), the usual mark from the separator (";" and tab: comma, ",":
// point): a row whose numbers or dates could be read two ways waits, with the rows after it,
// until a later row proves the mark or the order, or the file ends, so the file is read once.
class FuenteCsv : public FuenteCampos {
public:
    explicit FuenteCsv(FormatosCampo formatos);
    std::unique_ptr<RegistrosArchivo> registros(LectorLineas& lector, const TipoImportacion& tipo) const override;

    static QString mensajeComillas();
    static QString mensajeLarga();
    static QString mensajeColumnas();
    static QString mensajeMenosColumnas();

private:
    FormatosCampo formatos_;
};
