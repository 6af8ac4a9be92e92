#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// A choice among a few items (a workbook's sheets), with a hook so that tests answer it instead
// of a person. Returns the item chosen, or empty when cancelled.
struct PedidoEleccion {
    QWidget* owner = nullptr;
    QString titulo;
    QString pregunta;
    QStringList opciones;
    int elegida = 0;  // the item offered first
};
QString DialogoEleccion(const PedidoEleccion& pedido);
// The real dialog, not yet shown (for a picture of it).
QDialog* CreoDialogoEleccion(const PedidoEleccion& pedido);
using DialogoEleccionHook = std::function<QString(const PedidoEleccion&)>;
void setDialogoEleccionHook(DialogoEleccionHook hook);  // empty: the real dialog
