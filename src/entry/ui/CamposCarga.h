#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

// The plain controls of the entry screens' edit areas, named as the screens name them.
namespace entry {

// A line edit of at most `largo` characters that selects its text on focus.
QLineEdit* CampoTexto(const char* nombre, int largo, QWidget* parent);
// A drop-down list without free typing.
QComboBox* Lista(const char* nombre, QWidget* parent);
QLabel* Etiqueta(const QString& texto, QWidget* parent, const char* nombre = nullptr);

}  // namespace entry
