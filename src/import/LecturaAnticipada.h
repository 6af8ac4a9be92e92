#pragma once

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "import/FuenteCampos.h"
#include "import/TipoImportacion.h"
#include "import/ValoresStaging.h"

class LectorLineas;

// One line as the reading thread left it: the messages of its failed rules, or its staging values.
struct LineaValidada {
    qint64 linea = 0;
    QStringList mensajes;
    ValoresStaging valores;
};

struct LoteValidado {
    std::vector<LineaValidada> lineas;
    int porcentaje = 0;  // of the file's bytes read once this lot is done
    qint64 retenida = 0;  // bytes the source holds (RegistrosArchivo::memoriaRetenida)
};

// Reads, cuts and validates an opened file on a thread of its own, a few lots ahead of the
// database work that consumes them, so that both cores of an office machine work on a big file.
// The thread touches only the reader, the field source and the kind's rules, which read what the
// kind loaded before. Destroying it stops the thread and waits for it.
class LecturaAnticipada {
public:
    // For a kind numbered by Edit, rows continue after `ultimoEdit` when adding to the
    // declaration (given) or take their line number when replacing it (absent).
    LecturaAnticipada(LectorLineas& lector, const FuenteCampos& fuente, const TipoImportacion& tipo,
                      std::optional<double> ultimoEdit);
    ~LecturaAnticipada();
    LecturaAnticipada(const LecturaAnticipada&) = delete;
    LecturaAnticipada& operator=(const LecturaAnticipada&) = delete;

    // The next lot in file order; false once the file is done (the reader's falla() tells
    // whether it ended on a failure). What the thread threw is thrown here.
    bool siguiente(LoteValidado& lote);
    // Once siguiente() answered false: how the file was read (RegistrosArchivo::notas).
    QStringList notas();

private:
    void leo();
    void detengo();
    bool entrego(LoteValidado&& lote);  // false when stopped
    LineaValidada valido(const Registro& registro);

    LectorLineas& lector_;
    const FuenteCampos& fuente_;
    const TipoImportacion& tipo_;
    std::optional<double> ultimoEdit_;
    std::size_t columnas_;  // of a staged line

    std::mutex mutex_;
    std::condition_variable cambio_;
    std::deque<LoteValidado> cola_;
    std::vector<LoteValidado> devueltos_;  // consumed lots, freed by the reading thread
    bool terminado_ = false;
    bool detenido_ = false;
    std::exception_ptr error_;
    QStringList notas_;
    std::thread hilo_;
};
