#pragma once

#include <QDialog>

#include "db/DbError.h"
#include "entry/CicloCarga.h"
#include "entry/ModeloGrilla.h"
#include "shell/AppContext.h"
#include "shell/Rechazo.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Control_CUIT;

// The cycle the entry screens share: the informant and period header, the grid of the
// declaration's rows, the edit area and the command buttons, with browsing, adding, modifying
// and deleting. A screen supplies its fields, its grid, its checks and its row.
class PantallaCarga : public QDialog {
    Q_OBJECT
public:
    ModoCarga modo() const { return modo_; }
    QTableView* grilla() const { return grilla_; }
    ModeloGrilla* modelo() const { return modelo_; }
    QGroupBox* marco() const { return marco_; }
    FilaGrilla filaActual() const;
    // The stored row being modified: the one the grid showed when "Modificar" was pressed.
    std::optional<qint64> filaModificada() const { return filaModificada_; }

    // Browsing again (also what showing the screen does): fields emptied, grid re-read.
    void Inicializo_Cga();

protected:
    PantallaCarga(AppContext& ctx, const QString& titulo, const DefinicionGrilla& grilla, QWidget* parent);

    // Called once by the screen's constructor, after it has filled marco() with its fields.
    void termino();

    virtual void limpioCampos() = 0;
    virtual void muestroFila(const FilaGrilla& fila) = 0;
    virtual QWidget* primerCampo() = 0;
    virtual void alModificar() {}
    // Runs the checks and, when they pass, writes the row; answers the first refusal.
    virtual ResultadoValidacion aceptoFila() = 0;
    virtual void eliminoFila(const FilaGrilla& fila) = 0;
    virtual QString tituloMarco() const { return QStringLiteral("Carga de Datos"); }
    // True for a table that holds at most one row per declaration.
    virtual bool filaUnica() const { return false; }

    // Filter values of the grid (by default the informant and the open period).
    virtual QVariantList valoresFiltro() const;

    // Drop-down list helpers.
    void lleno(QComboBox* lista, const QStringList& items);
    static std::optional<int> codigoElegido(const QComboBox* lista, int ancho);
    static void posiciono(QComboBox* lista, double codigo, int ancho);

    // The document-type rule: which of number, CUIT and country are shown for the chosen type.
    void registroDocumento(QComboBox* tipo, QLineEdit* numero, Control_CUIT* cuit, QLineEdit* pais, QLabel* lblPais);
    void aplicoTipoDocumento();

    void muestroRechazo(const Rechazo& rechazo);
    // A failure while the screen loads is reported and loading goes on.
    void informoErrorDeCarga(const db::DbError& e);

    AppContext& ctx_;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override {}

private:
    void construyo(const QString& titulo);
    void aplicoEstado();
    void alCambiarFila();
    void agrego();
    void modifico();
    void elimino();
    void acepto();
    void cancelo();

    ModoCarga modo_ = ModoCarga::Consulta;
    std::optional<qint64> filaModificada_;
    bool mostrada_ = false;
    QTableView* grilla_ = nullptr;
    ModeloGrilla* modelo_ = nullptr;
    QGroupBox* marco_ = nullptr;
    QPushButton* btnAgregar_ = nullptr;
    QPushButton* btnModificar_ = nullptr;
    QPushButton* btnEliminar_ = nullptr;
    QPushButton* btnSi_ = nullptr;
    QPushButton* btnNo_ = nullptr;
    QPushButton* btnSale_ = nullptr;

    QComboBox* docTipo_ = nullptr;
    QLineEdit* docNumero_ = nullptr;
    Control_CUIT* docCuit_ = nullptr;
    QLineEdit* docPais_ = nullptr;
    QLabel* docLblPais_ = nullptr;
};
