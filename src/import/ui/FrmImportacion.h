#pragma once

#include <QDialog>

#include "shell/AppContext.h"

class ModeloDisenio;
struct ImportesFundacion;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The import screen of one kind: the layout grid, the replace box, the amounts of a foundation,
// and the button that chooses the file and runs the whole import.
class FrmImportacion : public QDialog {
    Q_OBJECT
public:
    // How the screen was left.
    enum Salida { Salio = 0, ConErrores = 2 };

    FrmImportacion(AppContext& ctx, const QString& tipo, QWidget* parent = nullptr);
    ~FrmImportacion() override;

public slots:
    void reject() override;

private:
    class Observador;
    class Lectura;

    void construyo();
    QWidget* construyoImportes();
    void inicializo();
    void preparoReemplazo();
    void reemplazaCambiado();
    void busco();
    bool pidoArchivo();
    bool eligoHoja();
    void importo();
    void guardoPlantilla();
    void salgo();
    void leyendo(bool si);
    void enfoco(const QString& nombre);
    ImportesFundacion importes() const;

    AppContext& ctx_;
    QString tipo_;
    bool leyendo_ = false;

    QRadioButton* optPartSoc_ = nullptr;
    QRadioButton* optFondo_ = nullptr;
    QRadioButton* optFunda_ = nullptr;
    QTableView* dbGridImp_ = nullptr;
    ModeloDisenio* modelo_ = nullptr;
    QLabel* lblCsv_ = nullptr;
    QGroupBox* frame4_ = nullptr;
    QLineEdit* txtPN_ = nullptr;
    QLineEdit* txtPNActividadExenta_ = nullptr;
    QLineEdit* txtTA_ = nullptr;
    QLineEdit* txtTAActividadExenta_ = nullptr;
    QCheckBox* chkReemplaza_ = nullptr;
    QPushButton* btnBuscar_ = nullptr;
    QPushButton* btnSale_ = nullptr;
    QPushButton* btnPlantilla_ = nullptr;
    QLineEdit* txtArchivo_ = nullptr;
    QString captionBuscar_;
    QString hoja_;  // the workbook's sheet chosen, empty when it has one
};
