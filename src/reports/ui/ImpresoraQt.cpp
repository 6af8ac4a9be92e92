#include "reports/ui/ImpresoraQt.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

bool ImpresoraQt::instalada() const {
    return !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

FallaReporte ImpresoraQt::imprimo(const Impreso& impreso) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> todas = QPrinterInfo::availablePrinters();
        if (todas.isEmpty()) return FallaSinImpresora();
        info = todas.first();
    }
    QPrinter impresora(info, QPrinter::HighResolution);
    impresora.setDocName(impreso.titulo());
    impresora.setPageLayout(impreso.disposicion());
    // A stopped job is aborted before its painter ends, so the spooler is never given it.
    if (!impreso.pinto(impresora, [&impresora] { impresora.abort(); }))
        return {kErrorImpresion, QStringLiteral("No se pudo imprimir en %1.").arg(info.printerName())};
    return {};
}

}  // namespace reports
