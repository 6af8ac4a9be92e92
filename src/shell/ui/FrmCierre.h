#pragma once

#include <QDialog>
#include <QTimer>

// Shown while the program closes; it closes itself after a second and a half.
class FrmCierre : public QDialog {
    Q_OBJECT
public:
    explicit FrmCierre(QWidget* parent = nullptr);

protected:
    void reject() override {}

private:
    QTimer timer_;
    int contador_ = 0;
};
