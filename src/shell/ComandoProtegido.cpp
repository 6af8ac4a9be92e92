/*
 * Turns a database error, an out-of-memory failure or any other std::exception into a message box
 * and answers false; throws of other types, such as shell::Detenido, pass through.
 */
#include "shell/ComandoProtegido.h"

#include <new>

#include "db/DbError.h"
#include "shell/Mensajes.h"

bool EjecutoProtegido(const std::function<void()>& comando) {
    try {
        comando();
        return true;
    } catch (const db::DbError& e) {
        MensajeErrorBase(e.number(), e.description());
    } catch (const std::bad_alloc&) {
        MensajeError(QStringLiteral("No hay memoria suficiente para completar la operación."));
    } catch (const std::exception& e) {
        MensajeError(QStringLiteral("No se pudo completar la operación: ") + QString::fromLocal8Bit(e.what()));
    }
    return false;
}
