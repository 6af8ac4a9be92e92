/*
 * Runs a thread that pulls records from the field source, validates each into a LineaValidada and
 * queues them in lots of kLineasPorLote, while siguiente() on the consuming thread takes the lots
 * in order. One mutex guards the queue, the returned lots, the flags, the error and the notes, and
 * one condition variable wakes both sides on every change. The thread ends after the last record,
 * on a stop or on an exception, which siguiente() rethrows once the queue is drained.
 */
#include "import/LecturaAnticipada.h"

#include <algorithm>
#include <cmath>

#include "import/LectorLineas.h"

namespace {

constexpr size_t kLineasPorLote = 512;
constexpr size_t kLotesEnCola = 8;  // bounds the memory ahead of the database

// The share of the reader's bytes read, rounded: 250 of 1000 gives 25. A size of 0 or less counts
// as all read.
int porcentaje(const LectorLineas& lector) {
    if (lector.tamanio() <= 0) return 100;
    return static_cast<int>(std::lround(100.0 * static_cast<double>(lector.leidos()) / static_cast<double>(lector.tamanio())));
}

}  // namespace

LecturaAnticipada::LecturaAnticipada(LectorLineas& lector, const FuenteCampos& fuente, const TipoImportacion& tipo,
                                     std::optional<double> ultimoEdit)
    : lector_(lector), fuente_(fuente), tipo_(tipo), ultimoEdit_(ultimoEdit),
      columnas_(static_cast<std::size_t>(tipo.columnasStaging().size())) {
    // Started in the body, so every member the thread reads is already built.
    hilo_ = std::thread([this] { leo(); });
}

LecturaAnticipada::~LecturaAnticipada() {
    detengo();
    // Stopping first wakes a thread waiting on a full queue, so join() cannot wait forever.
    hilo_.join();
}

void LecturaAnticipada::detengo() {
    const std::lock_guard<std::mutex> lock(mutex_);
    detenido_ = true;
    cambio_.notify_all();
}

LineaValidada LecturaAnticipada::valido(const Registro& r) {
    LineaValidada v;
    v.linea = r.linea;
    v.mensajes = r.mensajes;
    if (r.completo) v.mensajes += tipo_.valido(r.campos);
    if (!v.mensajes.isEmpty()) return v;
    double edit = 0;
    // Lines failing a rule returned above and take no Edit. With ultimoEdit_ at 40 the valid lines
    // take 41, 42 and so on; without it each takes its record number.
    if (tipo_.numeraEdit()) edit = ultimoEdit_ ? ++*ultimoEdit_ : static_cast<double>(r.numero);
    v.valores.reservo(columnas_);  // one allocation a line, not one per doubling
    tipo_.valores(r.campos, FilaStaging{r.numero, edit}, v.valores);
    return v;
}

void LecturaAnticipada::leo() {
    try {
        const std::unique_ptr<RegistrosArchivo> registros = fuente_.registros(lector_, tipo_);
        Registro registro;
        LoteValidado lote;
        while (registros->siguiente(registro)) {
            // A lot carries the most memory the source held while any of its lines was read.
            lote.retenida = std::max(lote.retenida, registros->memoriaRetenida());
            lote.lineas.push_back(valido(registro));
            if (lote.lineas.size() < kLineasPorLote) continue;
            lote.porcentaje = registros->porcentaje().value_or(porcentaje(lector_));
            if (!entrego(std::move(lote))) return;
            lote = LoteValidado();
        }
        lote.porcentaje = 100;
        // This last lot may be empty; it still carries 100. notas_ is set before terminado_, so a
        // caller told false by siguiente() finds the notes.
        entrego(std::move(lote));
        const std::lock_guard<std::mutex> lock(mutex_);
        notas_ = registros->notas();
    } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        error_ = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    terminado_ = true;
    cambio_.notify_all();
}

bool LecturaAnticipada::entrego(LoteValidado&& lote) {
    std::vector<LoteValidado> libero;
    std::unique_lock<std::mutex> lock(mutex_);
    cambio_.wait(lock, [this] { return detenido_ || cola_.size() < kLotesEnCola; });
    if (detenido_) return false;
    cola_.push_back(std::move(lote));
    // Returned lots are taken under the lock but freed after it is released.
    libero.swap(devueltos_);
    cambio_.notify_all();
    lock.unlock();
    return true;  // `libero` is freed here, unlocked
}

QStringList LecturaAnticipada::notas() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return notas_;
}

bool LecturaAnticipada::siguiente(LoteValidado& lote) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The lot done with goes back to be freed on the reading thread, off the database's path.
    if (!lote.lineas.empty() && !terminado_) devueltos_.push_back(std::move(lote));
    cambio_.wait(lock, [this] { return !cola_.empty() || terminado_; });
    if (!cola_.empty()) {
        lote = std::move(cola_.front());
        cola_.pop_front();
        cambio_.notify_all();
        return true;
    }
    // Every queued lot is handed out before the exception is rethrown.
    if (error_) std::rethrow_exception(error_);
    return false;
}
