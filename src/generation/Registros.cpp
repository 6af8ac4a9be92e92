/*
 * Defines the fixed-width layouts of every record type of both presentation kinds, and builds,
 * splits and reads back records with them. armoDisenios builds the layouts once behind disenios().
 * A record's width is its 2-byte type, the 18-byte common key where the layout has one, and its
 * field widths. Writing goes through armo, which appends type, key and each field by its format,
 * taking row values by position and skipping fixed texts; each Seccion ties a layout to its row
 * order and writer. Reading goes through DisenioDeTipo, PartoRegistro and TextoCampo.
 */
#include "generation/Registros.h"

#include "db/TextoWindows1252.h"
#include "generation/Campos.h"

#include <algorithm>

namespace generation {

namespace {

using F = Formato;

// A compared field tied to a table column. The description is read as UTF-8 for its accents; the
// column name is read as Latin-1.
CampoRegistro campo(const char* columna, const char* descripcion, Formato formato, int ancho) {
    return {QString::fromLatin1(columna), QString::fromUtf8(descripcion), formato, ancho};
}

// Fields that are not compared: the layout's own texts and what changes with every run.
CampoRegistro fijo(const char* texto) {
    // The width is the text's own length, so "0103984" takes 7 bytes. Having no column, the field
    // is skipped by columnas(), campo() and the value positions armo reads.
    return {QString(), QString(), F::Fijo, static_cast<int>(qstrlen(texto)), false, QByteArray(texto)};
}
CampoRegistro propio(const char* columna, const char* descripcion, Formato formato, int ancho) {
    CampoRegistro c = campo(columna, descripcion, formato, ancho);
    c.comparado = false;
    return c;
}

// The blocks keep their order, and that order is both the value positions armo reads and the
// select list columnas() gives.
std::vector<CampoRegistro> junto(std::initializer_list<std::vector<CampoRegistro>> partes) {
    std::vector<CampoRegistro> todos;
    for (const auto& p : partes) todos.insert(todos.end(), p.begin(), p.end());
    return todos;
}

// Every layout, built on first use (the widths of the header records are read at start-up).
struct Disenios {
    DisenioRegistro r01, r02, r03, r04, r06, r07, r08, r09, r10, r11;
};

// Field order inside each layout matters in three places: armo takes row values by position,
// FilaPersonaFisica overrides positions 1 and 2 of r02, and PartoRegistro slices bytes by these
// widths in this order.
Disenios armoDisenios() {
    Disenios d;
    // Document and person blocks, shared by the records of share holders, representatives and unit
    // holders in this column order.
    const std::vector<CampoRegistro> kDocumento{campo("CodigoDocumento", "Tipo de documento", F::T, 2),
                                                campo("NumeroDocumento", "Número de documento", F::T, 11),
                                                campo("Pais", "País", F::A, 35)};
    // Sector, Torre and Manzana may be null: A writes blanks for null as for empty.
    const std::vector<CampoRegistro> kPersona{
        campo("ApellidoyNombre", "Apellido y nombre", F::A, 60), campo("Calle", "Calle", F::A, 30),
        campo("Numero", "Número", F::A, 6),          campo("Piso", "Piso", F::A, 5),
        campo("Depto", "Departamento", F::A, 5),     campo("Sector", "Sector", F::A, 5),
        campo("Torre", "Torre", F::A, 5),            campo("Manzana", "Manzana", F::A, 5),
        campo("CodPost", "Código postal", F::A, 10), campo("Provincia", "Provincia", F::F, 2),
        campo("Localidad", "Localidad", F::A, 25)};
    // Shares, percentage, nominal value, valuation, creditor balance.
    const std::vector<CampoRegistro> kTenencia{
        campo("CantidadAcciones", "Cantidad de acciones", F::N, 12),
        campo("PorcentajeParticipacion", "Porcentaje de participación", F::P5, 5),
        campo("ValorNominal", "Valor nominal", F::N, 12), campo("Valuacion", "Valuación", F::N, 12),
        campo("SaldoAcreedores", "Saldo acreedor", F::N, 12)};


    // Passed as the key columns of the person layouts, and the name column beside them.
    const QStringList kClaveDocumento{QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")};
    const QString kNombre = QStringLiteral("ApellidoyNombre");
    const QString kCabecera = QStringLiteral("Cabecera");

    // Caracter and Entidad are value positions 1 and 2, the ones FilaPersonaFisica reads as zero
    // for a natural person.
    d.r02 = {"02", QStringLiteral("Titulares"),
                              junto({{campo("TipoPersona", "Tipo de persona", F::A, 1), campo("Caracter", "Carácter", F::T, 1),
                                      campo("Entidad", "Tipo de entidad", F::F, 3)},
                                     kDocumento, kPersona, kTenencia}),
                              kClaveDocumento, kNombre};
    d.r03 = {"03", QStringLiteral("DatosGlobal"), kTenencia, {}, QString()};
    // CodigoCaracter sits between the document and person blocks, so the person block starts at
    // value position 4 here, against 6 in r02.
    d.r04 = {"04", QStringLiteral("Directores"),
                              junto({kDocumento, {campo("CodigoCaracter", "Carácter", F::T, 2)}, kPersona,
                                     {campo("FechaVtoMandato", "Vencimiento del mandato", F::F, 8)}}),
                              kClaveDocumento, kNombre};
    d.r06 = {"06", QStringLiteral("Fondo"),
                              {campo("Numero", "Número de fondo", F::T, 4), campo("Nombre", "Nombre del fondo", F::A, 50)},
                              {QStringLiteral("Numero")}, QStringLiteral("Nombre")};
    // The key columns lead with the fund number, before the document pair.
    d.r07 = {"07", QStringLiteral("FonInvTitulares"),
                              junto({{campo("NroFondo", "Fondo", F::T, 4)}, kDocumento, kPersona,
                                     {campo("CuotaParte", "Cuotapartes", F::N, 12), campo("ValorNominal", "Valor nominal", F::N, 12)}}),
                              QStringList{QStringLiteral("NroFondo")} + kClaveDocumento, kNombre};
    d.r10 = {"10", QStringLiteral("Fundaciones"),
                              junto({kDocumento,
                                     {campo("ApellidoyNombre", "Apellido y nombre", F::A, 60),
                                      campo("DenominacionCargo", "Cargo", F::T, 2),
                                      campo("CaracterAutoridad", "Carácter de la autoridad", F::T, 1),
                                      campo("FechaInicio", "Fecha de inicio", F::T, 8),
                                      campo("TerminoMandato", "Término del mandato", F::T, 2),
                                      campo("FechaCese", "Fecha de cese", F::T, 8)}}),
                              kClaveDocumento, kNombre};

    // Dependencia, Hora and NroVerificador are built with propio and so are not compared.
    // NroVerificador is Libre, written as its text with no padding, so the header's length can
    // differ from the layout width. PartoRegistro lets that field take the difference.
    d.r01 = {"01", kCabecera,
                              {fijo("7316"), campo("Nombre", "Denominación", F::A, 200), campo("CUIT", "CUIT", F::T, 11),
                               campo("PeriodoInformado", "Período", F::T, 4), campo("Secuencia", "Secuencia", F::A, 2),
                               campo("TipoInforme", "Tipo de declaración", F::A, 1), fijo("00"),
                               propio("Dependencia", "Dependencia", F::A, 3), campo("MarcaSociedad", "Marca de sociedad", F::A, 1),
                               campo("PatrimonioNeto", "Patrimonio neto", F::S12, 12),
                               campo("CantidadRegistros", "Cantidad de registros", F::T, 6),
                               propio("Hora", "Hora de generación", F::A, 6), fijo("0103984"),
                               propio("NroVerificador", "Número de verificación", F::Libre, 6), fijo("058300301")},
                              {}, QStringLiteral("Nombre"), false};
    // Value positions 0 to 3 form the fund block that Registro08 zeroes when there are no unit
    // holders.
    d.r08 = {"08", kCabecera,
                              {campo("TotalCuotaParte", "Total de cuotapartes", F::N, 15),
                               campo("TotalValorNominalFondos", "Total del valor nominal de los fondos", F::T, 15),
                               campo("CantFondos", "Cantidad de fondos", F::F, 6),
                               campo("CantCuotapartistas", "Cantidad de cuotapartistas", F::F, 6),
                               campo("TotalAcciones", "Total de acciones", F::T, 15),
                               campo("TotalValorNominal", "Total del valor nominal", F::T, 15),
                               campo("TotalSaldoAcreedores", "Total del saldo acreedor", F::T, 15),
                               campo("TotalValuacion", "Total de la valuación", F::T, 15),
                               campo("CantTitulares", "Cantidad de titulares", F::F, 6),
                               campo("CantDirectores", "Cantidad de representantes", F::F, 6)},
                              {}, QString()};
    d.r09 = {"09", kCabecera,
                              {campo("PatrimonioNeto", "Patrimonio neto", F::S12, 12),
                               campo("PNActividadExenta", "Patrimonio neto de la actividad exenta", F::S12, 12),
                               campo("TotalesAnuales", "Totales anuales", F::T, 12),
                               campo("TAActividadExenta", "Totales anuales de la actividad exenta", F::T, 12)},
                              {}, QString()};
    // Here CantTitulares is the count of the foundation's authorities, as its description says.
    d.r11 = {"11", kCabecera, {campo("CantTitulares", "Cantidad de autoridades", F::F, 6)}, {}, QString()};
    return d;
}

const Disenios& disenios() {
    // A function-local static is built once, on the first call. Later references point into the
    // same object, so the layouts kept by the static Seccion values and DisenioDeTipo's lists stay
    // valid.
    static const Disenios d = armoDisenios();
    return d;
}

constexpr int kAnchoTipo = 2;
// 11 for CUIT, 4 for period, 2 for sequence and 1 for kind, the widths ClaveComun writes.
constexpr int kAnchoClaveComun = 18;

void pongo(QByteArray& r, const CampoRegistro& c, const Valor& valor) {
    // S12 and P5 writers take no width argument. Libre appends the text as Windows-1252, so its
    // width is whatever the text's length is.
    switch (c.formato) {
    case F::A: return PongoA(r, valor, c.ancho);
    case F::N: return PongoN(r, valor, c.ancho);
    case F::T: return PongoT(r, valor, c.ancho);
    case F::S12: return PongoS12(r, valor);
    case F::F: return PongoF(r, valor, c.ancho);
    case F::P5: return PongoP5(r, valor);
    case F::Libre: return AgregoWindows1252(valor.variante().toString(), r);
    case F::Fijo: r.append(c.fijo);
    }
}

// The record of that layout from the row's values, one value for each field but the fixed ones,
// appended to `r`; answers the bytes left out of a measured one.
qsizetype armo(const DisenioRegistro& d, const QByteArray& clave, const Fila& f, Armado armado, QByteArray& r) {
    r.append(d.tipo);
    // The key is appended only where the layout has one; ClaveComun makes it 18 bytes.
    if (d.conClaveComun) r.append(clave);
    int columna = 0;
    qsizetype omitidos = 0;
    for (const CampoRegistro& c : d.campos) {
        if (c.formato == F::Fijo) {
            r.append(c.fijo);
        } else if (c.formato == F::A && armado == Armado::Medido) {
            omitidos += c.ancho;
            ++columna;
        } else {
            pongo(r, c, f.valor(columna++));
        }
    }
    return omitidos;
}

QByteArray armo(const DisenioRegistro& d, const QByteArray& clave, const Fila& f) {
    QByteArray r;
    // The 16 spare bytes leave room for numbers written past their field width without growing the
    // buffer.
    r.reserve(d.ancho() + 16);
    armo(d, clave, f, Armado::Entero, r);
    return r;
}

Valor v(const QVariant& valor) { return Valor::de(valor); }

// Written as stored, in either case.
bool esJuridica(const Valor& tipoPersona) {
    // Stored text is compared as its UTF-8 bytes; any other stored kind goes through its string
    // form, upper-cased.
    if (tipoPersona.tipo == Valor::Tipo::Texto) return tipoPersona.utf8 == "J" || tipoPersona.utf8 == "j";
    return tipoPersona.variante().toString().toUpper() == QLatin1String("J");
}

// A natural person has neither character nor kind of entity, whatever is stored: both read zero.
class FilaPersonaFisica : public Fila {
public:
    // Holds the row by reference, so it must not outlive it; Registro02 uses it only within its
    // own call.
    explicit FilaPersonaFisica(const Fila& fila) : fila_(fila) {}
    Valor valor(int columna) const override {
        // Positions 1 and 2 follow r02's value order. Any other layout passed through this wrapper
        // would have different fields zeroed.
        if (columna != 1 && columna != 2) return fila_.valor(columna);
        Valor cero;
        cero.tipo = Valor::Tipo::Entero;
        return cero;
    }

private:
    const Fila& fila_;
};

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// What a field of that format may hold, so a foreign text of the right width is not taken for ours.
bool formaValida(const CampoRegistro& c, QByteArrayView campo) {
    // A and Libre take any bytes. A fixed field must match its text exactly. F may carry one
    // leading minus before digits. N, T, S12 and P5 must be all digits. An empty view would pass
    // all_of, but partoCon never slices one.
    switch (c.formato) {
    case F::A:
    case F::Libre: return true;
    case F::Fijo: return campo == QByteArrayView(c.fijo);
    case F::F:
        if (campo.startsWith('-')) campo = campo.sliced(1);
        [[fallthrough]];
    default: return std::all_of(campo.begin(), campo.end(), esDigito);
    }
}

}  // namespace

int DisenioRegistro::ancho() const {
    // With the common key, r03 is 2 + 18 + 12 + 5 + 12 + 12 + 12 = 73 bytes.
    int a = kAnchoTipo + (conClaveComun ? kAnchoClaveComun : 0);
    for (const CampoRegistro& c : campos) a += c.ancho;
    return a;
}

int DisenioRegistro::campo(const QString& columna) const {
    // The index counts fixed fields too, so it is a position in campos, not a value position. It
    // answers -1 when the column is absent.
    for (int i = 0; i < static_cast<int>(campos.size()); ++i)
        if (campos[i].formato != F::Fijo && campos[i].columna == columna) return i;
    return -1;
}

// The non-fixed columns in layout order: the value positions armo reads, and the select list a
// Seccion keeps.
QStringList DisenioRegistro::columnas() const {
    QStringList c;
    for (const CampoRegistro& campo : campos)
        if (campo.formato != F::Fijo) c << campo.columna;
    return c;
}

namespace {

// The fields when field number `mas` (-1: none) takes the record's extra width `sobra`.
std::optional<std::vector<QByteArrayView>> partoCon(const DisenioRegistro& d, QByteArrayView registro, int mas,
                                                    int sobra) {
    std::vector<QByteArrayView> campos;
    campos.reserve(d.campos.size());
    // Slicing starts just past the type and key. A field that would be empty, run past the end, or
    // break its format refuses the whole split. The widths always add up to the record's length,
    // so no bytes are left after the last field.
    qsizetype desde = kAnchoTipo + (d.conClaveComun ? kAnchoClaveComun : 0);
    for (int i = 0; i < static_cast<int>(d.campos.size()); ++i) {
        const CampoRegistro& c = d.campos[i];
        // Example: a 74-byte r03 record tried with mas at CantidadAcciones slices that field 13
        // wide and the rest at their own widths.
        const int ancho = c.ancho + (i == mas ? sobra : 0);
        if (ancho < 1 || desde + ancho > registro.size()) return std::nullopt;
        const QByteArrayView campo = registro.sliced(desde, ancho);
        if (!formaValida(c, campo)) return std::nullopt;
        campos.push_back(campo);
        desde += ancho;
    }
    return campos;
}

// A number with more digits than its field is written whole, so it never starts with a padding zero.
bool puedeDesbordar(const CampoRegistro& c, QByteArrayView registro, qsizetype desde) {
    // Libre may be longer or shorter than its width. A numeric field starting with 0 is padded, so
    // it cannot be the overflowing one. A, S12 and P5 fields never take the surplus.
    if (c.formato == F::Libre) return true;
    const bool numero = c.formato == F::N || c.formato == F::T || c.formato == F::F;
    return numero && desde < registro.size() && registro[desde] != '0';
}

}  // namespace

std::optional<std::vector<QByteArrayView>> PartoRegistro(const DisenioRegistro& d, QByteArrayView registro) {
    // Example: a header whose verification number is 4 long is 2 bytes short. With sobra at -2,
    // only the Libre field is tried, sliced 4 wide.
    const int sobra = static_cast<int>(registro.size()) - d.ancho();
    if (!registro.startsWith(QByteArrayView(d.tipo))) return std::nullopt;
    if (sobra == 0) return partoCon(d, registro, -1, 0);
    // Wider or narrower than the layout: the verification number's own length, or one number
    // too big for its field (a count past 999999); the field that takes it is the one whose
    // split keeps every field in its form.
    qsizetype desde = kAnchoTipo + (d.conClaveComun ? kAnchoClaveComun : 0);
    // Fields are tried in order, and the first split that keeps every field in its form wins.
    // desde is the nominal offset, which is exact for the field tried because every field before
    // it keeps its nominal width.
    for (int i = 0; i < static_cast<int>(d.campos.size()); ++i) {
        const CampoRegistro& c = d.campos[i];
        if ((sobra > 0 || c.formato == F::Libre) && puedeDesbordar(c, registro, desde))
            if (auto campos = partoCon(d, registro, i, sobra)) return campos;
        desde += c.ancho;
    }
    return std::nullopt;
}

QString TextoCampo(const CampoRegistro& c, QByteArrayView campo) {
    QString texto;
    texto.reserve(campo.size());
    for (const char byte : campo) texto += QChar(CaracterWindows1252(static_cast<unsigned char>(byte)));
    // Each byte is decoded as Windows-1252 and the padding trimmed before the number formats are
    // undone.
    texto = texto.trimmed();
    const auto sinCeros = [](QString digitos) {
        while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
        return digitos;
    };
    switch (c.formato) {
    case F::N:
    // Leading zeros are dropped but one digit is kept: 000000000120 gives 120, and 000000000000
    // gives 0.
    case F::T: return sinCeros(texto);
    case F::F: return texto.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + sinCeros(texto.mid(1)) : sinCeros(texto);
    // A leading 1 is the sign: 100000000050 gives -50.
    case F::S12: return texto.startsWith(QLatin1Char('1')) ? QLatin1Char('-') + sinCeros(texto.mid(1)) : sinCeros(texto);
    case F::P5: {
        // A point goes after the first three digits: 05000 gives 50.00.
        const QString entero = sinCeros(texto.left(3));
        return entero + QLatin1Char('.') + texto.mid(3);
    }
    default: return texto;
    }
}

const DisenioRegistro& Disenio01() { return disenios().r01; }
const DisenioRegistro& Disenio08() { return disenios().r08; }
const DisenioRegistro& Disenio09() { return disenios().r09; }
const DisenioRegistro& Disenio11() { return disenios().r11; }

// Kind 3 accepts 01, 09, 10 and 11; any other kind accepts 01, 02, 03, 04, 06, 07 and 08. A type
// outside the kind's list gives null.
const DisenioRegistro* DisenioDeTipo(int tipoInforme, QByteArrayView tipoRegistro) {
    static const std::vector<const DisenioRegistro*> partSoc{&disenios().r01, &disenios().r02, &disenios().r03, &disenios().r04, &disenios().r06, &disenios().r07, &disenios().r08};
    static const std::vector<const DisenioRegistro*> fundaciones{&disenios().r01, &disenios().r09, &disenios().r10, &disenios().r11};
    for (const DisenioRegistro* d : tipoInforme == 3 ? fundaciones : partSoc)
        if (QByteArrayView(d->tipo) == tipoRegistro) return d;
    return nullptr;
}

// The columns and width are worked out once here, so writing each row does not recompute them.
Seccion::Seccion(const DisenioRegistro& d, const QString& orden_, Armador armador_, const QString& indiceOrden_)
    : disenio(d), tipoRegistro(QString::fromLatin1(d.tipo)), tabla(d.tabla), columnas(d.columnas()), orden(orden_),
      ancho(d.ancho()), armador(armador_), indiceOrden(indiceOrden_) {}

QByteArray Seccion::armo(const QByteArray& clave, const Fila& fila) const {
    QByteArray r;
    r.reserve(ancho + 16);
    armador(clave, fila, Armado::Entero, r);
    return r;
}

// A record fits only when vigia counted no field fault during the armador call and length plus
// omitted bytes equals the section width. For example, a value of 1234567 in a 6-wide F field is
// written whole, so the record runs one byte long and cabe is false.
void ArmoRegistro(const Seccion& s, const QByteArray& clave, const Fila& fila, Armado armado, RegistroArmado& registro) {
    const VigiloCampos vigia;
    registro.bytes.resize(0);
    // The buffer is reserved only when its capacity is short, so a RegistroArmado reused for every
    // row does not reserve on each call.
    if (registro.bytes.capacity() < s.ancho + 16) registro.bytes.reserve(s.ancho + 16);
    const qsizetype omitidos = s.armador(clave, fila, armado, registro.bytes);
    registro.cabe = vigia.fallas() == 0 && registro.bytes.size() + omitidos == s.ancho;
}

QString MensajeRegistroInvalido(const Seccion& s) {
    return QStringLiteral("No puede GENERAR la presentación: un campo numérico del registro %1 tiene un texto o un "
                          "número más largo que el campo.")
        .arg(s.tipoRegistro);
}

QByteArray ClaveComun(double cuit, const QString& periodo, const QString& secuencia, const QString& tipo) {
    QByteArray clave;
    // CUIT and period are written as T fields of 11 and 4, sequence and kind as A fields of 2 and
    // 1, 18 bytes in all.
    PongoT(clave, v(cuit), 11);
    PongoT(clave, v(periodo), 4);
    PongoA(clave, v(secuencia), 2);
    PongoA(clave, v(tipo), 1);
    return clave;
}

QByteArray Registro01(const DatosRegistro01& d) {
    // The values follow r01's non-fixed fields in order, and the header is built with an empty
    // key.
    const FilaValores fila({d.nombre, d.cuit, d.periodo, d.secuencia, d.tipo, d.codigoDependencia, d.marcaSociedad,
                            d.patrimonioNeto, d.cantidadRegistros, d.hora, d.nroVerificador});
    return armo(disenios().r01, QByteArray(), fila);
}

qsizetype Registro02(const QByteArray& clave, const Fila& f, Armado armado, QByteArray& destino) {
    // TipoPersona at position 0 decides whether Caracter and Entidad are written as stored (J, in
    // either case) or as zero.
    if (esJuridica(f.valor(0))) return armo(disenios().r02, clave, f, armado, destino);
    return armo(disenios().r02, clave, FilaPersonaFisica(f), armado, destino);
}

qsizetype Registro03(const QByteArray& clave, const Fila& f, Armado armado, QByteArray& destino) {
    return armo(disenios().r03, clave, f, armado, destino);
}
qsizetype Registro04(const QByteArray& clave, const Fila& f, Armado armado, QByteArray& destino) {
    return armo(disenios().r04, clave, f, armado, destino);
}
qsizetype Registro06(const QByteArray& clave, const Fila& f, Armado armado, QByteArray& destino) {
    return armo(disenios().r06, clave, f, armado, destino);
}
qsizetype Registro07(const QByteArray& clave, const Fila& f, Armado armado, QByteArray& destino) {
    return armo(disenios().r07, clave, f, armado, destino);
}
qsizetype Registro10(const QByteArray& clave, const Fila& f, Armado armado, QByteArray& destino) {
    return armo(disenios().r10, clave, f, armado, destino);
}

QByteArray Registro08(const QByteArray& clave, const DatosRegistro08& d) {
    // Without unit holders the fund part is all zeros, whatever funds were written.
    const bool conFondos = d.cantCuotapartistas != 0;
    const QVariant cero(0);
    // With cantCuotapartistas at 0, the fund totals and cantFondos are written as zero even when
    // cantFondos is 3.
    const FilaValores fila({conFondos ? QVariant(d.totalCuotaParte) : cero,
                            conFondos ? QVariant(d.totalValorNominalFondos) : cero,
                            conFondos ? QVariant(d.cantFondos) : cero, conFondos ? QVariant(d.cantCuotapartistas) : cero,
                            d.totalAcciones, d.totalValorNominal, d.totalSaldoAcreedores, d.totalValuacion,
                            d.cantTitulares, d.cantDirectores});
    return armo(disenios().r08, clave, fila);
}

QByteArray Registro09(const QByteArray& clave, const DatosRegistro09& d) {
    return armo(disenios().r09, clave, FilaValores({d.patrimonioNeto, d.pnActividadExenta, d.totalesAnuales, d.taActividadExenta}));
}

QByteArray Registro11(const QByteArray& clave, qint64 cantTitulares) {
    return armo(disenios().r11, clave, FilaValores({cantTitulares}));
}

// The index name "Valor" goes with every Edit ordering. The rowid orderings leave it empty, which
// BuscoTramo reads as storage order with no index walk.
const std::vector<Seccion>& SeccionesPartSoc() {
    // Rows in order of entry: by Edit where the table numbers them (per fund for unit
    // holders), by insertion otherwise and for ties, so two runs give the same file.
    static const std::vector<Seccion> secciones{
        {disenios().r02, QStringLiteral("Edit, rowid"), &Registro02, QStringLiteral("Valor")},
        {disenios().r03, QStringLiteral("rowid"), &Registro03, QString()},
        {disenios().r04, QStringLiteral("Edit, rowid"), &Registro04, QStringLiteral("Valor")},
        {disenios().r06, QStringLiteral("rowid"), &Registro06, QString()},
        {disenios().r07, QStringLiteral("NroFondo, Edit, rowid"), &Registro07, QStringLiteral("Valor")},
    };
    return secciones;
}

const Seccion& SeccionFundaciones() {
    // Foundations have one row section, 10, in rowid order; records 09 and 11 are built from
    // totals by Registro09 and Registro11.
    static const Seccion seccion{disenios().r10, QStringLiteral("rowid"), &Registro10, QString()};
    return seccion;
}

}  // namespace generation
