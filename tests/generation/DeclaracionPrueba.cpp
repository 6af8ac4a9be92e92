/*
 * Builds a test declaration database for the fixed CUIT kCuit, period 2024 and sequence "00",
 * through the application's own start-up code. The constructor starts the program in a temporary
 * folder, loads the main databases, sets the active context and inserts a header row. inserto
 * prefixes CUIT and period to any column map and runs a parameterised INSERT. The row builders
 * return default column maps that the cargo* methods adjust before inserting them. datosGeneracion
 * computes totals for the active kind and adds fixed signer details, and genero passes them to
 * EscritorPresentacion to write a presentation.
 */
#include "DeclaracionPrueba.h"

#include <QFile>
#include <stdexcept>

#include "generation/EscritorPresentacion.h"
#include "generation/Totales.h"
#include "shell/Arranque.h"
#include "shell/CargaPrincipal.h"

// Start-up failure throws, so a test stops at construction instead of running on a
// half-initialised context. The password is set before Arranque runs.
DeclaracionPrueba::DeclaracionPrueba(const QString& tipo, double patrimonioNeto)
    : tipo_(tipo), patrimonioNeto_(patrimonioNeto) {
    ctx.Password = password();
    if (!Arranque(ctx).run(folder_.appFolder(), QString::fromLatin1(ProgramFolder::kCuit)) ||
        !CargoBasesPrincipales(ctx))
        throw std::runtime_error("start-up failed");
    // Generated files go to sistema(); ComparacionTest builds the transfer file's path from the
    // same folder.
    ctx.CarpetaWindows = sistema();
    ctx.PeriodoActivo = QStringLiteral("2024");
    ctx.SecuenciaActiva = QStringLiteral("00");
    ctx.TipoInformeActivo = tipo;
    cabecera(QStringLiteral("00"), tipo, patrimonioNeto);
}

void DeclaracionPrueba::reinicio() {
    // The DELETE has no WHERE clause, so rows of every CUIT and period are removed from all seven
    // tables before the header is inserted again with the constructor's kind and net worth.
    for (const char* tabla : {"Cabecera", "Titulares", "DatosGlobal", "Directores", "Fondo", "FonInvTitulares",
                              "Fundaciones"})
        ctx.BaseDeclaraciones.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
    cabecera(QStringLiteral("00"), tipo_, patrimonioNeto_);
}

void DeclaracionPrueba::cabecera(const QString& secuencia, const QString& tipo, double patrimonioNeto) {
    inserto(QStringLiteral("Cabecera"), {{"Secuencia", secuencia},
                                         {"TipoInforme", tipo},
                                         {"MarcaSociedad", QStringLiteral("S")},
                                         {"Denominacion", QStringLiteral("EMPRESA DE PRUEBA S.A.")},
                                         {"PatrimonioNeto", patrimonioNeto}});
}

// CUIT and PeriodoInformado always come first, then the map's keys in QVariantMap's sorted key
// order. Placeholders ?1..?n follow that same order; three keys give ?1..?5. Only the values are
// bound: the table and column names are placed into the SQL text.
void DeclaracionPrueba::inserto(const QString& tabla, const QVariantMap& valores, double periodo) {
    QStringList columnas{QStringLiteral("CUIT"), QStringLiteral("PeriodoInformado")};
    QVariantList datos{kCuit, periodo};
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        columnas << it.key();
        datos << it.value();
    }
    QStringList marcas;
    for (int i = 1; i <= columnas.size(); ++i) marcas << QStringLiteral("?%1").arg(i);
    ctx.BaseDeclaraciones.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                              datos);
}

QString DeclaracionPrueba::contenido(const QString& archivo) const {
    QFile f(archivo);
    // Returns an empty string when the file cannot be opened; otherwise each byte becomes one
    // Latin-1 character.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

// Default natural-person share holder; callers override single columns with insert. Edit sets the
// order the records are written in.
QVariantMap DeclaracionPrueba::titular(const QString& nombre, double edit) const {
    return {{"TipoPersona", QStringLiteral("F")}, {"Caracter", 0.0}, {"Entidad", 0.0},
            {"ApellidoyNombre", nombre},          {"Calle", QStringLiteral("AV. RIVADAVIA")},
            {"Numero", QStringLiteral("1234")},   {"Piso", QStringLiteral("3")},
            {"Depto", QStringLiteral("B")},       {"CodPost", QStringLiteral("C1406GLA")},
            {"Provincia", 1.0},                   {"Localidad", QStringLiteral("CABA")},
            {"CodigoDocumento", 96.0},            {"NumeroDocumento", 20123456.0},
            {"Pais", QString()},                  {"CantidadAcciones", 1500.0},
            {"PorcentajeParticipacion", 50.0},    {"ValorNominal", 15000.0},
            {"Valuacion", 18000.0},               {"SaldoAcreedores", 0.0},
            {"Edit", edit}};
}

QVariantMap DeclaracionPrueba::director(const QString& nombre, double edit) const {
    return {{"ApellidoyNombre", nombre},         {"Calle", QStringLiteral("SAN MARTIN")},
            {"Numero", QStringLiteral("50")},    {"Piso", QString()},
            {"Depto", QString()},                {"CodPost", QStringLiteral("1900")},
            {"Provincia", 2.0},                  {"Localidad", QStringLiteral("LA PLATA")},
            {"CodigoDocumento", 80.0},           {"NumeroDocumento", 20111111112.0},
            {"Pais", QString()},                 {"CodigoCaracter", 1.0},
            {"FechaVtoMandato", 5032026.0},      {"Edit", edit}};
}

QVariantMap DeclaracionPrueba::cuotapartista(double fondo, const QString& nombre, double edit) const {
    return {{"NroFondo", fondo},                 {"CodigoDocumento", 96.0},
            {"NumeroDocumento", 30111222.0},     {"Pais", QString()},
            {"ApellidoyNombre", nombre},         {"Calle", QStringLiteral("CORRIENTES")},
            {"Numero", QStringLiteral("800")},   {"Piso", QString()},
            {"Depto", QString()},                {"Sector", QString()},
            {"CodPost", QStringLiteral("1043")}, {"Provincia", 1.0},
            {"Localidad", QStringLiteral("CABA")}, {"CuotaParte", 250.0},
            {"ValorNominal", 2500.0},            {"Edit", edit}};
}

QVariantMap DeclaracionPrueba::fundacion(const QString& nombre) const {
    return {{"codigoDocumento", 96.0},        {"NumeroDocumento", 14222333.0},
            {"ApellidoyNombre", nombre},      {"DenominacionCargo", 1.0},
            {"CaracterAutoridad", 1.0},       {"FechaInicio", 1012020.0},
            {"TerminoMandato", 4.0},          {"FechaCese", 31122024.0},
            {"PatrimonioNeto", 500000.0},     {"PNActividadExenta", 100000.0},
            {"TotalesAnuales", 750000.0},     {"TAActividadExenta", 50000.0}};
}

void DeclaracionPrueba::cargoPartSoc() {
    // Entered out of order: the file follows Edit.
    inserto(QStringLiteral("Titulares"), titular(QStringLiteral("PEÑA JUAN"), 2));
    // The same defaults turned into a legal entity: person type J, document code 80, an 11-digit
    // document, a sector and a non-zero creditor balance.
    QVariantMap juridica = titular(QStringLiteral("LA ANÓNIMA S.A."), 1);
    juridica.insert(QStringLiteral("TipoPersona"), QStringLiteral("J"));
    juridica.insert(QStringLiteral("Caracter"), 1.0);
    juridica.insert(QStringLiteral("Entidad"), 12.0);
    juridica.insert(QStringLiteral("CodigoDocumento"), 80.0);
    juridica.insert(QStringLiteral("NumeroDocumento"), 30707070707.0);
    juridica.insert(QStringLiteral("PorcentajeParticipacion"), 12.5);
    juridica.insert(QStringLiteral("Sector"), QStringLiteral("S2"));
    juridica.insert(QStringLiteral("SaldoAcreedores"), 300.0);
    inserto(QStringLiteral("Titulares"), juridica);
    inserto(QStringLiteral("DatosGlobal"), {{"CantidadAcciones", 100.0},
                                            {"PorcentajeParticipacion", 37.5},
                                            {"ValorNominal", 1000.0},
                                            {"Valuacion", 1200.0},
                                            {"SaldoAcreedores", 0.0}});
    inserto(QStringLiteral("Directores"), director(QStringLiteral("GÓMEZ ANA"), 1));
    inserto(QStringLiteral("Fondo"), {{"Numero", 7.0}, {"Nombre", QStringLiteral("FONDO AHORRO PESOS")}});
    inserto(QStringLiteral("FonInvTitulares"), cuotapartista(7, QStringLiteral("RUIZ LUIS"), 1));
    inserto(QStringLiteral("FonInvTitulares"), cuotapartista(7, QStringLiteral("DÍAZ EVA"), 2));
}

void DeclaracionPrueba::cargoFundaciones() {
    // The second authority has a foreign country, document code 94, a negative net worth and a
    // null end date, so those cases reach the writer.
    inserto(QStringLiteral("Fundaciones"), fundacion(QStringLiteral("NUÑEZ MARTA")));
    QVariantMap segunda = fundacion(QStringLiteral("PAZ OSCAR"));
    segunda.insert(QStringLiteral("Pais"), QStringLiteral("URUGUAY"));
    segunda.insert(QStringLiteral("codigoDocumento"), 94.0);
    segunda.insert(QStringLiteral("PatrimonioNeto"), -900000.0);
    segunda.insert(QStringLiteral("FechaCese"), QVariant());
    inserto(QStringLiteral("Fundaciones"), segunda);
}

// Provincia 0, a caller-chosen document and 0 percent. In CliVerificarTest, rows built this way
// produce no findings unless a column such as Valuacion is changed.
QVariantMap DeclaracionPrueba::titularAceptado(const QString& nombre, double edit, double documento) const {
    QVariantMap f = titular(nombre, edit);
    f.insert(QStringLiteral("Provincia"), 0.0);
    f.insert(QStringLiteral("NumeroDocumento"), documento);
    f.insert(QStringLiteral("PorcentajeParticipacion"), 0.0);
    return f;
}

QVariantMap DeclaracionPrueba::cuotapartistaAceptado(double fondo, const QString& nombre, double edit,
                                                     double documento) const {
    QVariantMap f = cuotapartista(fondo, nombre, edit);
    f.insert(QStringLiteral("Provincia"), 0.0);
    f.insert(QStringLiteral("NumeroDocumento"), documento);
    return f;
}

void DeclaracionPrueba::cargoPartSocSinProblemas() {
    inserto(QStringLiteral("Titulares"), titularAceptado(QStringLiteral("ALVAREZ ANA"), 1, 20111111));
    inserto(QStringLiteral("Titulares"), titularAceptado(QStringLiteral("BENITEZ LUIS"), 2, 20222222));
    QVariantMap director = this->director(QStringLiteral("CASTRO EVA"), 1);
    director.insert(QStringLiteral("CodPost"), QStringLiteral("4700"));
    director.insert(QStringLiteral("FechaVtoMandato"), 31122024.0);
    inserto(QStringLiteral("Directores"), director);
    inserto(QStringLiteral("Fondo"), {{"Numero", 1.0}, {"Nombre", QStringLiteral("FONDO UNO")}});
    inserto(QStringLiteral("FonInvTitulares"), cuotapartistaAceptado(1, QStringLiteral("DIAZ OMAR"), 1, 30111222));
    inserto(QStringLiteral("FonInvTitulares"), cuotapartistaAceptado(1, QStringLiteral("ESPINOSA RUTH"), 2, 30333444));
}

// Twelve share holders with Edit 1..12 in entry order and names with Ñ and Ú. At i = 0, 4 and 8 a
// 2023 row with Edit 12 - i comes first. DatosGlobal rows go in at i = 0, 3, 6 and 9. Directors go
// in at i = 1, 5 and 9 with Edit 4, 3 and 2, so in descending order.
void DeclaracionPrueba::cargoPartSocDesordenada() {
    const auto con = [](QVariantMap fila, const char* columna, const QVariant& valor) {
        fila.insert(QString::fromLatin1(columna), valor);
        return fila;
    };
    // Share holders in order of entry between another period's rows; representatives and unit
    // holders out of it.
    for (int i = 0; i < 12; ++i) {
        const double edit = i + 1;
        const QString n = QString::number(i);
        if (i % 4 == 0) inserto(QStringLiteral("Titulares"), titular(QStringLiteral("OTRO AÑO ") + n, 12 - i), 2023);
        inserto(QStringLiteral("Titulares"),
                con(con(titular(QStringLiteral("TITULAR ÑANDÚ ") + n, edit), "CantidadAcciones", 10.5 * i),
                    "NumeroDocumento", 20000000.0 + i));
        if (i % 3 == 0)
            inserto(QStringLiteral("DatosGlobal"), {{"CantidadAcciones", 7.0 * i}, {"ValorNominal", 3.25 * i},
                                                    {"Valuacion", 9.0 + i}, {"SaldoAcreedores", 1.0 * i}});
        if (i % 4 == 1) inserto(QStringLiteral("Directores"), director(QStringLiteral("DIRECTOR ") + n, 4 - i / 4));
    }
    // Fund 3 is entered before fund 1, each next to a 2023 fund with the same number.
    for (const double fondo : {3.0, 1.0}) {
        inserto(QStringLiteral("Fondo"), {{"Numero", fondo}, {"Nombre", QStringLiteral("FONDO %1").arg(fondo)}});
        inserto(QStringLiteral("Fondo"), {{"Numero", fondo}, {"Nombre", QStringLiteral("VIEJO")}}, 2023);
    }
    for (int i = 0; i < 10; ++i) {
        // Edit is (i*3)%5+1, giving 1, 4, 2, 5, 3 and then repeating, so Edit values repeat within
        // the period; 2023 rows are added at i = 0, 3, 6 and 9.
        const double fondo = i % 2 == 0 ? 3 : 1;
        inserto(QStringLiteral("FonInvTitulares"),
                con(cuotapartista(fondo, QStringLiteral("CUOTAPARTISTA %1").arg(i), (i * 3) % 5 + 1), "CuotaParte",
                    1.5 * i));
        if (i % 3 == 0) inserto(QStringLiteral("FonInvTitulares"), cuotapartista(fondo, QStringLiteral("VIEJO"), 1), 2023);
    }
}

void DeclaracionPrueba::cargoFundacionesDesordenadas() {
    // Authorities are named in reverse (5 down to 0) while their documents rise as 14000000 + i;
    // 2023 rows are added at i = 0, 2 and 4.
    for (int i = 0; i < 6; ++i) {
        QVariantMap f = fundacion(QStringLiteral("AUTORIDAD %1").arg(5 - i));
        f.insert(QStringLiteral("NumeroDocumento"), 14000000.0 + i);
        f.insert(QStringLiteral("TotalesAnuales"), 1000.0 * i);
        inserto(QStringLiteral("Fundaciones"), f);
        if (i % 2 == 0) inserto(QStringLiteral("Fundaciones"), fundacion(QStringLiteral("OTRO AÑO")), 2023);
    }
}

generation::DatosGeneracion DeclaracionPrueba::datosGeneracion() {
    // Kind "3" selects foundation totals and any other kind share-holding totals, always for kCuit
    // and 2024 whatever ctx.PeriodoActivo holds.
    generation::DatosGeneracion datos =
        ctx.TipoInformeActivo == QLatin1String("3")
            ? generation::TotalesFundaciones(ctx.BaseDeclaraciones, kCuit, 2024)
            : generation::TotalesPartSoc(ctx.BaseDeclaraciones, kCuit, 2024);
    datos.lugar = QStringLiteral("Buenos Aires, 31 de marzo de 2025");
    datos.apellido = QStringLiteral("Pérez, Juan");
    datos.caracter = QStringLiteral("Presidente");
    datos.dependencia = QStringLiteral("101 - Agencia N° 1 - Capital Federal");
    return datos;
}

generation::Presentacion DeclaracionPrueba::genero(Verificador& verificador) {
    // The verifier passed in supplies the verification number the presentation is written with.
    return generation::EscritorPresentacion(ctx, verificador).escribo(datosGeneracion());
}
