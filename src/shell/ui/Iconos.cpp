/*
 * Paints the program's icons rather than loading them: a static table maps each key to a
 * background colour and a glyph. pinto draws one square pixmap, a rounded tile with a vertical
 * gradient, a darker outline and the glyph in white. icono gathers pixmaps of several sizes into
 * one QIcon, and existe and claves answer from the same table.
 */
#include "shell/ui/Iconos.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {

struct Dibujo {
    QColor fondo;
    QString glifo;
};

// Drawn pictures: a rounded tile with a glyph, so every key has a picture of its own.
const QHash<QString, Dibujo>& dibujos() {
    // The table is built once, on first use, and shared by every call. Different keys may share a
    // drawing, as the two delete-all keys do.
    static const QHash<QString, Dibujo> tabla = {
        {QStringLiteral("Agregar"), {QColor(0x2e, 0x7d, 0x32), QStringLiteral("+")}},
        {QStringLiteral("ET"), {QColor(0xc6, 0x28, 0x28), QStringLiteral("✕✕")}},
        {QStringLiteral("Eliminar Todos"), {QColor(0xc6, 0x28, 0x28), QStringLiteral("✕✕")}},
        {QStringLiteral("Exportar"), {QColor(0x6a, 0x1b, 0x9a), QStringLiteral("⇪")}},
        {QStringLiteral("Modificar"), {QColor(0xef, 0x6c, 0x00), QStringLiteral("✎")}},
        {QStringLiteral("Eliminar"), {QColor(0xc6, 0x28, 0x28), QStringLiteral("✕")}},
        {QStringLiteral("Imprimir"), {QColor(0x45, 0x5a, 0x64), QStringLiteral("▤")}},
        {QStringLiteral("Aceptar"), {QColor(0x2e, 0x7d, 0x32), QStringLiteral("✔")}},
        {QStringLiteral("Cancelar"), {QColor(0x9e, 0x9e, 0x9e), QStringLiteral("↶")}},
        {QStringLiteral("Salir"), {QColor(0x37, 0x47, 0x4f), QStringLiteral("⏏")}},
        {QStringLiteral("consultar"), {QColor(0x15, 0x65, 0xc0), QStringLiteral("?")}},
        {QStringLiteral("detallar"), {QColor(0x15, 0x65, 0xc0), QStringLiteral("☰")}},
        {QStringLiteral("Importar"), {QColor(0x00, 0x83, 0x8f), QStringLiteral("⇩")}},
        {QStringLiteral("Copiar Declaración Jurada"), {QColor(0x5d, 0x40, 0x37), QStringLiteral("⇉")}},
        {QStringLiteral("Generar el Archivo"), {QColor(0x28, 0x35, 0x93), QStringLiteral("⚙")}},
        {QStringLiteral("backup"), {QColor(0x00, 0x69, 0x5c), QStringLiteral("⤓")}},
        {QStringLiteral("restore"), {QColor(0x00, 0x69, 0x5c), QStringLiteral("⤒")}},
        {QStringLiteral("migrar"), {QColor(0x4e, 0x34, 0x2e), QStringLiteral("⇄")}},
        {QStringLiteral("Logo"), {QColor(0x0d, 0x47, 0xa1), QStringLiteral("7316")}},
        {QStringLiteral("Vesk"), {QColor(0x0d, 0x47, 0xa1), QStringLiteral("VK")}},
        {QStringLiteral("lt"), {QColor(0x79, 0x55, 0x48), QStringLiteral("≡")}},
    };
    return tabla;
}

// The tile is inset one pixel so its outline is not clipped. Its corner radius is a fifth of the
// side, 9.6 at 48 pixels, and the gradient runs from a lighter shade at the top to the base colour
// at the bottom.
QPixmap pinto(const Dibujo& d, int lado) {
    QPixmap pixmap(lado, lado);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(1, 1, lado - 2, lado - 2), lado / 5.0, lado / 5.0);
    QLinearGradient degradado(0, 0, 0, lado);
    degradado.setColorAt(0, d.fondo.lighter(135));
    degradado.setColorAt(1, d.fondo);
    p.fillPath(forma, degradado);
    p.setPen(d.fondo.darker(140));
    p.drawPath(forma);
    QFont font = QApplication::font();
    font.setBold(true);
    // Glyphs longer than two UTF-16 units get a smaller font so they still fit. At 48 pixels,
    // "7316" is drawn at 16 pixels, while "✕✕" is drawn at 28 (48 × 3 / 5, truncated).
    font.setPixelSize(d.glifo.size() > 2 ? lado / 3 : lado * 3 / 5);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, d.glifo);
    return pixmap;
}

}  // namespace

namespace Iconos {

// The keys come in QHash order, which is unspecified.
QStringList claves() { return dibujos().keys(); }

bool existe(const QString& clave) { return dibujos().contains(clave); }

// Every call paints all five sizes anew; Qt then picks the pixmap closest to the size asked for.
QIcon icono(const QString& clave) {
    const auto it = dibujos().constFind(clave);
    if (it == dibujos().constEnd()) return {};
    QIcon icon;
    for (const int lado : {16, 24, 32, 48, 72}) icon.addPixmap(pinto(*it, lado));
    return icon;
}

}  // namespace Iconos
