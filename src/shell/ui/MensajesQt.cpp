#include "shell/ui/MensajesQt.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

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
    return answer(box.exec());
}
