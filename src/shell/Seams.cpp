/*
 * Keeps the program's replaceable services in file-level state: message boxes, the clock, regional
 * settings and timer pace. Passing nullptr or nullopt restores each default. Mensaje and Pregunta
 * send every box through whichever message service is installed.
 */
#include "shell/Seams.h"

#include <cstdio>

namespace shell {

namespace {

class MensajesEnConsola : public ServicioMensajes {
public:
    Respuesta mostrar(Icono, const QString& titulo, const QString& texto, Botones botones) override {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
        // The console default answers Aceptar for a one-button box and No for any box with a
        // choice, so no question is answered yes without a GUI.
        return botones == Botones::Aceptar ? Respuesta::Aceptar : Respuesta::No;
    }
};

MensajesEnConsola mensajesEnConsola;
ServicioMensajes* mensajesActual = &mensajesEnConsola;
const Reloj relojDelSistema;
const Reloj* relojActual = &relojDelSistema;
// 100 ms until a test sets another pace.
int intervalo = 100;
// When empty, the system locale is read at each call to regional().
std::optional<QLocale> regionalFijada;

}  // namespace

ServicioMensajes& Seams::mensajes() { return *mensajesActual; }
void Seams::setMensajes(ServicioMensajes* servicio) { mensajesActual = servicio ? servicio : &mensajesEnConsola; }
const Reloj& Seams::reloj() { return *relojActual; }
void Seams::setReloj(const Reloj* reloj) { relojActual = reloj ? reloj : &relojDelSistema; }
QLocale Seams::regional() { return regionalFijada.value_or(QLocale::system()); }
void Seams::setRegional(const std::optional<QLocale>& locale) { regionalFijada = locale; }
int Seams::intervaloTicks() { return intervalo; }
void Seams::setIntervaloTicks(int ms) { intervalo = ms; }

void Mensaje(Icono icono, const QString& titulo, const QString& texto) {
    Seams::mensajes().mostrar(icono, titulo, texto, Botones::Aceptar);
}

Respuesta Pregunta(const QString& titulo, const QString& texto, Botones botones) {
    return Seams::mensajes().mostrar(Icono::Pregunta, titulo, texto, botones);
}

}  // namespace shell
