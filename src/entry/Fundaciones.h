#pragma once

#include <QString>

#include "entry/CamposFila.h"
#include "entry/FilasDeclaracion.h"
#include "entry/ModeloGrilla.h"
#include "entry/ReglasFundacion.h"

namespace db {
class Database;
}

// One row of Fundaciones, as stored (CUIT and period apart).
struct FilaFundacion {
    double codigoDocumento = 0;
    double numeroDocumento = 0;
    QString pais;
    QString apellidoyNombre;
    double denominacionCargo = 0;
    double caracterAutoridad = 2;
    double fechaInicio = 0;     // DDMMYYYY
    double terminoMandato = 0;  // months
    double fechaCese = 0;       // DDMMYYYY, 0 for none
    double patrimonioNeto = 0;
    double pnActividadExenta = 0;
    double totalesAnuales = 0;
    double taActividadExenta = 0;

    // The amounts row (FilaDeImportes) is the one whose four amounts are not all 0.
    bool llevaImportes() const;
    bool operator==(const FilaFundacion& o) const;
};

// The stored columns of a row.
const CamposFila<FilaFundacion>& CamposFundacion();

// The row written for accepted values; `conImportes` tells whether the four amounts come from
// the amounts frame (an empty one counts as 0) or are all 0.
FilaFundacion ArmoFilaFundacion(const ValoresFundacion& v, bool conImportes);
FilaFundacion FundacionDeGrilla(const FilaGrilla& fila);
// What the two frames show for a stored row.
ValoresFundacion ValoresDeFila(const FilaFundacion& fila);

// The foundations grid, the amounts row first.
DefinicionGrilla GrillaFundaciones();

// The authorities of one declaration (informant CUIT and period) in BaseDeclaraciones.
class Fundaciones {
public:
    Fundaciones(db::Database& base, double cuit, double periodo);

    // True while no row carries the amounts.
    bool importesPendientes() const;
    void agrego(const FilaFundacion& fila);
    // Rewrites the stored row `rowid`; false when it is gone.
    bool modifico(qint64 rowid, const FilaFundacion& fila);
    // Deletes the stored row `rowid`; when it carried the amounts, the first remaining row in the
    // grid's order takes them (with `patrimonioNeto` as the net worth), in the same transaction.
    void elimino(qint64 rowid, double patrimonioNeto);
    bool existeDocumento(int codigoDocumento, double numeroDocumento) const {
        return filas_.existeDocumento(codigoDocumento, numeroDocumento, std::nullopt);
    }

private:
    db::Database& base_;
    double cuit_;
    double periodo_;
    FilasDeclaracion filas_;
};
