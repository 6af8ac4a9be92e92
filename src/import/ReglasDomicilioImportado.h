#pragma once

#include <QStringList>
#include <QStringView>

class Provincias;

// The name and address of a holder line, as share-holder and unit-holder files carry them.
struct DomicilioImportado {
    QStringView nombre;
    QStringView calle;
    QStringView numero;
    QStringView codPost;
    QStringView provincia;
    QStringView localidad;
};

// The name, street, street number, province, postal code and locality rules, in their order:
// every failed rule adds its message.
void ValidoDomicilioImportado(const DomicilioImportado& d, const Provincias& provincias, QStringList& errores);
