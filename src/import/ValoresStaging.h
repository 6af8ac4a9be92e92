#pragma once

#include <QStringView>
#include <string>
#include <vector>

namespace db {
class Statement;
}

// One staged line's values in the staging table's column order: worked out on the reading
// thread while the file is validated, bound to the prepared INSERT afterwards. Texts are kept as
// the UTF-8 bytes the database stores, all of a line in one buffer, so that the database's
// thread binds them where they lie.
class ValoresStaging {
public:
    void reservo(std::size_t columnas);
    void numero(double valor);
    void texto(QStringView valor);
    // A field's text as the import stores it (campo::Importado).
    void importado(QStringView campo);
    // Binds every value; the texts' bytes stay bound until the insert binds other values.
    void enlazo(db::Statement& insert) const;
    // The number at `posicion` (from 0), none when that value is a text.
    const double* numeroEn(int posicion) const;

private:
    struct Valor {
        double numero = 0;
        std::size_t desde = 0;  // a text's bytes in textos_
        std::size_t largo = 0;
        bool texto = false;
    };
    void agregoTexto(std::size_t desde);

    std::vector<Valor> valores_;
    std::string textos_;
};
