#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

// The controls the entry screens build their edit areas from, named as the screens name them.
namespace entry {

// A text field of at most `largo` characters that selects its text on entry.
QLineEdit* CampoTexto(const char* nombre, int largo, QWidget* parent);
// A drop-down list without free typing.
QComboBox* Lista(const char* nombre, QWidget* parent);
QLabel* Etiqueta(const QString& texto, QWidget* parent, const char* nombre = nullptr);

}  // namespace entry
