#include "generation/Registros.h"

#include "db/TextoWindows1252.h"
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

void pongoDocumento(QByteArray& r, const Fila& f, int desde) {
    PongoT(r, f.valor(desde), 2);
    PongoT(r, f.valor(desde + 1), 11);
    PongoA(r, f.valor(desde + 2), 35);
}

// Sector, Torre and Manzana may be null: A writes blanks for null as for empty.
void pongoPersona(QByteArray& r, const Fila& f, int desde) {
    static constexpr int kAnchos[] = {60, 30, 6, 5, 5, 5, 5, 5, 10};
    int i = desde;
    for (const int ancho : kAnchos) PongoA(r, f.valor(i++), ancho);
    PongoF(r, f.valor(i++), 2);
    PongoA(r, f.valor(i), 25);
}

// Shares, percentage, nominal value, valuation, creditor balance.
void pongoTenencia(QByteArray& r, const Fila& f, int desde) {
    PongoN(r, f.valor(desde), 12);
    PongoP5(r, f.valor(desde + 1));
    PongoN(r, f.valor(desde + 2), 12);
    PongoN(r, f.valor(desde + 3), 12);
    PongoN(r, f.valor(desde + 4), 12);
}

QByteArray empiezo(const char* tipo, const QByteArray& clave, int ancho) {
    QByteArray r;
    r.reserve(ancho + 16);
    r.append(tipo);
    r.append(clave);
    return r;
}

Valor v(const QVariant& valor) { return Valor::de(valor); }

// Written as stored, in either case.
bool esJuridica(const Valor& tipoPersona) {
    if (tipoPersona.tipo == Valor::Tipo::Texto) return tipoPersona.utf8 == "J" || tipoPersona.utf8 == "j";
    return tipoPersona.variante().toString().toUpper() == QLatin1String("J");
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

RegistroArmado ArmoRegistro(const Seccion& s, const QByteArray& clave, const Fila& fila) {
    const VigiloCampos vigia;
    RegistroArmado r;
    r.bytes = s.armo(clave, fila);
    r.cabe = vigia.fallas() == 0 && r.bytes.size() == s.ancho;
    return r;
}

QString MensajeRegistroInvalido(const Seccion& s) {
    return QStringLiteral("No puede GENERAR la presentación: un campo numérico del registro %1 tiene un texto o un "
                          "número más largo que el campo.")
        .arg(s.tipoRegistro);
}

QByteArray ClaveComun(double cuit, const QString& periodo, const QString& secuencia, const QString& tipo) {
    QByteArray clave;
    PongoT(clave, v(cuit), 11);
    PongoT(clave, v(periodo), 4);
    PongoA(clave, v(secuencia), 2);
    PongoA(clave, v(tipo), 1);
    return clave;
}

QByteArray Registro01(const DatosRegistro01& d) {
    QByteArray r;
    r.reserve(kAncho01 + d.nroVerificador.size());
    r.append("017316");
    PongoA(r, v(d.nombre), 200);
    PongoT(r, v(d.cuit), 11);
    PongoT(r, v(d.periodo), 4);
    PongoA(r, v(d.secuencia), 2);
    PongoA(r, v(d.tipo), 1);
    r.append("00");
    PongoA(r, v(d.codigoDependencia), 3);
    PongoA(r, v(d.marcaSociedad), 1);
    PongoS12(r, v(d.patrimonioNeto));
    PongoT(r, v(d.cantidadRegistros), 6);
    PongoA(r, v(d.hora), 6);
    r.append("0103984");
    AgregoWindows1252(d.nroVerificador, r);
    r.append("058300301");
    return r;
}

QByteArray Registro02(const QByteArray& clave, const Fila& f) {
    QByteArray r = empiezo("02", clave, 284);
    const Valor tipoPersona = f.valor(0);
    const bool juridica = esJuridica(tipoPersona);
    PongoA(r, tipoPersona, 1);
    // A natural person has neither character nor kind of entity, whatever is stored.
    if (juridica) {
        PongoT(r, f.valor(1), 1);
        PongoF(r, f.valor(2), 3);
    } else {
        r.append("0000");
    }
    pongoDocumento(r, f, 3);
    pongoPersona(r, f, 3 + kColumnasDocumento);
    pongoTenencia(r, f, 3 + kColumnasDocumento + kColumnasPersona);
    return r;
}

QByteArray Registro03(const QByteArray& clave, const Fila& f) {
    QByteArray r = empiezo("03", clave, 73);
    pongoTenencia(r, f, 0);
    return r;
}

QByteArray Registro04(const QByteArray& clave, const Fila& f) {
    QByteArray r = empiezo("04", clave, 236);
    pongoDocumento(r, f, 0);
    PongoT(r, f.valor(kColumnasDocumento), 2);
    pongoPersona(r, f, kColumnasDocumento + 1);
    PongoF(r, f.valor(kColumnasDocumento + 1 + kColumnasPersona), 8);
    return r;
}

QByteArray Registro06(const QByteArray& clave, const Fila& f) {
    QByteArray r = empiezo("06", clave, 74);
    PongoT(r, f.valor(0), 4);
    PongoA(r, f.valor(1), 50);
    return r;
}

QByteArray Registro07(const QByteArray& clave, const Fila& f) {
    QByteArray r = empiezo("07", clave, 254);
    PongoT(r, f.valor(0), 4);
    pongoDocumento(r, f, 1);
    pongoPersona(r, f, 1 + kColumnasDocumento);
    PongoN(r, f.valor(1 + kColumnasDocumento + kColumnasPersona), 12);
    PongoN(r, f.valor(2 + kColumnasDocumento + kColumnasPersona), 12);
    return r;
}

QByteArray Registro10(const QByteArray& clave, const Fila& f) {
    QByteArray r = empiezo("10", clave, 149);
    pongoDocumento(r, f, 0);
    PongoA(r, f.valor(3), 60);
    PongoT(r, f.valor(4), 2);
    PongoT(r, f.valor(5), 1);
    PongoT(r, f.valor(6), 8);
    PongoT(r, f.valor(7), 2);
    PongoT(r, f.valor(8), 8);
    return r;
}

QByteArray Registro08(const QByteArray& clave, const DatosRegistro08& d) {
    QByteArray r = empiezo("08", clave, kAncho08);
    // Without unit holders the fund part is all zeros, whatever funds were written.
    if (d.cantCuotapartistas == 0) {
        r.append(42, '0');
    } else {
        PongoN(r, v(d.totalCuotaParte), 15);
        PongoT(r, v(d.totalValorNominalFondos), 15);
        PongoF(r, v(d.cantFondos), 6);
        PongoF(r, v(d.cantCuotapartistas), 6);
    }
    PongoT(r, v(d.totalAcciones), 15);
    PongoT(r, v(d.totalValorNominal), 15);
    PongoT(r, v(d.totalSaldoAcreedores), 15);
    PongoT(r, v(d.totalValuacion), 15);
    PongoF(r, v(d.cantTitulares), 6);
    PongoF(r, v(d.cantDirectores), 6);
    return r;
}

QByteArray Registro09(const QByteArray& clave, const DatosRegistro09& d) {
    QByteArray r = empiezo("09", clave, kAncho09);
    PongoS12(r, v(d.patrimonioNeto));
    PongoS12(r, v(d.pnActividadExenta));
    PongoT(r, v(d.totalesAnuales), 12);
    PongoT(r, v(d.taActividadExenta), 12);
    return r;
}

QByteArray Registro11(const QByteArray& clave, qint64 cantTitulares) {
    QByteArray r = empiezo("11", clave, kAncho11);
    PongoF(r, v(cantTitulares), 6);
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
