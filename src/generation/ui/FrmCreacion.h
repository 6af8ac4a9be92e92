#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <optional>

#include "generation/DatosGeneracion.h"
#include "generation/EscritorPresentacion.h"
#include "shell/AppContext.h"

class CajaAvance;
class Verificador;

// The progress window of the writer: once shown it writes the presentation, reports a failure
// and closes itself. It cannot be closed while writing.
class FrmCreacion : public QDialog {
    Q_OBJECT
public:
    FrmCreacion(AppContext& ctx, Verificador& verificador, generation::DatosGeneracion datos,
                QWidget* parent = nullptr);

    // The writer's result, once the window has run it.
    const std::optional<generation::Presentacion>& presentacion() const { return presentacion_; }
    // For tests: the writer, to hook into its records.
    generation::EscritorPresentacion& escritor() { return escritor_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void escribo();
    void avanzo(int porcentaje);

    generation::EscritorPresentacion escritor_;
    generation::DatosGeneracion datos_;
    std::optional<generation::Presentacion> presentacion_;
    CajaAvance* caja_ = nullptr;
    QElapsedTimer desdePintura_;
    bool empezada_ = false;
    bool escribiendo_ = false;
};
