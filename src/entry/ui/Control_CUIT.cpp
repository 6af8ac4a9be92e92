/*
 * Keeps a CUIT in a QLineEdit wrapped by this widget and reads it back only as the digits of the
 * field's text, so the mask's dashes and blank marks never count. setConseparador switches the
 * field between a dashed input mask and a plain digits-only validator, keeping the digits held.
 * The event filter on the inner field blocks key presses whose character filtros::FiltroImporte
 * rejects. When the user leaves the field, it queues verificoAlSalir, which empties the field and
 * shows mensajeerr_ if esValida fails.
 */
#include "entry/ui/Control_CUIT.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "shell/Filtros.h"
#include "shell/ui/FiltrosTeclado.h"
#include "db/Rutinas.h"
#include "shell/Seams.h"

namespace {

// Digits of a full CUIT: setText and maxLength cut to it, and text() adds dashes only at exactly
// this length.
constexpr int kLargoCuit = 11;

// Keeps ASCII 0–9 in order and drops the rest: "20-12345678-9" gives "20123456789", and mask
// blanks "_" disappear.
QString soloDigitos(const QString& texto) {
    QString digitos;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') digitos += c;
    return digitos;
}

}  // namespace

Control_CUIT::Control_CUIT(QWidget* parent) : QWidget(parent), campo_(new QLineEdit(this)) {
    filtros::EnvuelvoCampo(this, campo_);
    setConseparador(false);
}

QString Control_CUIT::digitos() const { return soloDigitos(campo_->text()); }

// With conseparador, "20123456789" reads "20-12345678-9"; ten digits or fewer come back bare, with
// no dashes.
QString Control_CUIT::text() const {
    const QString d = digitos();
    if (!conseparador_ || d.size() != kLargoCuit) return d;
    return d.left(2) + u'-' + d.mid(2, 8) + u'-' + d.right(1);
}

// Extra digits are cut: twelve digits keep the first eleven.
void Control_CUIT::setText(const QString& texto) { campo_->setText(soloDigitos(texto).left(kLargoCuit)); }

void Control_CUIT::setConseparador(bool con) {
    // The digits are read before the mask or validator changes, and setText restores them
    // afterwards, so the value survives the switch.
    const QString valor = digitos();
    conseparador_ = con;
    if (con) {
        // The mask shows the dashes and takes digits only.
        campo_->setValidator(nullptr);
        campo_->setInputMask(QStringLiteral("99-99999999-9;_"));
    } else {
        campo_->setInputMask(QString());
        campo_->setMaxLength(kLargoCuit);
        campo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), campo_));
    }
    setText(valor);
}

bool Control_CUIT::CuitValida(const QString& digitos) { return ::CuitValida(digitos); }

bool Control_CUIT::esValida() const {
    const QString d = digitos();
    // With exceptions, the length must be exactly eleven before VerificoCuit is asked; an empty
    // field passes in both branches.
    if (conExcepciones_) return d.isEmpty() || (d.size() == kLargoCuit && VerificoCuit(d));
    return d.isEmpty() || CuitValida(d);
}

bool Control_CUIT::eventFilter(QObject* watched, QEvent* event) {
    if (watched == campo_ && event->type() == QEvent::KeyPress) {
        const std::optional<QChar> c = filtros::CaracterTecleado(static_cast<QKeyEvent*>(event));
        // Returning true consumes the key press; a press with no typed character is let through.
        return c && !filtros::FiltroImporte(*c);
    }
    if (watched == campo_ && event->type() == QEvent::FocusOut && filtros::DejaElCampo(static_cast<QFocusEvent*>(event))) {
        // After the focus has moved, so that a message box or a screen's reaction does not
        // interfere with the change of focus under way.
        QMetaObject::invokeMethod(this, &Control_CUIT::verificoAlSalir, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// Runs queued, after focus has moved, and reads the field as it stands then.
void Control_CUIT::verificoAlSalir() {
    if (esValida()) return;
    campo_->clear();
    shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"), mensajeerr_);
}
