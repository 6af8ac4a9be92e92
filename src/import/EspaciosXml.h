#pragma once

#include <array>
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
        while (profundidad < hondo_) quito();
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
    void olvido();

    Mapa uris_;
    std::vector<Declaracion> orden_;  // in the order made
    size_t hondo_ = 0;                // the depth of the last made; 0 when there is none
    size_t bytes_ = 0;
    mutable std::string clave_;  // the prefix looked up, in memory kept from one lookup to the next
    // The last prefixes looked up and what they stand for, forgotten when a declaration comes or
    // goes: a document asks for the same few over and over, and comparing a few short names
    // costs less than hashing one.
    struct Reciente {
        bool usado = false;
        std::string prefijo;
        const std::string* uri = nullptr;
    };
    mutable std::array<Reciente, 4> recientes_;
    mutable size_t turno_ = 0;
};
