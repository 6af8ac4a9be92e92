#pragma once

#include <QString>
#include <QVector>
#include <memory>

#include "export/CeldasExportacion.h"

namespace exportacion {

enum class FormatoPlanilla { Xlsx, Csv };

// Writes one sheet, row after row: the header, then the rows. A failure is kept (falla()) and
// every later call does nothing, so the caller checks once, at the end.
class EscritorPlanilla {
public:
    virtual ~EscritorPlanilla() = default;
    virtual void encabezado(const FormatosCampo& formatos) = 0;
    virtual void fila(const QVector<Celda>& celdas) = 0;
    // Finishes the file; false on a failure, now or earlier.
    virtual bool cierro() = 0;
    const QString& falla() const { return falla_; }
    bool fallo() const { return !falla_.isEmpty(); }

protected:
    // `nombre`: the file as messages name it (the person's choice, not a scratch file).
    explicit EscritorPlanilla(QString nombre) : nombre_(std::move(nombre)) {}
    const QString& nombre() const { return nombre_; }
    void fallo(const QString& motivo) {
        if (falla_.isEmpty()) falla_ = motivo;
    }

private:
    QString nombre_;
    QString falla_;
};

// A writer into the file at `ruta` (which exists, empty); `hoja` names a workbook's sheet and
// `nombre` the file in messages.
std::unique_ptr<EscritorPlanilla> CreoEscritor(FormatoPlanilla formato, const QString& ruta, const QString& hoja,
                                               const QString& nombre);

}  // namespace exportacion
