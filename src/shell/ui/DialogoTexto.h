#pragma once

#include <QString>
#include <functional>

class QWidget;

// The text prompt (an input box with a question and a title), with a hook so that tests answer
// it instead of a person. Returns the text typed, or empty when cancelled.
struct PedidoTexto {
    QWidget* owner = nullptr;
    QString titulo;
    QString pregunta;
};
QString DialogoTexto(QWidget* owner, const QString& pregunta, const QString& titulo);
using DialogoTextoHook = std::function<QString(const PedidoTexto&)>;
void setDialogoTextoHook(DialogoTextoHook hook);  // empty: the real dialog
