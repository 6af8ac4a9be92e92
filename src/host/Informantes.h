#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "host/BasesHost.h"
#include "host/Contribuyentes.h"
#include "host/ListaProvincias.h"
#include "host/ReglasInformante.h"

struct Ubicaciones;

namespace host {

// The informants the host databases hold, as the launcher and the command line keep them: each
// change is checked first (the first refusal is answered and nothing is written) and written in
// one transaction. Database failures are thrown (db::DbError).
class Informantes {
public:
    // `rutaDeclaraciones`: the declaration database, only read for its count of declarations.
    // The host's exception lists of `lugar` are the ones the CUIT check consults.
    Informantes(LugarHost lugar, QString rutaDeclaraciones, ListaProvincias provincias);

    // The informants of the installation of the executables in `carpetaEjecutable`: the host
    // databases where the program looks for them (created, empty, when missing), keyed with the
    // program's password, beside its declaration and reference databases. Throws db::DbError.
    static Informantes deInstalacion(const Ubicaciones& ubicaciones);

    // In Spanish order by name.
    QList<Contribuyente> lista() const;
    const ListaProvincias& provincias() const { return provincias_; }

    // The CUIT is stored as "NN-NNNNNNNN-N", the texts trimmed and in upper case.
    ResultadoValidacion agrego(const DatosInformante& datos);
    // Changes name and address of the informant of those digits; its CUIT stays.
    ResultadoValidacion modifico(const QString& digitos, const DatosInformante& datos);
    // Takes the informant off the list (its host rows); its declarations stay where they are.
    ResultadoValidacion quito(const QString& digitos);

    // How many declaration headers the declaration database holds for the CUIT (0 without one).
    int declaraciones(const QString& digitos) const;

private:
    LugarHost lugar_;
    QString rutaDeclaraciones_;
    ListaProvincias provincias_;
};

}  // namespace host
