/*
 * Declares the dialog that asks where a generated presentation goes and then runs its output. The
 * caller passes the presentation, and may inject the transfer component and the drive service;
 * when it does not, the dialog builds and owns its own.
 */
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "generation/DatosGeneracion.h"
#include "generation/SalidaPresentacion.h"
#include "shell/AppContext.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeView;
class ServicioUnidades;
class Transferencia;

// "Generar CD / Disquete / Archivo": the user picks the destination folder on a drive and
// confirms; the output of the presentation (SalidaPresentacion) then runs.
class frmSoportes : public QDialog {
    Q_OBJECT
public:
    // Without a transfer component or drive service the stand-in and the mounted volumes are used.
    frmSoportes(AppContext& ctx, const generation::Presentacion& presentacion, QWidget* parent,
                Transferencia* transferencia = nullptr, const ServicioUnidades* unidades = nullptr);
    ~frmSoportes() override;

    // The text of the folder field, which is what "Si" hands to the output.
    QString destino() const;

    // Overridden so that every way of closing passes through `cierro` first.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void construyo();
    QWidget* construyoDestino();
    void cargo();

    void eligoUnidad(int indice);
    void seleccionoUnidad(const QString& raiz);
    void muestroUnidad(const QString& raiz);
    void sigoDestino();
    void alMoverArbol();
    void fijoDestino(const QString& carpeta);
    void examino();
    void creoCarpeta();
    void acepto();
    void muestroArchivos(const QString& copiado, const QString& pdf);

    AppContext& ctx_;
    // These are set only when the matching constructor argument was null.
    std::unique_ptr<Transferencia> transferenciaPropia_;
    std::unique_ptr<ServicioUnidades> unidadesPropias_;
    // Points at the injected service or at `unidadesPropias_`.
    const ServicioUnidades* unidades_;
    // Declared after `transferenciaPropia_` because it is constructed from it.
    generation::SalidaPresentacion salida_;
    // The same order as the drive list, so list indexes and root indexes coincide.
    QStringList raices_;
    // The drive whose folders the tree shows; `fijoDestino` moves the tree only within it.
    QString unidadMostrada_;
    // The fallback drive when another one cannot be read.
    QString unidadPrograma_;
    bool cerrada_ = false;
    // True while the view should keep the chosen folder in sight as the model loads.
    bool sigoDestino_ = false;

    QTabWidget* tab_ = nullptr;
    QComboBox* cmbUnidades2_ = nullptr;
    QTreeView* dir1_ = nullptr;
    QFileSystemModel* modelo_ = nullptr;
    QLineEdit* txtCarpeta_ = nullptr;
    QPushButton* btnExaminar_ = nullptr;
    QPushButton* btnCrear_ = nullptr;
    QCheckBox* chkInternet_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* lblArchivos_ = nullptr;
    QPushButton* btnSi_ = nullptr;
    QPushButton* btnNo_ = nullptr;
};
