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

// "D/M/YYYY" or "DD/MM/YYYY" (any one separator) written "DD/MM/YYYY"; empty when it is not that shape.
QString conDosDigitos(const QString& texto, const QString& separador) {
    static const QRegularExpression partes(QStringLiteral("^(\\d{1,2})\\D(\\d{1,2})\\D(\\d{4})$"));
    const QRegularExpressionMatch m = partes.match(texto.trimmed());
    if (!m.hasMatch()) return {};
    const auto dos = [](const QString& s) { return s.rightJustified(2, u'0'); };
    return dos(m.captured(1)) + separador + dos(m.captured(2)) + separador + m.captured(3);
}

}  // namespace

FechaCtl::FechaCtl(QWidget* parent) : QWidget(parent), campo_(new QLineEdit(this)) {
    filtros::EnvuelvoCampo(this, campo_);
    setSeparador(separador_);
}

QString FechaCtl::text() const {
    const QString texto = campo_->text();
    if (!tieneDigitos(texto)) return {};
    // A one-digit day or month typed ("5/3/2020") is that date, read as the screens read dates.
    const QString completa = conDosDigitos(texto, separador_);
    return completa.isEmpty() ? texto : completa;
}

void FechaCtl::setText(const QString& texto) {
    const QString completa = conDosDigitos(texto, separador_);
    if (completa.isEmpty())
        campo_->clear();
    else
        campo_->setText(completa);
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
    // The field shows the date as it is read and stored ("05/03/2020").
    if (const QString t = text(); !t.isEmpty() && t != campo_->text()) setText(t);
    if (!esValida()) {
        // An impossible or incomplete date stays as typed, to be corrected; one before the
        // minimum is a real date that is not accepted here.
        const bool bajoMinimo = fecha().isValid();
        if (bajoMinimo) campo_->clear();
        shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"), bajoMinimo ? mensajeerrmin_ : mensajeerr_);
    }
    emit salida();
}
