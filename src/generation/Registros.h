#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "generation/Fila.h"

// The records of the presentation file as Windows-1252 bytes, one builder per record type.
// Records 02 to 11 start with the common key; every width is in characters, one byte each.
namespace generation {

// CUIT (11 digits), period (4), sequence (2) and kind (1).
QByteArray ClaveComun(double cuit, const QString& periodo, const QString& secuencia, const QString& tipo);

// Record 01: the header of both kinds.
struct DatosRegistro01 {
    QString nombre;  // the informant's name
    double cuit = 0;  // of the declaration's header row
    QString periodo;
    QString secuencia;
    QString tipo;
    QString codigoDependencia;  // three characters
    QString marcaSociedad;
    QVariant patrimonioNeto;
    qint64 cantidadRegistros = 0;
    QString hora;  // "hhmmss"
    QString nroVerificador;
};
QByteArray Registro01(const DatosRegistro01& d);

// A detail section: the table, the columns its builder reads (in that order), how its rows are
// ordered, the builder, and the index (its logical name) whose order is that order, when the
// order is not simply the order of storage.
struct Seccion {
    QString tipoRegistro;  // "02"
    QString tabla;
    QStringList columnas;
    QString orden;  // SQL ORDER BY list
    int ancho;      // record width with its fields at their width
    QByteArray (*armo)(const QByteArray& clave, const Fila& fila);
    QString indiceOrden;  // empty: storage order is the order
};

// A section's record for one row, and whether it is fit to be filed: every numeric field holds
// a number that fits its width (VigiloCampos), so the record has the section's width.
struct RegistroArmado {
    QByteArray bytes;
    bool cabe = true;
};
RegistroArmado ArmoRegistro(const Seccion& s, const QByteArray& clave, const Fila& fila);

// What the check and the writer say of a row whose record is not fit.
QString MensajeRegistroInvalido(const Seccion& s);

// kind 1: 02 Titulares, 03 DatosGlobal, 04 Directores, 06 Fondo, 07 FonInvTitulares, in file order.
const std::vector<Seccion>& SeccionesPartSoc();
// kind 3: 10 Fundaciones.
const Seccion& SeccionFundaciones();

QByteArray Registro02(const QByteArray& clave, const Fila& fila);
QByteArray Registro03(const QByteArray& clave, const Fila& fila);
QByteArray Registro04(const QByteArray& clave, const Fila& fila);
QByteArray Registro06(const QByteArray& clave, const Fila& fila);
QByteArray Registro07(const QByteArray& clave, const Fila& fila);
QByteArray Registro10(const QByteArray& clave, const Fila& fila);

// Record 08: the totals of a kind-1 presentation.
struct DatosRegistro08 {
    QString totalCuotaParte;
    QString totalValorNominalFondos;
    qint64 cantFondos = 0;
    qint64 cantCuotapartistas = 0;
    QString totalAcciones;
    QString totalValorNominal;
    QString totalSaldoAcreedores;
    QString totalValuacion;
    qint64 cantTitulares = 0;
    qint64 cantDirectores = 0;
};
QByteArray Registro08(const QByteArray& clave, const DatosRegistro08& d);

// Record 09: the foundation sums, each null when there is no row.
struct DatosRegistro09 {
    QVariant patrimonioNeto;
    QVariant pnActividadExenta;
    QVariant totalesAnuales;
    QVariant taActividadExenta;
};
QByteArray Registro09(const QByteArray& clave, const DatosRegistro09& d);

// Record 11: the trailer of a kind-3 presentation.
QByteArray Registro11(const QByteArray& clave, qint64 cantTitulares);

constexpr int kAncho01 = 276;  // with a six-character verification number
constexpr int kAncho08 = 134;
constexpr int kAncho09 = 68;
constexpr int kAncho11 = 26;

}  // namespace generation
