#pragma once

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "generation/DatosGeneracion.h"
#include "shell/AppContext.h"

class QComboBox;
class QVBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Verificador;

// What follows a run of the writer (the output step); it receives the generation screen as
// owner and the run's result.
using PasoSalida = std::function<void(QWidget* pantalla, const generation::Presentacion& presentacion)>;

// What both generation screens share: the informant frame, the totals frame with the signer's
// fields, "Gener." with its checks and "Salir".
class PantallaGeneracion : public QDialog {
    Q_OBJECT
public:
    // Without a verifier the stand-in is used; without an output step a success is announced.
    PantallaGeneracion(AppContext& ctx, const QString& titulo, Verificador* verificador, PasoSalida salida,
                       QWidget* parent);
    ~PantallaGeneracion() override;

    // The last run of the writer, when there was one.
    const std::optional<generation::Presentacion>& presentacion() const { return presentacion_; }

protected:
    // Builds the read-only totals inside the frame, above the signer's fields.
    virtual void construyoTotales(QWidget* marco, QVBoxLayout* dentro) = 0;
    // Reads and shows the totals; `hayCabecera` says whether the declaration's header exists.
    virtual void muestroTotales(bool hayCabecera) = 0;
    // Puts each value in the read-only total of that object name.
    void muestro(std::initializer_list<std::pair<const char*, QString>> valores);

    // Called by the subclass constructor: builds its totals, then reads the header and totals.
    void cargo();
    // A read-only total with its object name.
    static QLineEdit* total(const char* nombre, QWidget* parent);

    AppContext& ctx_;
    generation::DatosGeneracion totales_;  // the counts and totals shown, for the writer
    // Counts and totals the command already read with its checks; without them the screen reads.
    std::optional<generation::DatosGeneracion> leidos_;

private:
    void construyo(const QString& titulo);
    bool muestroFirmaAnterior();
    void genero();

    std::unique_ptr<Verificador> propio_;
    Verificador* verificador_;
    PasoSalida salida_;
    std::optional<generation::Presentacion> presentacion_;

    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    QGroupBox* datos_ = nullptr;
    QVBoxLayout* dentro_ = nullptr;
    QLineEdit* txtLugar_ = nullptr;
    QLineEdit* txtApellido_ = nullptr;
    QLineEdit* txtCaracter_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPushButton* btnSi_ = nullptr;
    QPushButton* btnNo_ = nullptr;
};
