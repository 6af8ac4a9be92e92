#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace reports {

// Error numbers of the report engine and of the printouts (0: no error).
enum NumeroFalla {
    kSinFalla = 0,
    kSinPlantilla = 20504,      // the template file is missing or unreadable
    kFormulaInvalida = 20510,   // a formula slot is not "Name = 'value'"
    kPlantillaInvalida = 20515, // the template does not parse
    kSinDatos = 20520,          // data file 0 is missing
    kErrorDatos = 20525,        // data file 0 cannot be read
    kSinImpresora = 20545,      // no printer installed
    kErrorImpresion = 20546,    // the printer refused the job
    kErrorArchivo = 20550,      // a PDF file cannot be written
    kSinVentana = 20560,        // preview asked for without a preview window
    kDetenido = 20570,          // the person stopped a print or a PDF halfway
};

// What went wrong in a report job; numero 0 means it went well.
struct FallaReporte {
    int numero = kSinFalla;
    QString texto;
    explicit operator bool() const { return numero != kSinFalla; }
};

// A finished printout that can paint itself page by page on a printer, a PDF or a preview.
class Impreso {
public:
    virtual ~Impreso() = default;
    // Document name for the print queue and the PDF.
    virtual QString titulo() const = 0;
    // Paper, orientation and margins; the device gets it before painting.
    virtual QPageLayout disposicion() const = 0;
    // Paints every page on a device already set to disposicion(); false when it refuses to paint.
    virtual bool pinto(QPagedPaintDevice& dispositivo) const = 0;
    // The same for a device that must be told before its painter ends that the job was stopped
    // halfway (a printer would send what it holds): `alDetener` runs then, and the stop goes on.
    virtual bool pinto(QPagedPaintDevice& dispositivo, const std::function<void()>& alDetener) const {
        (void)alDetener;
        return pinto(dispositivo);
    }
    // The text as printed, pages separated by form feeds: what recording printers and tests read.
    virtual QString texto() const = 0;
};

}  // namespace reports
