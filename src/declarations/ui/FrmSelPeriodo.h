#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "declarations/Declaraciones.h"
#include "shell/AppContext.h"

#include "declarations/ui/CamposDeclaracion.h"
#include "declarations/ui/FrmCopiarDeclaracion.h"
class ModeloCabeceras;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class Vesk7316Menu;


// The informant's declarations: choose the open one, add one, delete one, start a copy.
// A child window of the main window that stays open for the whole run.
class FrmSelPeriodo : public QWidget {
    Q_OBJECT
public:
    enum class Modo { Navegando, Agregando };

    FrmSelPeriodo(AppContext& ctx, Vesk7316Menu& principal, QWidget* parent = nullptr);

    Modo modo() const { return modo_; }
    // The copy screen while it is open.
    FrmCopiarDeclaracion* copia() const { return copia_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void construyo();
    QWidget* construyoCampos();
    QWidget* construyoBotones();
    void conecto();

    void cargo();
    void anchoParaTipos();
    void alActivar();
    void navego(const std::optional<declarations::ClaveDeclaracion>& buscada);
    void releo(const std::optional<declarations::ClaveDeclaracion>& buscada);
    void sinDeclaraciones();
    void alCambiarFila(int fila);
    void muestroFila(const declarations::CabeceraGuardada& cabecera);
    void abro(const declarations::DeclaracionAbierta& abierta);
    void aplicoReglaA();
    void aplicoReglaD();

    void agrego();
    void acepto();
    void muestroRechazo(const Rechazo& rechazo);
    void elimino();
    void copio();
    void alCerrarCopia(const std::optional<declarations::ClaveDeclaracion>& copiada);

    void limpioCampos();
    void llenoTipos(bool conTipoDos);
    declarations::CandidatoCabecera candidato() const;
    std::optional<declarations::ClaveDeclaracion> claveActual() const;
    QWidget* marco();
    // Runs a user action; a database failure is shown instead of escaping into the event loop.
    template <typename Accion>
    void protejo(Accion accion);

    AppContext& ctx_;
    Vesk7316Menu& principal_;
    Modo modo_ = Modo::Navegando;
    bool ocupado_ = false;
    QStringList tipos_;  // every row of TblTipoInforme as "numero-nombre"
    QPointer<FrmCopiarDeclaracion> copia_;

    ModeloCabeceras* modelo_ = nullptr;
    QTableView* grilla_ = nullptr;
    QGroupBox* fraDatos_ = nullptr;
    QLineEdit* txtAnio_ = nullptr;
    QComboBox* cmbSecuencia_ = nullptr;
    QRadioButton* option3_ = nullptr;
    QRadioButton* option4_ = nullptr;
    QLineEdit* txtPatNeto_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPushButton* btnAgregar_ = nullptr;
    QPushButton* btnEliminar_ = nullptr;
    QPushButton* btnCopiar_ = nullptr;
    QPushButton* btnAceptar_ = nullptr;
    QPushButton* btnSalir_ = nullptr;
};
