#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

// The five-second window shown while the program loads; it cannot be dismissed earlier.
class FrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget* parent = nullptr);

    int contador() const { return contador_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override {}

private:
    void tick();

    QTimer timer_;
    QLabel* deslizante_ = nullptr;
    int contador_ = 0;
    int paso_ = 0;
};
