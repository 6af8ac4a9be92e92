#pragma once

#include <QDialog>
#include <memory>

#include "reports/Listado.h"
#include "shell/AppContext.h"

class QFrame;
class QLabel;
class QPushButton;
class VistaPaginas;

// The listing window: previews a report of the engine, filling the window, and prints it or
// saves it as PDF. The opener sets cTpro (and TipoImportacion for the error listing, code "6")
// and calls Inicializo.
class FrmListado : public QDialog, public reports::VistaReporte {
    Q_OBJECT
public:
    explicit FrmListado(AppContext& ctx, QWidget* parent = nullptr);
    ~FrmListado() override;

    QString cTpro;             // report code
    QString cTitulo;           // window caption, named by the box that opens it
    int TipoImportacion = 1;   // import kind named by the error listing

    // Leaving the error listing sets this flag of the import screen, which then comes back.
    void setBanderaRegreso(bool* bandera) { banderaRegreso_ = bandera; }

    // Sets the engine up for cTpro and shows the window modally; answers exec()'s result.
    int Inicializo();
    // Inicializo without showing, for whoever shows the window itself.
    void preparo();

    // Runs the report of `codigo` to `destino`; a failure is reported in an "ATENCION" box.
    // Answers the engine's result (0 when done).
    int GeneroConsultas(const QString& codigo, reports::Destino destino);

    // Every way out (Salir, Esc, the close box) passes here: refused while the report is being
    // produced; leaving the error listing sets the import screen's return flag.
    void done(int resultado) override;

    void muestro(std::shared_ptr<const reports::Reporte> reporte) override;
    std::shared_ptr<const reports::Reporte> reporteMostrado() const { return reporte_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void ubico();
    void imprimo();
    void guardoPdf();
    void salgo();

    AppContext& ctx_;
    reports::Listado& listado_;  // the run's report engine
    VistaPaginas* vista_ = nullptr;
    QLabel* lblTitulo = nullptr;  // the report window's title, above the pages
    QFrame* Pintura1 = nullptr;
    QPushButton* BtnSalir = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnPdf = nullptr;
    std::shared_ptr<const reports::Reporte> reporte_;
    bool* banderaRegreso_ = nullptr;
    bool preparado_ = false;
    bool mostrado_ = false;
    bool generando_ = false;
};
