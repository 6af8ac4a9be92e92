#pragma once

#include <QString>

// The closed verification component: turns four texts into the verification number of a
// presentation. The number is written in the header record, names the file sent and is printed
// on the form, so it must be usable inside a file name.
class Verificador {
public:
    virtual ~Verificador() = default;
    // cuit "##-########-#", period followed by sequence ("200300"), the sum of the presentation's
    // totals as plain decimal text, and the generation time "hhmmss". Throws ErrorVerificador
    // when it cannot answer.
    virtual QString verifico(const QString& cuit, const QString& periodoSecuencia, const QString& sumaTotales,
                             const QString& hora) = 0;
};

struct ErrorVerificador {
    int numero = 0;
    QString descripcion;
};

// Our stand-in: six digits taken from a SHA-256 of the four texts, so the same texts always give
// the same number.
class VerificadorLocal : public Verificador {
public:
    QString verifico(const QString& cuit, const QString& periodoSecuencia, const QString& sumaTotales,
                     const QString& hora) override;
};
