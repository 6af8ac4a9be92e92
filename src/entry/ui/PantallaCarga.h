#pragma once

#include <QDialog>

#include "db/DbError.h"
#include "entry/CicloCarga.h"
#include "entry/ModeloGrilla.h"
#include "shell/AppContext.h"
#include "shell/Rechazo.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
namespace entry {
struct CamposDocumento;
}

// What differs between the entry screens' frames: the informant and period header, and the
// button captions (the pictures come from the tool tips).
struct DisenioPantalla {
    bool cabecera = true;
    QString agregar = QStringLiteral("Acep.");
    QString modificar = QStringLiteral("Modif.");
    QString eliminar = QStringLiteral("Borrar");
    QString si = QStringLiteral("Acep.");
    QString no = QStringLiteral("Canc.");
};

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
    PantallaCarga(AppContext& ctx, const QString& titulo, const DefinicionGrilla& grilla, QWidget* parent,
                  const DisenioPantalla& disenio = {});

    // Called once by the screen's constructor, after it has filled marco() with its fields.
    void termino();

    virtual void limpioCampos() = 0;
    virtual void muestroFila(const FilaGrilla& fila) = 0;
    virtual QWidget* primerCampo() = 0;
    virtual void alModificar() {}
    // After the fields are emptied for a new row, before the focus goes to primerCampo().
    virtual void alAgregar() {}
    // Lets a screen adjust the state of a mode (and set its own controls) before it is applied.
    virtual void ajustoEstado(EstadoBotones& /*estado*/) {}
    // Where the focus goes when browsing starts (nullptr: the add button).
    virtual QWidget* focoEnConsulta() { return nullptr; }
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

    // The document-type rule: choosing a type shows its number, CUIT or country fields.
    void registroDocumento(entry::CamposDocumento& documento);

    // The column that holds the edit area, for screens with controls above or below it.
    QVBoxLayout* zonaEdicion() const { return zonaEdicion_; }

    void muestroRechazo(const Rechazo& rechazo);
    // A failure while the screen loads is reported and loading goes on.
    void informoErrorDeCarga(const db::DbError& e);

    AppContext& ctx_;

protected:
    void showEvent(QShowEvent* event) override;
    // The close box and Esc: "Salir" while browsing; while adding or modifying, asked first.
    void reject() override;

private:
    void construyo(const QString& titulo, const DisenioPantalla& disenio);
    void aplicoEstado();
    void alCambiarFila();
    void ejecuto(void (PantallaCarga::*accion)());
    void agrego();
    void modifico();
    void elimino();
    void acepto();
    void cancelo();
    void muestroGuardada(const std::vector<qint64>& antes, std::optional<qint64> modificada);

    ModoCarga modo_ = ModoCarga::Consulta;
    std::optional<qint64> filaModificada_;
    bool mostrada_ = false;
    QTableView* grilla_ = nullptr;
    ModeloGrilla* modelo_ = nullptr;
    QGroupBox* marco_ = nullptr;
    QVBoxLayout* zonaEdicion_ = nullptr;
    QHBoxLayout* medio_ = nullptr;
    QVBoxLayout* botones_ = nullptr;
    QPushButton* btnAgregar_ = nullptr;
    QPushButton* btnModificar_ = nullptr;
    QPushButton* btnEliminar_ = nullptr;
    QPushButton* btnSi_ = nullptr;
    QPushButton* btnNo_ = nullptr;
    QPushButton* btnSale_ = nullptr;
};
