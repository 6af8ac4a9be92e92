#pragma once

#include <QVariantList>

#include "entry/CamposFila.h"
#include "entry/FilasDeclaracion.h"
#include "entry/ModeloGrilla.h"
#include "entry/ReglasDatosGlobal.h"

// The one row of DatosGlobal of a declaration, as stored.
struct FilaDatosGlobal {
    double cantidadAcciones = 0;
    double porcentajeParticipacion = 0;
    double valorNominal = 0;
    double valuacion = 0;
    double saldoAcreedores = 0;

    QVariantList valores() const;  // in the order of DatosGlobal::columnas()
    bool operator==(const FilaDatosGlobal& o) const { return valores() == o.valores(); }
};

// The stored columns of the row, in the order of DatosGlobal::columnas().
const CamposFila<FilaDatosGlobal>& CamposDatosGlobal();

// Empty shares or percentage are stored as 0; the percentage is rounded to two decimals.
FilaDatosGlobal ArmoFilaDatosGlobal(const ValoresDatosGlobal& v);

// What the fields show for the stored row: amounts as whole numbers, the percentage "#0.00".
ValoresDatosGlobal ValoresDeDatosGlobal(const FilaDatosGlobal& fila, QChar separadorDecimal);
ValoresDatosGlobal ValoresDeDatosGlobal(const FilaGrilla& fila, QChar separadorDecimal);

DefinicionGrilla GrillaDatosGlobal();

// The global holdings of one declaration in BaseDeclaraciones.
class DatosGlobal {
public:
    DatosGlobal(db::Database& base, double cuit, double periodo);

    static QStringList columnas();

    void agrego(const FilaDatosGlobal& fila) { filas_.agrego(fila.valores()); }
    bool modifico(qint64 rowid, const FilaDatosGlobal& fila) { return filas_.modifico(rowid, fila.valores()); }
    void elimino(qint64 rowid) { filas_.elimino(rowid); }

private:
    FilasDeclaracion filas_;
};
