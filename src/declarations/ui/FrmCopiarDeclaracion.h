#pragma once

#include <QDialog>
#include <optional>

#include "declarations/Declaraciones.h"
#include "shell/AppContext.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Creates the declaration of a later period from the open one: its header as a new original
// declaration with a new net worth, and every detail row of its period.
class FrmCopiarDeclaracion : public QDialog {
    Q_OBJECT
public:
    // `patrimonioNeto`: the selection screen's net worth, where the new one starts.
    FrmCopiarDeclaracion(AppContext& ctx, const QString& patrimonioNeto, QWidget* parent = nullptr);

    // The declaration the copy created; empty until a copy succeeded.
    const std::optional<declarations::ClaveDeclaracion>& copiada() const { return copiada_; }

private:
    void construyo(const QString& patrimonioNeto);
    QWidget* construyoOrigen();
    QWidget* construyoDestino(const QString& patrimonioNeto);
    QWidget* construyoBotones();
    void acepto();
    bool copio(const declarations::PedidoCopia& pedido);

    AppContext& ctx_;
    std::optional<declarations::ClaveDeclaracion> copiada_;

    QLineEdit* txtAnioOrigen_ = nullptr;
    QLineEdit* txtSecuencia_ = nullptr;
    QLineEdit* txtAnioDestino_ = nullptr;
    QComboBox* cmbSecuencia_ = nullptr;
    QLineEdit* txtPatNeto_ = nullptr;
    QPushButton* btnSi_ = nullptr;
    QPushButton* btnNo_ = nullptr;
};
