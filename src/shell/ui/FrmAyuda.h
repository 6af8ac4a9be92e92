#pragma once

#include <QDialog>

// The help file of the program folder in a browser window.
class FrmAyuda : public QDialog {
    Q_OBJECT
public:
    FrmAyuda(const QString& archivo, QWidget* parent = nullptr);
};
