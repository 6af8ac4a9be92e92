/*
 * Keeps namespace declarations in two structures: uris_ holds a stack of URIs per prefix, and
 * orden_ holds each declaration in the order made, with its depth, so quito undoes the latest.
 * Every change forgets the small cache of recent lookups, because its URI pointers point into
 * stacks that may have changed.
 */
#include "import/EspaciosXml.h"

void EspaciosXml::limpio() {
    uris_.clear();
    orden_.clear();
    bytes_ = 0;
    hondo_ = 0;
    olvido();
}

void EspaciosXml::olvido() {
    for (Reciente& r : recientes_) r.usado = false;
}

bool EspaciosXml::declaro(std::string_view prefijo, std::string_view uri, size_t profundidad) {
    const size_t bytes = prefijo.size() + uri.size();
    // The byte cap is tested by subtraction, so adding the new size cannot overflow.
    if (orden_.size() >= kDeclaracionesMaximas || bytes > kBytesMaximos - bytes_) return false;
    clave_.assign(prefijo);
    // try_emplace keeps the stack of a prefix that is already declared, and the new URI is pushed
    // on top of it.
    auto& entrada = *uris_.try_emplace(clave_).first;
    entrada.second.emplace_back(uri);
    orden_.push_back({&entrada, profundidad});
    hondo_ = profundidad;
    bytes_ += bytes;
    olvido();
    return true;
}

void EspaciosXml::quito() {
    Mapa::value_type& entrada = *orden_.back().entrada;
    orden_.pop_back();
    hondo_ = orden_.empty() ? 0 : orden_.back().profundidad;
    bytes_ -= entrada.first.size() + entrada.second.back().size();
    entrada.second.pop_back();
    if (entrada.second.empty()) uris_.erase(uris_.find(entrada.first));  // a prefix no longer declared costs nothing
    olvido();
}

const std::string* EspaciosXml::uriDe(std::string_view prefijo) const {
    for (const Reciente& r : recientes_)
        if (r.usado && r.prefijo == prefijo) return r.uri;
    clave_.assign(prefijo);
    const auto it = uris_.find(clave_);
    // A miss takes the next of the four slots in turn, replacing the oldest entry; an undeclared
    // prefix is cached too, as nullptr.
    Reciente& r = recientes_[turno_++ % recientes_.size()];
    r.usado = true;
    r.prefijo.assign(prefijo);
    r.uri = it == uris_.end() ? nullptr : &it->second.back();
    return r.uri;
}
