#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <optional>
#include <QString>

// Everything that would block a test or depend on the real world goes through here:
// message boxes, the clock and the pace of the splash and closing timers.
namespace shell {

enum class Icono { Ninguno, Error, Advertencia, Informacion, Pregunta };
enum class Botones { Aceptar, SiNo, SiNoCancelar, AceptarCancelar };
enum class Respuesta { Aceptar, Si, No, Cancelar };

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    virtual Respuesta mostrar(Icono icono, const QString& titulo, const QString& texto, Botones botones) = 0;
};

class Reloj {
public:
    virtual ~Reloj() = default;
    virtual QDate hoy() const { return QDate::currentDate(); }
    virtual QDateTime ahora() const { return QDateTime::currentDateTime(); }
};

class Seams {
public:
    static ServicioMensajes& mensajes();
    // Not owned; nullptr restores the default (which writes to stderr until the GUI installs its own).
    static void setMensajes(ServicioMensajes* servicio);

    static const Reloj& reloj();
    static void setReloj(const Reloj* reloj);

    // The user's regional settings (the system's unless a test sets others; nullopt restores them).
    static QLocale regional();
    static void setRegional(const std::optional<QLocale>& locale);

    // Milliseconds between ticks of the splash and closing windows (100 in real use).
    static int intervaloTicks();
    static void setIntervaloTicks(int ms);
};

// Shorthand for a box with one OK button.
void Mensaje(Icono icono, const QString& titulo, const QString& texto);
Respuesta Pregunta(const QString& titulo, const QString& texto, Botones botones = Botones::SiNo);

}  // namespace shell
