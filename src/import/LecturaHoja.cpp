/*
 * A thread fills lots of kFilasPorLote rows from the workbook and queues at most kLotesEnCola of
 * them. siguiente() hands out the current lot's rows one at a time; when it runs out, that lot
 * goes to vacios_ for reuse and the next is taken. A lot shorter than kFilasPorLote marks the
 * sheet's end.
 */
#include "import/LecturaHoja.h"

#include "import/LibroPlanilla.h"

namespace {

constexpr size_t kFilasPorLote = 256;
constexpr size_t kLotesEnCola = 4;  // bounds the memory ahead of the reader

}  // namespace

LecturaHoja::LecturaHoja(LibroPlanilla& libro) : libro_(libro) { hilo_ = std::thread([this] { leo(); }); }

LecturaHoja::~LecturaHoja() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        detenido_ = true;
        cambio_.notify_all();
    }
    hilo_.join();
}

void LecturaHoja::leo() {
    for (bool fin = false; !fin;) {
        Lote lote;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!vacios_.empty()) {
                lote = std::move(vacios_.back());
                vacios_.pop_back();
            }
        }
        // A reused lot keeps its rows' memory; a fresh one is sized once.
        if (lote.filas.size() < kFilasPorLote) lote.filas.resize(kFilasPorLote);
        lote.cantidad = 0;
        while (lote.cantidad < kFilasPorLote && libro_.siguienteFila(lote.filas[lote.cantidad])) ++lote.cantidad;
        // After a full last lot comes one with no rows, and that one sets terminado_.
        fin = lote.cantidad < kFilasPorLote;
        porcentaje_ = libro_.porcentaje();
        std::unique_lock<std::mutex> lock(mutex_);
        cambio_.wait(lock, [this] { return detenido_ || llenos_.size() < kLotesEnCola; });
        if (detenido_) return;
        llenos_.push_back(std::move(lote));
        terminado_ = fin;
        cambio_.notify_all();
    }
}

const FilaPlanilla* LecturaHoja::siguiente() {
    if (indice_ < actual_.cantidad) return &actual_.filas[indice_++];
    std::unique_lock<std::mutex> lock(mutex_);
    if (!actual_.filas.empty()) vacios_.push_back(std::move(actual_));
    actual_ = Lote();
    indice_ = 0;
    cambio_.wait(lock, [this] { return !llenos_.empty() || terminado_; });
    // The queue is empty here only when terminado_ is set. A final lot with no rows also gives
    // nullptr below.
    if (llenos_.empty()) return nullptr;
    actual_ = std::move(llenos_.front());
    llenos_.pop_front();
    cambio_.notify_all();
    lock.unlock();
    return indice_ < actual_.cantidad ? &actual_.filas[indice_++] : nullptr;
}
