#pragma once

#include <QString>
#include <optional>

#include "entry/CamposFila.h"
#include "entry/FilasDeclaracion.h"
#include "entry/ModeloGrilla.h"
#include "entry/ReglasCuotapartista.h"

namespace db {
class Database;
}

// One row of FonInvTitulares, as stored (the fund, CUIT and period apart).
struct FilaCuotapartista {
    double codigoDocumento = 0;
    double numeroDocumento = 0;
    QString pais;
    QString apellidoyNombre;
    QString calle;
    QString numero;
    QString piso;
    QString depto;
    QString sector;
    QString torre;
    QString manzana;
    QString codPost;
    double provincia = 0;
    QString localidad;
    double cuotaParte = 0;
    double valorNominal = 0;  // the valuation
    double edit = 0;

    bool operator==(const FilaCuotapartista& o) const;
};

// The stored columns of a row, Edit last.
const CamposFila<FilaCuotapartista>& CamposCuotapartista();

// The row written for accepted values: name, street and locality trimmed upper case, the other
// address parts trimmed as typed, the country only for a passport.
FilaCuotapartista ArmoFilaCuotapartista(const ValoresCuotapartista& v);
// What the edit area shows for a stored row.
ValoresCuotapartista ValoresDeFila(const FilaCuotapartista& fila);
FilaCuotapartista CuotapartistaDeGrilla(const FilaGrilla& fila);

// The unit holders grid of one fund, ordered by document type and number.
DefinicionGrilla GrillaCuotapartistas();

// The greatest Edit among the declaration's unit holders of all its funds, 0 when it has none.
double MayorEditCuotapartistas(db::Database& base, double cuit, double periodo);

// The unit holders of one declaration (informant CUIT and period) in BaseDeclaraciones.
class Cuotapartistas {
public:
    Cuotapartistas(db::Database& base, double cuit, double periodo);

    // 1 when the fund has no holder yet, else the declaration's highest Edit (all funds) plus 1.
    double proximoEdit(double nroFondo) const;
    // Appends the holder to the fund with the next Edit and returns that Edit.
    double agrego(double nroFondo, const FilaCuotapartista& fila);
    // Rewrites every column but Edit of the stored row `rowid`; false when it is gone.
    bool modifico(qint64 rowid, const FilaCuotapartista& fila);
    void elimino(qint64 rowid) { filas_.elimino(rowid); }

    // Whether a holder of the fund holds this document, leaving out the row `exceptoRowid`.
    bool existeDocumento(double nroFondo, int codigoDocumento, double numeroDocumento,
                         std::optional<qint64> exceptoRowid) const;

private:
    FilasDeclaracion delFondo(double nroFondo) const;

    FilasDeclaracion filas_;
    double cuit_;
    double periodo_;
};
