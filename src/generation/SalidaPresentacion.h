#pragma once

#include <QString>
#include <functional>

#include "generation/DatosGeneracion.h"
#include "generation/Formulario.h"

struct AppContext;
class Transferencia;

// The output of one presentation ("Si" of the output screen): the transfer file in the system
// folder, its conversion by the transfer component, the printed form, the copy of the converted
// file to the destination folder with the form as PDF beside it, and the cleaning of the system
// folder. Every outcome is told through the message seam.
namespace generation {

class SalidaPresentacion {
public:
    enum class Resultado {
        Sigue,     // refused (the system folder, the component failed): the screen stays for another try
        Terminada  // whatever happened was told: the screen closes
    };
    using Progreso = std::function<void(const QString& texto)>;
    using Ocupado = std::function<void(bool ocupado)>;
    using Entregado = std::function<void(const QString& copiado, const QString& pdf)>;

    SalidaPresentacion(AppContext& ctx, Presentacion presentacion, Transferencia& transferencia)
        : ctx_(ctx), p_(std::move(presentacion)), transferencia_(transferencia) {}

    // The progress label, and the busy state while the transfer file is written and converted.
    void alProgresar(Progreso progreso) { progreso_ = std::move(progreso); }
    void alOcupar(Ocupado ocupado) { ocupado_ = std::move(ocupado); }
    // Where the copy and the form's PDF went, told before the closing box so the screen shows it.
    void alEntregar(Entregado entregado) { entregado_ = std::move(entregado); }
    // Without a printer step only the PDF of the form is made (rg7316-cli).
    void sinImpresora() { imprimo_ = false; }

    Resultado ejecuto(const QString& destino);
    // On closing the screen: the converted file leaves the system folder unless it is the destination.
    void cierro();

    // What the run left in the destination folder (empty when it did not).
    QString copiado() const { return copiado_; }
    QString pdf() const { return pdf_; }

private:
    void entrego();
    bool imprimoFormulario(const FormulasFormulario& formulas) const;
    void progreso(const QString& texto) const;
    void ocupado(bool estado);
    void borroTransferencia() const;

    AppContext& ctx_;
    const Presentacion p_;
    Transferencia& transferencia_;
    Progreso progreso_;
    Ocupado ocupado_;
    Entregado entregado_;
    bool imprimo_ = true;
    bool ocupadoAhora_ = false;

    QString destino_;
    QString rutaTransferencia_;
    QString convertido_;  // name of the converted file once found
    QString copiado_;
    QString pdf_;
};

}  // namespace generation
