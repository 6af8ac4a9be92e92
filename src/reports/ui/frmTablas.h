#pragma once

#include <QDialog>
#include <optional>

#include "db/Database.h"
#include "reports/TablasSistema.h"
#include "shell/AppContext.h"

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The system tables viewer: browse the reference tables, print the one shown on the printer and
// export it as a ";"-separated text file. The caller sets the title and shows it modally.
class frmTablas : public QDialog {
    Q_OBJECT
public:
    explicit frmTablas(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the table of that name (as listed); a name the viewer does not know changes nothing.
    void muestroTabla(const QString& nombre);
    QString tablaMostrada() const { return nombre_; }

private:
    void cargo();
    void imprimo();
    void exporto();

    AppContext& ctx_;
    db::Database referencia_;
    QComboBox* cmbTablas = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* Data1 = nullptr;
    QPushButton* BtnExp = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* BtnSale = nullptr;
    QString nombre_;
    std::optional<reports::VistaTabla> vista_;
    reports::DatosTabla datos_;
};
