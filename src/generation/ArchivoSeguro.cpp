/*
 * EscrituraSegura wraps an unbuffered QSaveFile: every failing call reads the system error,
 * cancels the save and throws. LeoPorBloques reads a file in 1 MiB blocks, hands each block to a
 * callback and reports progress. CopioArchivo joins the two and commits only after the last block.
 */
#include "generation/ArchivoSeguro.h"

#include <QFile>

#include "generation/FallaSalida.h"
#include "platform/Archivos.h"
#include "shell/Avance.h"

namespace generation {

namespace {
constexpr qint64 kBloque = 1024 * 1024;
}

// Unbuffered, so that a failing write is the system call that failed and its error tells why.
EscrituraSegura::EscrituraSegura(const QString& ruta) : archivo_(ruta) {
    // The error is cleared before each call so that UltimaFalla reads the error of that call only.
    platform::ClearSystemError();
    if (!archivo_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fallo();
}

void EscrituraSegura::escribo(const QByteArray& bytes) {
    platform::ClearSystemError();
    if (archivo_.write(bytes) != bytes.size()) fallo();
}

void EscrituraSegura::confirmo() {
    platform::ClearSystemError();
    if (!archivo_.commit()) fallo();
}

void EscrituraSegura::fallo() {
    const FallaSalida falla = UltimaFalla(archivo_);
    archivo_.cancelWriting();
    throw falla;
}

void LeoPorBloques(const QString& ruta, const std::function<void(const QByteArray&)>& bloque, const QString& queHago) {
    QFile archivo(ruta);
    platform::ClearSystemError();
    if (!archivo.open(QIODevice::ReadOnly)) throw UltimaFalla(archivo);
    constexpr qint64 kMega = 1024 * 1024;
    const qint64 megas = archivo.size() / kMega;
    // The loop ends on the first empty read. The error is checked before that test because a
    // failed read also returns nothing.
    for (qint64 leidos = 0;;) {
        platform::ClearSystemError();
        const QByteArray leido = archivo.read(kBloque);
        if (archivo.error() != QFileDevice::NoError) throw UltimaFalla(archivo);
        if (leido.isEmpty()) return;
        bloque(leido);
        leidos += leido.size();
        if (queHago.isEmpty()) continue;
        // Progress counts whole megabytes read out of the file's size: a 3.5 MiB file reports 1,
        // 2, 3 and 3 of 3. A file under 1 MiB reports only its text.
        if (megas > 0) shell::Progreso::paso(queHago + QStringLiteral(" (MB)"), leidos / kMega, megas);
        else shell::Progreso::paso(queHago, 0);
    }
}

void CopioArchivo(const QString& origen, const QString& destino, const QString& queHago) {
    // If a read or a write throws, the copy is left uncommitted and the destination keeps its
    // earlier contents.
    EscrituraSegura copia(destino);
    LeoPorBloques(origen, [&copia](const QByteArray& bloque) { copia.escribo(bloque); }, queHago);
    copia.confirmo();
}

}  // namespace generation
