#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "import/CeldasPlanilla.h"

class LibroPlanilla;

// Reads the rest of a sheet's rows on a thread of its own, a few lots ahead of whoever turns
// them into records: taking the XML apart costs as much as all the rest, and an office machine
// has a second core. The lots' memory goes back to the thread and serves again. Destroying it
// stops the thread and waits for it; until then nothing else may touch the workbook.
class LecturaHoja {
public:
    explicit LecturaHoja(LibroPlanilla& libro);
    ~LecturaHoja();
    LecturaHoja(const LecturaHoja&) = delete;
    LecturaHoja& operator=(const LecturaHoja&) = delete;

    // The next row, valid until the next call; nullptr at the end of the sheet (the workbook's
    // falla() then tells whether it ended on a failure).
    const FilaPlanilla* siguiente();
    int porcentaje() const { return porcentaje_.load(); }

private:
    struct Lote {
        std::vector<FilaPlanilla> filas;
        size_t cantidad = 0;
    };
    void leo();

    LibroPlanilla& libro_;
    std::mutex mutex_;
    std::condition_variable cambio_;
    std::deque<Lote> llenos_;
    std::vector<Lote> vacios_;  // read, their memory to be used again
    bool terminado_ = false;
    bool detenido_ = false;
    Lote actual_;
    size_t indice_ = 0;
    std::atomic<int> porcentaje_{0};
    std::thread hilo_;
};
