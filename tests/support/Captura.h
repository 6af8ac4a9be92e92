#pragma once

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

// With RG7316_CAPTURAS=<folder>, saves the window there as the picture `nombre` (and, on a real
// display, the whole screen with what lies behind it as "<nombre>-pantalla.png"); nothing without.
inline void GuardoCaptura(QWidget& ventana, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("RG7316_CAPTURAS");
    if (carpeta.isEmpty() || nombre.isEmpty()) return;
    const QString ruta = QDir(carpeta).filePath(nombre);
    ventana.grab().save(ruta);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QTest::qWait(300);  // the window manager frames and shows the window
    const QPixmap pantalla = ventana.screen()->grabWindow(0);
    if (!pantalla.isNull()) pantalla.save(QString(ruta).replace(QStringLiteral(".png"), QStringLiteral("-pantalla.png")));
}
