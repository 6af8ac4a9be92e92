#pragma once

#include <QString>
#include <QStringList>

#include "platform/ServicioUnidades.h"

// The rules of the output screen: drives, the destination folder and "Crear carpeta".
namespace generation {

// What choosing a drive of a kind does to the screen.
struct EleccionUnidad {
    bool muestroUnidad = true;     // the folder tree shows the drive
    bool vuelvoAlPrograma = false;  // the destination goes back to the program folder
    bool crear = true;              // "Crear carpeta" enabled
    bool examinar = true;           // "..." enabled
    QString error;                  // refused: this error box, and nothing changes
};
EleccionUnidad EligoUnidad(TipoUnidad tipo);

// The error box of a drive that cannot be read.
QString MensajeErrorUnidad(const ErrorUnidad& error);

// The drive holding the folder: the longest root that contains it; empty when none does.
QString UnidadDe(const QStringList& raices, const QString& carpeta);

// The folder as the screen shows it, ending in the separator.
QString ConSeparador(const QString& carpeta);

// Whether the folder is the system folder, however the path is written (a trailing separator,
// "..", a symbolic link).
bool EsCarpetaSistema(const QString& carpeta, const QString& sistema);
// The refusal of the system folder as destination.
QString MensajeCarpetaSistema();

// "Crear carpeta" with the name the user typed under the destination folder.
struct ResultadoCarpeta {
    enum class Estado { Nada, Creada, Rechazada };
    Estado estado = Estado::Nada;
    QString ruta;     // Creada: the new folder, ending in the separator
    QString mensaje;  // Rechazada: the error box
};
ResultadoCarpeta CreoCarpeta(const QString& destino, const QString& nombre);

}  // namespace generation
