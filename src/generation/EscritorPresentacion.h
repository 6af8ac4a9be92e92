#pragma once

#include <functional>

#include "generation/DatosGeneracion.h"
#include "generation/Registros.h"
#include "generation/RevisionDeclaracion.h"
#include "shell/AppContext.h"

class Verificador;

namespace generation {

// Writes the open declaration's presentation into the system folder ("PartSoc.TXT" for kind 1,
// "Funda.TXT" for kind 3, from TipoInformeActivo) and then stores the signer data in its header.
// Rows are read one at a time and written through a buffer. A failed run stores nothing and
// leaves no presentation file in the system folder. The run is a long command of its own
// (shell::Progreso, "Generación"): it reports each record, and a stop throws shell::Detenido
// leaving everything as it was, an earlier presentation included; the header's update and the
// file's rename cannot be stopped.
class EscritorPresentacion {
public:
    // Called with the number of each record (from 1) before it is written; whatever it throws
    // (db::DbError, FallaGeneracion) stops the run. Tests use it to fail halfway.
    using AntesDeRegistro = std::function<void(qint64 numero)>;

    EscritorPresentacion(AppContext& ctx, Verificador& verificador) : ctx_(ctx), verificador_(verificador) {}

    void antesDeRegistro(AntesDeRegistro antes) { antes_ = std::move(antes); }

    Presentacion escribo(const DatosGeneracion& datos);
    // The run of rg7316-cli: each row is read once, checked as RevisoDeclaracion checks it and
    // written; the counts and totals are those of the rows read, `datos` gives the signer's data.
    // The first finding stops the run as a failure does, and is answered in `rechazo`.
    Presentacion escriboRevisando(const DatosGeneracion& datos, const ReferenciasRevision& referencias,
                                  const DeclaracionARevisar& declaracion);

    // "PartSoc.TXT" or "Funda.TXT".
    static QString nombreArchivo(int tipo);

private:
    class Corrida;
    struct Revisando {
        const ReferenciasRevision& referencias;
        const DeclaracionARevisar& declaracion;
    };

    Presentacion corro(const DatosGeneracion& datos, const Revisando* revisando);
    void borroPresentacion(int tipo) const;

    AppContext& ctx_;
    Verificador& verificador_;
    AntesDeRegistro antes_;
};

// The open declaration's header as the presentation writes it; throws FallaGeneracion when missing.
struct CabeceraLeida {
    double cuit = 0;
    QString periodo;
    QString secuencia;
    QString tipo;
    QString marcaSociedad;
    QVariant patrimonioNeto;
};
CabeceraLeida LeoCabeceraAbierta(const AppContext& ctx, db::Database& base);
// The detail records the header announces, from the counts of the generation screen.
qint64 RegistrosDetalle(const DatosGeneracion& d, int tipo);
// The foundation sums of record 09.
DatosRegistro09 LeoSumasFundaciones(db::Database& base, double cuit, double periodo);

// What the person is told when generation is stopped, at its check or while writing.
QString TextoGeneracionDetenida();

// The error box of a failed run: title "ERROR", the failure's number, "-" and its description.
void MuestroFalla(const FallaGeneracion& falla);

}  // namespace generation
