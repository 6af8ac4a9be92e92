#include "import/EspaciosXml.h"

void EspaciosXml::limpio() {
    uris_.clear();
    orden_.clear();
    bytes_ = 0;
}

bool EspaciosXml::declaro(std::string_view prefijo, std::string_view uri, size_t profundidad) {
    const size_t bytes = prefijo.size() + uri.size();
    if (orden_.size() >= kDeclaracionesMaximas || bytes > kBytesMaximos - bytes_) return false;
    clave_.assign(prefijo);
    auto& entrada = *uris_.try_emplace(clave_).first;
    entrada.second.emplace_back(uri);
    orden_.push_back({&entrada, profundidad});
    bytes_ += bytes;
    return true;
}

void EspaciosXml::quito() {
    Mapa::value_type& entrada = *orden_.back().entrada;
    orden_.pop_back();
    bytes_ -= entrada.first.size() + entrada.second.back().size();
    entrada.second.pop_back();
    if (entrada.second.empty()) uris_.erase(uris_.find(entrada.first));  // a prefix no longer declared costs nothing
}

const std::string* EspaciosXml::uriDe(std::string_view prefijo) const {
    clave_.assign(prefijo);
    const auto it = uris_.find(clave_);
    return it == uris_.end() ? nullptr : &it->second.back();
}
