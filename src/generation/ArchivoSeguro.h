#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>

// Files the output step leaves: written under a temporary name in their own folder and renamed
// when complete, so a failure never leaves half a file under the real name (nor a temporary
// one). Every failure throws FallaSalida with the system's error.
namespace generation {

class EscrituraSegura {
public:
    explicit EscrituraSegura(const QString& ruta);
    EscrituraSegura(const EscrituraSegura&) = delete;
    EscrituraSegura& operator=(const EscrituraSegura&) = delete;

    void escribo(const QByteArray& bytes);
    // Puts the file in place, replacing one of the same name.
    void confirmo();

private:
    [[noreturn]] void fallo();

    QSaveFile archivo_;
};

// Reads a file in large blocks, handing each one over in order; with a text, each block read is
// reported to the command at hand under it (shell::Progreso).
void LeoPorBloques(const QString& ruta, const std::function<void(const QByteArray&)>& bloque,
                   const QString& queHago = {});

// Copies a file, replacing one of the same name at the destination.
void CopioArchivo(const QString& origen, const QString& destino, const QString& queHago = {});

}  // namespace generation
