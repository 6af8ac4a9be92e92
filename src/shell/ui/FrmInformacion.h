#pragma once

#include <QDialog>

// The notice on which quantities each kind of company reports.
class FrmInformacion : public QDialog {
    Q_OBJECT
public:
    explicit FrmInformacion(QWidget* parent = nullptr);
};
