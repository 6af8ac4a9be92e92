#include "entry/ui/FechaCtl.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>

#include "entry/FechasMandato.h"
#include "shell/ui/FiltrosTeclado.h"
#include "shell/Seams.h"

namespace {

bool tieneDigitos(const QString& texto) {
    for (QChar c : texto)
        if (c.isDigit()) return true;
    return false;
}

}  // namespace

FechaCtl::FechaCtl(QWidget* parent) : QWidget(parent), campo_(new QLineEdit(this)) {
    filtros::EnvuelvoCampo(this, campo_);
    setSeparador(separador_);
}

QString FechaCtl::text() const {
    const QString texto = campo_->text();
    return tieneDigitos(texto) ? texto : QString();
}

void FechaCtl::setText(const QString& texto) {
    static const QRegularExpression partes(QStringLiteral("^(\\d{1,2})\\D(\\d{1,2})\\D(\\d{4})$"));
    const QRegularExpressionMatch m = partes.match(texto.trimmed());
    if (!m.hasMatch()) {
        campo_->clear();
        return;
    }
    const auto dos = [](const QString& s) { return s.rightJustified(2, u'0'); };
    campo_->setText(dos(m.captured(1)) + separador_ + dos(m.captured(2)) + separador_ + m.captured(3));
}

void FechaCtl::setSeparador(const QString& separador) {
    const QString valor = text();
    separador_ = separador.left(1);
    const QString literal = QStringLiteral("\\") + separador_;
    campo_->setInputMask(QStringLiteral("99") + literal + QStringLiteral("99") + literal + QStringLiteral("9999;_"));
    setText(valor);
}

void FechaCtl::setFechamin(const QString& fecha) {
    fechamin_ = fecha;
    minima_ = leo(fecha);
}

QDate FechaCtl::leo(const QString& texto) const { return LeoFecha(texto, separador_); }

QDate FechaCtl::fecha() const { return leo(text()); }

bool FechaCtl::esValida() const {
    if (vacia()) return true;
    const QDate f = fecha();
    return f.isValid() && (!minima_.isValid() || f >= minima_);
}

bool FechaCtl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == campo_ && event->type() == QEvent::FocusOut && filtros::DejaElCampo(static_cast<QFocusEvent*>(event))) {
        // After the focus has moved, so that a message box or a screen's reaction does not
        // interfere with the change of focus under way.
        QMetaObject::invokeMethod(this, &FechaCtl::verificoAlSalir, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void FechaCtl::verificoAlSalir() {
    if (!esValida()) {
        const QString mensaje = fecha().isValid() ? mensajeerrmin_ : mensajeerr_;
        campo_->clear();
        shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"), mensaje);
    }
    emit salida();
}
