#pragma once

#include <QString>
#include <QVariantList>

#include "entry/CamposFila.h"
#include "entry/FilasDeclaracion.h"
#include "entry/ModeloGrilla.h"
#include "entry/ReglasRepresentante.h"

// One row of the table Directores, as stored.
struct FilaRepresentante {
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
    double codigoCaracter = 0;
    double fechaVtoMandato = 0;  // DDMMYYYY as a number: a day below 10 loses its leading zero

    QVariantList valores() const;  // in the order of Representantes::columnas()
    bool operator==(const FilaRepresentante& o) const { return valores() == o.valores(); }
};

// The stored columns of a row, in the order of Representantes::columnas().
const CamposFila<FilaRepresentante>& CamposRepresentante();

// The row written for accepted values: the name upper-cased as typed, the address trimmed and
// upper-cased, list codes, the number from the field its type shows, the country only for a
// passport, the mandate date as the number DDMMYYYY.
FilaRepresentante ArmoFilaRepresentante(const ValoresRepresentante& v);

// What the edit area shows for a stored row: the document number where its type puts it, the
// mandate date as "DD/MM/YYYY", the stored row `rowid` as the current one.
ValoresRepresentante ValoresDeRepresentante(const FilaRepresentante& fila, qint64 rowid);
ValoresRepresentante ValoresDeRepresentante(const FilaGrilla& fila);

// The representatives grid: its columns in order, in stored order.
DefinicionGrilla GrillaRepresentantes();

// The representatives of one declaration in BaseDeclaraciones.
class Representantes {
public:
    Representantes(db::Database& base, double cuit, double periodo);

    static QStringList columnas();

    qint64 cuento() const { return filas_.cuento(); }
    double agrego(const FilaRepresentante& fila) { return filas_.agregoConEdit(fila.valores()); }
    // Rewrites every column but Edit of the stored row; false when there is none.
    bool modifico(qint64 rowid, const FilaRepresentante& fila) { return filas_.modifico(rowid, fila.valores()); }
    void elimino(qint64 rowid) { filas_.elimino(rowid); }
    bool existeDocumento(int tipo, double numero, std::optional<qint64> exceptoFila) const {
        return filas_.existeDocumento(tipo, numero, exceptoFila);
    }

private:
    FilasDeclaracion filas_;
};
