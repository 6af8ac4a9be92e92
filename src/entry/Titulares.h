#pragma once

#include <QChar>
#include <QString>
#include <optional>

#include "entry/CamposFila.h"
#include "entry/FilasDeclaracion.h"
#include "entry/ModeloGrilla.h"
#include "entry/ReglasTitulares.h"

namespace db {
class Database;
}

// One row of the table Titulares, as stored.
struct FilaTitular {
    QString tipoPersona;  // "F" or "J"
    double caracter = 0;
    double entidad = 0;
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
    double codigoDocumento = 0;
    double numeroDocumento = 0;
    QString pais;
    double cantidadAcciones = 0;
    double porcentajeParticipacion = 0;
    double valorNominal = 0;
    double valuacion = 0;
    double saldoAcreedores = 0;
    double edit = 0;  // given on insert, never rewritten

    bool operator==(const FilaTitular& o) const;
};

// The stored columns of a row, Edit last.
const CamposFila<FilaTitular>& CamposTitular();

// The row written for accepted values: names and addresses trimmed and upper-cased, number,
// floor and flat trimmed as typed, list codes, hidden or empty amounts as 0, the percentage
// rounded to two decimals, the country only for a passport.
FilaTitular ArmoFilaTitular(const ValoresTitular& v);

// The share holders grid: its columns in order, ordered by document type and number.
DefinicionGrilla GrillaTitulares();

// A row of the grid, which reads the whole stored row.
FilaTitular FilaDeGrilla(const FilaGrilla& fila);

// What the edit area shows for a stored row: amounts as plain numbers, the percentage with
// two decimals and the locale's separator, the document number where its type puts it, and
// NumeroFilaActual set from Edit. The mode is left as browsing would (add).
ValoresTitular ValoresDeFila(const FilaTitular& fila, QChar separadorDecimal);

// The share holders of one declaration (informant CUIT and period) in BaseDeclaraciones.
class Titulares {
public:
    Titulares(db::Database& base, double cuit, double periodo);

    std::optional<FilaTitular> leo(double edit) const;

    // One more than the greatest Edit of the declaration, 1 when it has no row.
    double proximoEdit() const { return filas_.proximoEdit(); }
    // Appends the row with the next Edit and returns that Edit.
    double agrego(const FilaTitular& fila);
    // Rewrites every column but Edit of the stored row `rowid`; false when it is gone.
    bool modifico(qint64 rowid, const FilaTitular& fila);
    // Deletes the stored row `rowid` (a grid row's key).
    void elimino(qint64 rowid) { filas_.elimino(rowid); }

    // Whether a row of the declaration holds this document, leaving out the row `exceptoEdit`.
    bool existeDocumento(int codigoDocumento, double numeroDocumento, std::optional<double> exceptoEdit) const {
        return filas_.existeDocumentoSalvoEdit(codigoDocumento, numeroDocumento, exceptoEdit);
    }
    // The query behind existeDocumento, for checking that an index serves it.
    QString consultaDocumento(bool exceptoEdit) const {
        return filas_.consultaDocumento(exceptoEdit ? QStringLiteral("Edit") : QString());
    }

private:
    db::Database& base_;
    double cuit_;
    double periodo_;
    FilasDeclaracion filas_;
};
