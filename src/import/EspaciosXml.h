#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The namespace prefixes in scope while XML is read: for each prefix the stack of URIs declared
// for it, the innermost on top, so that a prefix is found in the same time however many are
// declared. A declaration ends with the element that made it.
class EspaciosXml {
public:
    // Declarations in scope at once, and their prefixes' and URIs' bytes together: a workbook
    // declares a few dozen short ones on its root.
    static constexpr size_t kDeclaracionesMaximas = 256;
    static constexpr size_t kBytesMaximos = 64 * 1024;

    void limpio();
    // Declares `prefijo` (empty: the default namespace) on the element at `profundidad`; false,
    // declaring nothing, past the caps.
    bool declaro(std::string_view prefijo, std::string_view uri, size_t profundidad);
    // Ends the declarations of the elements deeper than `profundidad`.
    void cierro(size_t profundidad) {
        while (!orden_.empty() && orden_.back().profundidad > profundidad) quito();
    }
    // The URI `prefijo` stands for; nullptr when it is not declared.
    const std::string* uriDe(std::string_view prefijo) const;

private:
    using Mapa = std::unordered_map<std::string, std::vector<std::string>>;
    struct Declaracion {
        Mapa::value_type* entrada;  // nodes of the map keep their address
        size_t profundidad;
    };
    void quito();

    Mapa uris_;
    std::vector<Declaracion> orden_;  // in the order made
    size_t bytes_ = 0;
    mutable std::string clave_;  // the prefix looked up, in memory kept from one lookup to the next
};
