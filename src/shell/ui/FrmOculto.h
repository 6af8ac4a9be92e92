#pragma once

#include <QDialog>
#include <functional>

// A hidden window through which the import screen is shown again from a fresh state: it closes
// itself on activation and runs the reopening.
class FrmOculto : public QDialog {
    Q_OBJECT
public:
    explicit FrmOculto(std::function<void()> reabrir, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> reabrir_;
};
