#include "generation/Registros.h"

#include "generation/Campos.h"

namespace generation {

namespace {

// Document and person blocks, shared by the records of share holders, representatives and unit
// holders in this column order.
const QStringList kDocumento{QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento"),
                             QStringLiteral("Pais")};
const QStringList kPersona{QStringLiteral("ApellidoyNombre"), QStringLiteral("Calle"),   QStringLiteral("Numero"),
                           QStringLiteral("Piso"),            QStringLiteral("Depto"),   QStringLiteral("Sector"),
                           QStringLiteral("Torre"),           QStringLiteral("Manzana"), QStringLiteral("CodPost"),
                           QStringLiteral("Provincia"),       QStringLiteral("Localidad")};
const QStringList kTenencia{QStringLiteral("CantidadAcciones"), QStringLiteral("PorcentajeParticipacion"),
                            QStringLiteral("ValorNominal"), QStringLiteral("Valuacion"),
                            QStringLiteral("SaldoAcreedores")};
constexpr int kColumnasDocumento = 3;
constexpr int kColumnasPersona = 11;

void pongoDocumento(QString& r, const Fila& f, int desde) {
    PongoT(r, f.valor(desde), 2);
    PongoT(r, f.valor(desde + 1), 11);
    PongoA(r, f.valor(desde + 2), 35);
}

// Sector, Torre and Manzana may be null: A writes blanks for null as for empty.
void pongoPersona(QString& r, const Fila& f, int desde) {
    static constexpr int kAnchos[] = {60, 30, 6, 5, 5, 5, 5, 5, 10};
    int i = desde;
    for (const int ancho : kAnchos) PongoA(r, f.valor(i++), ancho);
    PongoF(r, f.valor(i++), 2);
    PongoA(r, f.valor(i), 25);
}

// Shares, percentage, nominal value, valuation, creditor balance.
void pongoTenencia(QString& r, const Fila& f, int desde) {
    PongoN(r, f.valor(desde), 12);
    PongoP5(r, f.valor(desde + 1));
    PongoN(r, f.valor(desde + 2), 12);
    PongoN(r, f.valor(desde + 3), 12);
    PongoN(r, f.valor(desde + 4), 12);
}

QString empiezo(const char* tipo, const QString& clave, int ancho) {
    QString r;
    r.reserve(ancho + 16);
    r.append(QLatin1String(tipo));
    r.append(clave);
    return r;
}

const QStringList kColumnas02 = QStringList{QStringLiteral("TipoPersona"), QStringLiteral("Caracter"),
                                            QStringLiteral("Entidad")} +
                                kDocumento + kPersona + kTenencia;
const QStringList kColumnas04 = kDocumento + QStringList{QStringLiteral("CodigoCaracter")} + kPersona +
                                QStringList{QStringLiteral("FechaVtoMandato")};
const QStringList kColumnas06{QStringLiteral("Numero"), QStringLiteral("Nombre")};
const QStringList kColumnas07 = QStringList{QStringLiteral("NroFondo")} + kDocumento + kPersona +
                                QStringList{QStringLiteral("CuotaParte"), QStringLiteral("ValorNominal")};
const QStringList kColumnas10{QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento"),
                              QStringLiteral("Pais"),            QStringLiteral("ApellidoyNombre"),
                              QStringLiteral("DenominacionCargo"), QStringLiteral("CaracterAutoridad"),
                              QStringLiteral("FechaInicio"),     QStringLiteral("TerminoMandato"),
                              QStringLiteral("FechaCese")};

}  // namespace

QString ClaveComun(double cuit, const QString& periodo, const QString& secuencia, const QString& tipo) {
    QString clave;
    PongoT(clave, cuit, 11);
    PongoT(clave, periodo, 4);
    PongoA(clave, secuencia, 2);
    PongoA(clave, tipo, 1);
    return clave;
}

QString Registro01(const DatosRegistro01& d) {
    QString r;
    r.reserve(kAncho01 + d.nroVerificador.size());
    r.append(QLatin1String("017316"));
    PongoA(r, d.nombre, 200);
    PongoT(r, d.cuit, 11);
    PongoT(r, d.periodo, 4);
    PongoA(r, d.secuencia, 2);
    PongoA(r, d.tipo, 1);
    r.append(QLatin1String("00"));
    PongoA(r, d.codigoDependencia, 3);
    PongoA(r, d.marcaSociedad, 1);
    PongoS12(r, d.patrimonioNeto);
    PongoT(r, d.cantidadRegistros, 6);
    PongoA(r, d.hora, 6);
    r.append(QLatin1String("0103984"));
    r.append(d.nroVerificador);
    r.append(QLatin1String("058300301"));
    return r;
}

QString Registro02(const QString& clave, const Fila& f) {
    QString r = empiezo("02", clave, 284);
    const QString tipoPersona = f.valor(0).toString();
    const bool juridica = tipoPersona.toUpper() == QLatin1String("J");
    PongoA(r, tipoPersona, 1);
    // A natural person has neither character nor kind of entity, whatever is stored.
    if (juridica) {
        PongoT(r, f.valor(1), 1);
        PongoF(r, f.valor(2), 3);
    } else {
        r.append(QLatin1String("0000"));
    }
    pongoDocumento(r, f, 3);
    pongoPersona(r, f, 3 + kColumnasDocumento);
    pongoTenencia(r, f, 3 + kColumnasDocumento + kColumnasPersona);
    return r;
}

QString Registro03(const QString& clave, const Fila& f) {
    QString r = empiezo("03", clave, 73);
    pongoTenencia(r, f, 0);
    return r;
}

QString Registro04(const QString& clave, const Fila& f) {
    QString r = empiezo("04", clave, 236);
    pongoDocumento(r, f, 0);
    PongoT(r, f.valor(kColumnasDocumento), 2);
    pongoPersona(r, f, kColumnasDocumento + 1);
    PongoF(r, f.valor(kColumnasDocumento + 1 + kColumnasPersona), 8);
    return r;
}

QString Registro06(const QString& clave, const Fila& f) {
    QString r = empiezo("06", clave, 74);
    PongoT(r, f.valor(0), 4);
    PongoA(r, f.valor(1), 50);
    return r;
}

QString Registro07(const QString& clave, const Fila& f) {
    QString r = empiezo("07", clave, 254);
    PongoT(r, f.valor(0), 4);
    pongoDocumento(r, f, 1);
    pongoPersona(r, f, 1 + kColumnasDocumento);
    PongoN(r, f.valor(1 + kColumnasDocumento + kColumnasPersona), 12);
    PongoN(r, f.valor(2 + kColumnasDocumento + kColumnasPersona), 12);
    return r;
}

QString Registro10(const QString& clave, const Fila& f) {
    QString r = empiezo("10", clave, 149);
    pongoDocumento(r, f, 0);
    PongoA(r, f.valor(3), 60);
    PongoT(r, f.valor(4), 2);
    PongoT(r, f.valor(5), 1);
    PongoT(r, f.valor(6), 8);
    PongoT(r, f.valor(7), 2);
    PongoT(r, f.valor(8), 8);
    return r;
}

QString Registro08(const QString& clave, const DatosRegistro08& d) {
    QString r = empiezo("08", clave, kAncho08);
    // Without unit holders the fund part is all zeros, whatever funds were written.
    if (d.cantCuotapartistas == 0) {
        r.append(QString(42, QLatin1Char('0')));
    } else {
        PongoN(r, d.totalCuotaParte, 15);
        PongoT(r, d.totalValorNominalFondos, 15);
        PongoF(r, d.cantFondos, 6);
        PongoF(r, d.cantCuotapartistas, 6);
    }
    PongoT(r, d.totalAcciones, 15);
    PongoT(r, d.totalValorNominal, 15);
    PongoT(r, d.totalSaldoAcreedores, 15);
    PongoT(r, d.totalValuacion, 15);
    PongoF(r, d.cantTitulares, 6);
    PongoF(r, d.cantDirectores, 6);
    return r;
}

QString Registro09(const QString& clave, const DatosRegistro09& d) {
    QString r = empiezo("09", clave, kAncho09);
    PongoS12(r, d.patrimonioNeto);
    PongoS12(r, d.pnActividadExenta);
    PongoT(r, d.totalesAnuales, 12);
    PongoT(r, d.taActividadExenta, 12);
    return r;
}

QString Registro11(const QString& clave, qint64 cantTitulares) {
    QString r = empiezo("11", clave, kAncho11);
    PongoF(r, cantTitulares, 6);
    return r;
}

const std::vector<Seccion>& SeccionesPartSoc() {
    // Rows in order of entry: by Edit where the table numbers them (per fund for unit
    // holders), by insertion otherwise and for ties, so two runs give the same file.
    static const std::vector<Seccion> secciones{
        {QStringLiteral("02"), QStringLiteral("Titulares"), kColumnas02, QStringLiteral("Edit, rowid"), 284,
         &Registro02, QStringLiteral("Valor")},
        {QStringLiteral("03"), QStringLiteral("DatosGlobal"), kTenencia, QStringLiteral("rowid"), 73, &Registro03, QString()},
        {QStringLiteral("04"), QStringLiteral("Directores"), kColumnas04, QStringLiteral("Edit, rowid"), 236,
         &Registro04, QStringLiteral("Valor")},
        {QStringLiteral("06"), QStringLiteral("Fondo"), kColumnas06, QStringLiteral("rowid"), 74, &Registro06, QString()},
        {QStringLiteral("07"), QStringLiteral("FonInvTitulares"), kColumnas07,
         QStringLiteral("NroFondo, Edit, rowid"), 254, &Registro07, QStringLiteral("Valor")},
    };
    return secciones;
}

const Seccion& SeccionFundaciones() {
    static const Seccion seccion{QStringLiteral("10"), QStringLiteral("Fundaciones"), kColumnas10,
                                 QStringLiteral("rowid"), 149, &Registro10, QString()};
    return seccion;
}

}  // namespace generation
