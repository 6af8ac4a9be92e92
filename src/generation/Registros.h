#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "generation/Fila.h"

// The records of the presentation file as Windows-1252 bytes, one builder per record type.
// Records 02 to 11 start with the common key; every width is in characters, one byte each.
namespace generation {

// CUIT (11 digits), period (4), sequence (2) and kind (1).
QByteArray ClaveComun(double cuit, const QString& periodo, const QString& secuencia, const QString& tipo);

// How a field is written (Campos.h) and read back. Fijo: the layout's own text; Libre: the value
// as it is, whatever its length (one such field a record at most).
enum class Formato { A, N, T, S12, F, P5, Fijo, Libre };

// One field of a record's layout: what it holds, its name for people, format and width. A field
// that changes with every run (the time, the verification number) or the layout's own text is not
// compared.
struct CampoRegistro {
    QString columna;
    QString descripcion;
    Formato formato;
    int ancho;
    bool comparado = true;
    QByteArray fijo = {};  // Fijo's text
};

// The layout of one record type: the writer builds its records from it and the reader splits them
// by it. Records other than 01 carry the common key between the type and the fields.
struct DisenioRegistro {
    QByteArray tipo;       // "02"
    QString tabla;         // the table its rows come from, "Cabecera" for the header records
    std::vector<CampoRegistro> campos;
    QStringList clave;     // the columns that identify a row when comparing; empty: one row
    QString columnaNombre; // the column that names the row, if any
    bool conClaveComun = true;

    int ancho() const;  // with every field at its width
    int campo(const QString& columna) const;  // its index, -1 when there is none
    QStringList columnas() const;  // of the fields that are not the layout's own text
};

// Every field of the record at the layout's widths, or nothing when the record is not of that
// width (a Libre field takes what the others leave).
std::optional<std::vector<QByteArrayView>> PartoRegistro(const DisenioRegistro& d, QByteArrayView registro);
// A field as people read it: a text Windows-1252 decoded without the blanks that pad it, a number
// without the zeros that pad it (S12 with its sign, P5 with its two decimals).
QString TextoCampo(const CampoRegistro& c, QByteArrayView campo);

// Record types 01, 08, 09 and 11, and the detail records of SeccionesPartSoc and SeccionFundaciones.
const DisenioRegistro& Disenio01();
const DisenioRegistro& Disenio08();
const DisenioRegistro& Disenio09();
const DisenioRegistro& Disenio11();
// The layout of a record type of that kind (1 or 3), null when the kind has no such record.
const DisenioRegistro* DisenioDeTipo(int tipoInforme, QByteArrayView tipoRegistro);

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

// How a record is built: whole, or only measured, its text fields (A) left out: they always take
// their width and never fail, so the record is as fit as the whole one.
enum class Armado { Entero, Medido };

// A detail section: the table, the columns its builder reads (in that order), how its rows are
// ordered, the builder, and the index (its logical name) whose order is that order, when the
// order is not simply the order of storage.
struct Seccion {
    // Appends the row's record to `destino`; answers the bytes a measured record left out.
    using Armador = qsizetype (*)(const QByteArray& clave, const Fila& fila, Armado armado, QByteArray& destino);
    Seccion(const DisenioRegistro& d, const QString& orden, Armador armador, const QString& indiceOrden);
    // The whole record of a row.
    QByteArray armo(const QByteArray& clave, const Fila& fila) const;

    const DisenioRegistro& disenio;
    QString tipoRegistro;  // "02"
    QString tabla;
    QStringList columnas;
    QString orden;  // SQL ORDER BY list
    int ancho;      // record width with its fields at their width
    Armador armador;  // appends the row's record to `destino`
    QString indiceOrden;  // empty: storage order is the order
};

// A section's record for one row, and whether it is fit to be filed: every numeric field holds
// a number that fits its width (VigiloCampos), so the record has the section's width.
struct RegistroArmado {
    QByteArray bytes;
    bool cabe = true;
};
// Into `registro`, whose bytes keep their buffer from one row to the next.
void ArmoRegistro(const Seccion& s, const QByteArray& clave, const Fila& fila, Armado armado, RegistroArmado& registro);

// What the check and the writer say of a row whose record is not fit.
QString MensajeRegistroInvalido(const Seccion& s);

// kind 1: 02 Titulares, 03 DatosGlobal, 04 Directores, 06 Fondo, 07 FonInvTitulares, in file order.
const std::vector<Seccion>& SeccionesPartSoc();
// kind 3: 10 Fundaciones.
const Seccion& SeccionFundaciones();

// The detail records, appended to `destino`.
qsizetype Registro02(const QByteArray& clave, const Fila& fila, Armado armado, QByteArray& destino);
qsizetype Registro03(const QByteArray& clave, const Fila& fila, Armado armado, QByteArray& destino);
qsizetype Registro04(const QByteArray& clave, const Fila& fila, Armado armado, QByteArray& destino);
qsizetype Registro06(const QByteArray& clave, const Fila& fila, Armado armado, QByteArray& destino);
qsizetype Registro07(const QByteArray& clave, const Fila& fila, Armado armado, QByteArray& destino);
qsizetype Registro10(const QByteArray& clave, const Fila& fila, Armado armado, QByteArray& destino);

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

// The widths of the header records, from their layouts (01 with a six-character verification number).
inline const int kAncho01 = Disenio01().ancho();
inline const int kAncho08 = Disenio08().ancho();
inline const int kAncho09 = Disenio09().ancho();
inline const int kAncho11 = Disenio11().ancho();

}  // namespace generation
