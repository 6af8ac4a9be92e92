#include "shell/ui/MensajesQt.h"

#include <QApplication>
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

namespace {

QMessageBox::Icon icon(shell::Icono icono) {
    switch (icono) {
    case shell::Icono::Error: return QMessageBox::Critical;
    case shell::Icono::Advertencia: return QMessageBox::Warning;
    case shell::Icono::Informacion: return QMessageBox::Information;
    case shell::Icono::Pregunta: return QMessageBox::Question;
    case shell::Icono::Ninguno: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttons(shell::Botones botones) {
    switch (botones) {
    case shell::Botones::SiNo: return QMessageBox::Yes | QMessageBox::No;
    case shell::Botones::SiNoCancelar: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case shell::Botones::AceptarCancelar: return QMessageBox::Ok | QMessageBox::Cancel;
    case shell::Botones::Aceptar: break;
    }
    return QMessageBox::Ok;
}

shell::Respuesta answer(int button) {
    switch (button) {
    case QMessageBox::Yes: return shell::Respuesta::Si;
    case QMessageBox::No: return shell::Respuesta::No;
    case QMessageBox::Cancel: return shell::Respuesta::Cancelar;
    default: return shell::Respuesta::Aceptar;
    }
}

// A box wraps its text at half the screen (500 pixels at most); the program's texts carry their
// own line breaks, so the label is made as wide as the longest line and breaks only there, up to
// the widest box Qt allows (the screen less 480 pixels, 1000 at most, the whole of a small one)
// less the icon and margins.
void anchoDeLineas(QMessageBox& box) {
    auto* etiqueta = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!etiqueta) return;
    static const QRegularExpression saltos(QStringLiteral("\r\n|\r|\n"));
    const QFontMetrics medidas(etiqueta->font());
    int ancho = 0;
    for (const QString& linea : box.text().split(saltos)) ancho = std::max(ancho, medidas.horizontalAdvance(linea));
    const QScreen* pantalla = box.screen();
    const int anchoPantalla = pantalla ? pantalla->availableGeometry().width() : 1024;
    const int tope = (anchoPantalla <= 1024 ? anchoPantalla : std::min(anchoPantalla - 480, 1000)) - 120;
    etiqueta->setMinimumWidth(std::min(ancho + 2, tope));
}

}  // namespace

shell::Respuesta MensajesQt::mostrar(shell::Icono icono, const QString& titulo, const QString& texto,
                                     shell::Botones botones) {
    QMessageBox box(icon(icono), titulo, texto, buttons(botones), QApplication::activeWindow());
    const std::pair<QMessageBox::StandardButton, QString> textos[] = {
        {QMessageBox::Yes, QStringLiteral("&Sí")},
        {QMessageBox::No, QStringLiteral("&No")},
        {QMessageBox::Cancel, QStringLiteral("Cancelar")},
        {QMessageBox::Ok, QStringLiteral("Aceptar")},
    };
    for (const auto& [boton, texto] : textos)
        if (QAbstractButton* b = box.button(boton)) b->setText(texto);
    // Every question of this program confirms something that cannot be undone: Enter says No.
    if (QAbstractButton* no = box.button(QMessageBox::No)) box.setDefaultButton(static_cast<QPushButton*>(no));
    anchoDeLineas(box);
    return answer(box.exec());
}
