/*
 * Prepares the year and net-worth line edits shared by the declaration screens. Each field gets a
 * maximum length, an alignment, a digit validator, select-on-entry, and a ConductaCampo event
 * filter. The filter drops the keys its rule refuses and runs a leave action on focus-out.
 * pasoAlCompletar moves the focus to the next control once the user's text is complete. For the
 * year, the leave action defers a check that can show an error and pull the focus back, unless the
 * focus went to an exempt widget.
 */
#include "declarations/ui/CamposDeclaracion.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <functional>

#include "declarations/ReglasCabecera.h"
#include "shell/ui/FiltrosTeclado.h"
#include "shell/Seams.h"

namespace declarations {

namespace {

// Serves both as the field's maximum length and as the length at which focus moves on. The test
// uses the trimmed text, so "-12345678901" (12 characters) also counts as full.
constexpr int kLargoPatrimonio = 12;

using ReglaTecla = std::function<bool(const QLineEdit*, QChar)>;

// Drops the keys a field refuses and runs its leave action; owned by the field.
class ConductaCampo : public QObject {
public:
    // Parented to the field, so the filter is deleted with it and callers need not keep the
    // pointer.
    ConductaCampo(QLineEdit* campo, ReglaTecla regla, std::function<void()> alSalir)
        : QObject(campo), campo_(campo), regla_(std::move(regla)), alSalir_(std::move(alSalir)) {
        campo->installEventFilter(this);
    }

    // Returning true swallows the key. A read-only field, or a key for which CaracterTecleado
    // gives no character, passes through untouched. A focus-out is never consumed; it only runs
    // alSalir_, when one is set and DejaElCampo accepts the event.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const std::optional<QChar> tecla = filtros::CaracterTecleado(static_cast<QKeyEvent*>(e));
            return tecla && !campo_->isReadOnly() && !regla_(campo_, *tecla);
        }
        if (e->type() == QEvent::FocusOut && alSalir_ && filtros::DejaElCampo(static_cast<QFocusEvent*>(e))) alSalir_();
        return false;
    }

private:
    QLineEdit* campo_;
    ReglaTecla regla_;
    std::function<void()> alSalir_;
};

// An empty field gives false, because there is no selected text. The rule uses this to know that a
// typed key will replace the whole text.
bool todoSeleccionado(const QLineEdit* campo) {
    return campo->hasSelectedText() && campo->selectedText() == campo->text();
}

// With no siguiente no connection is made. textEdited fires only on user edits, so setText from
// other code never moves the focus. The connection's context is siguiente, so it ends when that
// widget is destroyed.
void pasoAlCompletar(QLineEdit* campo, QWidget* siguiente, std::function<bool(const QString&)> completo) {
    if (!siguiente) return;
    QObject::connect(campo, &QLineEdit::textEdited, siguiente, [siguiente, completo](const QString& texto) {
        if (completo(texto)) siguiente->setFocus(Qt::TabFocusReason);
    });
}

// Deferred: a message box must not open inside the focus change, and by the time this runs
// the focus has reached the control the user went to.
void revisoAnioAlDejar(QLineEdit* campo, const QList<QPointer<QWidget>>& sinRevision) {
    QTimer::singleShot(0, campo, [campo, sinRevision] {
        // Skips the check if the field was disabled or hidden meanwhile, or if the focus has
        // already returned to it.
        if (!campo->isEnabled() || !campo->isVisible() || campo->hasFocus()) return;
        // QPointer guards against an exempt widget that was destroyed after setup.
        for (const QPointer<QWidget>& w : sinRevision)
            if (w && w == QApplication::focusWidget()) return;
        // On a rejection, the text is selected after the focus returns, so the next keystroke
        // replaces the wrong year.
        if (const ResultadoValidacion rechazo = RevisoAnioAlSalir(campo->text(), campo->objectName())) {
            shell::Mensaje(shell::Icono::Error, rechazo->titulo, rechazo->mensaje);
            campo->setFocus(Qt::OtherFocusReason);
            campo->selectAll();
        }
    });
}

}  // namespace

void PreparoCampoAnio(QLineEdit* campo, QWidget* siguiente, const QList<QWidget*>& sinRevision) {
    campo->setMaxLength(kLargoAnio);
    campo->setAlignment(Qt::AlignCenter);
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), campo));
    filtros::SeleccionoAlEntrar(campo);
    // Held as QPointer so the copies stored in the leave lambda can tell when a widget has gone.
    QList<QPointer<QWidget>> exentos;
    for (QWidget* w : sinRevision) exentos << w;
    new ConductaCampo(
        campo, [](const QLineEdit*, QChar tecla) { return AceptoTeclaAnio(tecla); },
        [campo, exentos] { revisoAnioAlDejar(campo, exentos); });
    pasoAlCompletar(campo, siguiente, [](const QString& texto) { return AnioCompleto(texto); });
}

void PreparoCampoPatrimonio(QLineEdit* campo, QWidget* siguiente, SalidaPatrimonio alSalir) {
    campo->setMaxLength(kLargoPatrimonio);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Allows a minus only as the first character, followed by any number of digits.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), campo));
    filtros::SeleccionoAlEntrar(campo);
    // Stays empty for SalidaPatrimonio::Queda; ConductaCampo checks alSalir_ before calling it, so
    // leaving the field then does nothing.
    std::function<void()> normalizo;
    if (alSalir == SalidaPatrimonio::Normalizo)
        normalizo = [campo] { campo->setText(declarations::PatrimonioAlSalir(campo->text())); };
    new ConductaCampo(
        campo,
        [](const QLineEdit* c, QChar tecla) { return AceptoTeclaPatrimonio(tecla, c->text(), todoSeleccionado(c)); },
        normalizo);
    pasoAlCompletar(campo, siguiente,
                    [](const QString& texto) { return texto.trimmed().size() == kLargoPatrimonio; });
}

}  // namespace declarations
