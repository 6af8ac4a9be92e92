// A workbook read as the import's source for each kind: the sheet found by its header, the
// cells made fields by the header's columns. An archive naming content.xml is taken for an
// .ods, any other for an .xlsx, so one corpus holds both.
#include <QByteArrayView>
#include <QString>

#include "ConsumeRecords.h"
#include "DisenioEntregado.h"
#include "InputFile.h"
#include "import/Disenio.h"
#include "import/FuentePlanilla.h"
#include "import/LectorLineas.h"

namespace {

void leo(const QString& ruta, const QString& tipo) {
    const auto kind = TipoEntregado(tipo);
    const FuentePlanilla fuente(FormatosEntregados(tipo), ruta);
    LectorLineas sinUso;  // a workbook source opens the file itself
    const auto registros = fuente.registros(sinUso, *kind);
    consumeRecords(*registros, tipo);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InputFile xlsx(".xlsx");
    static InputFile ods(".ods");
    const bool esOds = QByteArrayView(data, static_cast<qsizetype>(size)).contains("content.xml");
    const QString& ruta = (esOds ? ods : xlsx).write(data, size);
    for (const QString& tipo : {TiposImportacion::Titulares, TiposImportacion::Cuotapartistas, TiposImportacion::Fundaciones})
        leo(ruta, tipo);
    return 0;
}
