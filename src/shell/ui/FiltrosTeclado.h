#pragma once

#include <optional>

#include "shell/Filtros.h"

class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Installs the screens' key filters and focus behaviour on a line edit. Each installer
// also sets a validator of the same shape, so pasting cannot bring in what typing refuses.
// The helpers are owned by the line edit.
namespace filtros {

// What a field does when it is left.
enum class AlSalir { Nada, NormalizoEntero };

// Which part of the text is selected when the field receives the focus.
enum class Seleccion { Todo, TextoRecortado };

// The character a key press types (backspace as Retroceso), or nothing for keys that type none
// (arrows, Enter, Tab, Delete) and for shortcuts, which the line edit handles under its validator.
std::optional<QChar> CaracterTecleado(const QKeyEvent* e);

// Whether a focus loss means the user left the field, rather than a window switch or pop-up.
bool DejaElCampo(const QFocusEvent* e);

// Makes `campo` the whole face of `control` (a control built around one line edit): it fills
// it, takes its focus, reports its events to `control` and selects its text on entry.
void EnvuelvoCampo(QWidget* control, QLineEdit* campo);

void SeleccionoAlEntrar(QLineEdit* campo, Seleccion seleccion = Seleccion::Todo);

void AplicoFiltroImporte(QLineEdit* campo, AlSalir alSalir = AlSalir::Nada);
void AplicoFiltroImporteConSigno(QLineEdit* campo, AlSalir alSalir = AlSalir::NormalizoEntero);
void AplicoFiltroCodPost(QLineEdit* campo);
// Also limits the field to six characters and formats it with two decimals when it is left.
void AplicoFiltroPorcentaje(QLineEdit* campo, const Separadores& separadores, PorcentajeVacio vacio);

}  // namespace filtros
