#pragma once

#include <QWidget>
#include <functional>


// Helpers every screen uses.

// Button pictures by tool tip (falling back on the "tag" property), hidden buttons without a
// tool tip, the logo on labels tagged "Logo".
void InicializoPantalla(QWidget* pantalla);

// Status-bar text of the main window (mode 1: please wait, busy pointer; else informant line).
void MuestroEstado(int modo);
// The main window registers itself as the receiver of MuestroEstado.
void RegistroReceptorEstado(std::function<void(int)> receptor);
// Runs the data step of a command under the busy state: a database failure is shown in its box
// and a stop is told. Answers whether the step ended.
bool CorroConEstado(const std::function<void()>& paso);

// Centred horizontally, 500 twips above the vertical centre of the screen.
void CentroFormulario(QWidget* ventana);

void MuestroControl(QWidget* control, bool estado);
