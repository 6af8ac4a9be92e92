/*
 * Runs the commands on the installation's informant list rather than on an open declaration:
 * "informantes" lists it, and "informante agregar|modificar|quitar" changes it. Each action first
 * parses its own arguments into a Tarea, a closure over the parsed values. Only then does
 * conInformantes open the list and run that closure, so a usage error never opens anything.
 * Results print as tab-separated CUIT, name and address lines, and a database error becomes a
 * message on the error output and Rechazado.
 */
#include "cli/ComandoInformantes.h"

#include <QTextStream>
#include <cstdio>

#include "cli/Argumentos.h"
#include "cli/Comandos.h"
#include "cli/LineaTabulada.h"
#include "cli/Opciones.h"
#include "db/DbError.h"
#include "host/Informantes.h"
#include "host/ListaProvincias.h"
#include "host/ModeloInformantes.h"
#include "shell/Arranque.h"
#include "shell/Seams.h"

namespace cli {

namespace {

const QString kNombre = QStringLiteral("--nombre");
const QString kCalle = QStringLiteral("--calle");
const QString kNumero = QStringLiteral("--numero");
const QString kLocalidad = QStringLiteral("--localidad");
const QString kCodPost = QStringLiteral("--codpost");
const QString kProvincia = QStringLiteral("--provincia");

// The data options shared by agregar and modificar. A function-local static builds the set on
// first use, after the namespace constants it holds are initialized.
const QSet<QString>& opcionesDatos() {
    static const QSet<QString> opciones{kNombre, kCalle, kNumero, kLocalidad, kCodPost, kProvincia};
    return opciones;
}

void escriboInformante(QTextStream& salida, const host::Contribuyente& c, const host::ListaProvincias& provincias,
                       const QString& prefijo = QString()) {
    // An informant without an address gets an empty third column, so every line keeps three
    // fields.
    const QString domicilio = c.domicilio ? host::TextoDomicilio(*c.domicilio, provincias) : QString();
    EscriboLineaTabulada(salida, {prefijo + host::CuitMostrado(c), c.nombre, domicilio});
}

// The informant's CUIT: the one bare argument, written as the launcher's command line writes it.
QString cuitDe(const Opciones& o) {
    // The shape is checked on the text as typed, and ObtengoCuit's normalized form is what lookups
    // and the added record use.
    const QString cuit = o.unSuelto(QStringLiteral("Falta el CUIT del informante."));
    VerificoFormaCuit(cuit);
    return ObtengoCuit(cuit);
}

std::optional<int> provinciaDe(const Opciones& o) {
    const std::optional<QString> texto = o.valor(kProvincia);
    if (!texto) return std::nullopt;
    bool ok = false;
    const int codigo = texto->toInt(&ok);
    // toInt ignores surrounding blanks, so the trimmed comparison is what refuses " 3". Negatives
    // such as "-1" are refused, while 0 is accepted.
    if (!ok || codigo < 0 || texto->trimmed() != *texto)
        throw ErrorUso{QStringLiteral("--provincia lleva el código de la provincia, un número (0 CAPITAL FEDERAL).")};
    return codigo;
}

// The values the command line gives, over `base` (a new informant's are empty).
host::DatosInformante datosDe(const Opciones& o, host::DatosInformante base) {
    // Only options present overwrite the base, so modificar keeps every field not given and
    // agregar starts from empty fields.
    const auto tomo = [&o](const QString& opcion, QString& campo) {
        if (const std::optional<QString> v = o.valor(opcion)) campo = *v;
    };
    tomo(kNombre, base.nombre);
    tomo(kCalle, base.domicilio.calle);
    tomo(kNumero, base.domicilio.numero);
    tomo(kLocalidad, base.domicilio.localidad);
    tomo(kCodPost, base.domicilio.codpost);
    if (const std::optional<int> p = provinciaDe(o)) base.domicilio.provincia = p;
    return base;
}

int rechazo(const Rechazo& r) {
    shell::Mensaje(r.icono, r.titulo, r.mensaje);
    return Rechazado;
}

// Prints the informant of those digits as the list now holds it.
int hecho(const host::Informantes& informantes, const QString& digitos, const QString& prefijo = QString()) {
    QTextStream salida(stdout);
    // Looked up again after the change, so the line shows the list's stored form. If nothing is
    // found, nothing prints, yet the answer is still Hecho.
    if (const std::optional<host::Contribuyente> c = host::ConDigitos(informantes.lista(), digitos))
        escriboInformante(salida, *c, informantes.provincias(), prefijo);
    return Hecho;
}

// Each action reads its command line first, so that wrong usage opens and creates nothing, and
// answers the work to do on the informants.
using Tarea = std::function<int(host::Informantes&)>;

Tarea agrego(const QStringList& argumentos) {
    const Opciones o(argumentos, opcionesDatos());
    host::DatosInformante datos = datosDe(o, {});
    datos.cuit = cuitDe(o);
    // The returned values are ignored; obligatorio is called only to check that the three options
    // are present, before any closure exists.
    for (const QString& opcion : {kNombre, kCalle, kLocalidad}) o.obligatorio(opcion);
    return [datos](host::Informantes& informantes) {
        if (const ResultadoValidacion r = informantes.agrego(datos)) return rechazo(*r);
        return hecho(informantes, datos.cuit);
    };
}

Tarea modifico(const QStringList& argumentos) {
    const Opciones o(argumentos, opcionesDatos());
    const QString digitos = cuitDe(o);
    // Called only to judge the province now, before the list is opened; datosDe reads it again
    // inside the closure.
    provinciaDe(o);
    // At least one data option must be present; the CUIT alone would change nothing, so it is
    // wrong usage.
    const bool alguna = std::any_of(opcionesDatos().cbegin(), opcionesDatos().cend(),
                                    [&o](const QString& opcion) { return o.valor(opcion).has_value(); });
    if (!alguna)
        throw ErrorUso{QStringLiteral("modificar necesita al menos una de las opciones --nombre, --calle, --numero, "
                                      "--localidad, --codpost y --provincia.")};
    // The closure keeps its own Opciones, because datosDe needs them once the stored record is
    // known.
    return [o, digitos](host::Informantes& informantes) {
        const std::optional<host::Contribuyente> actual = host::ConDigitos(informantes.lista(), digitos);
        if (!actual) return rechazo(host::NoEstaEnLaLista(digitos));
        const host::DatosInformante datos =
            datosDe(o, {actual->cuit, actual->nombre, actual->domicilio.value_or(host::Domicilio{})});
        if (const ResultadoValidacion r = informantes.modifico(digitos, datos)) return rechazo(*r);
        return hecho(informantes, digitos);
    };
}

Tarea quito(const QStringList& argumentos) {
    const Opciones o(argumentos, {}, {QStringLiteral("--si")});
    const QString digitos = cuitDe(o);
    if (!o.tiene(QStringLiteral("--si")))
        throw ErrorUso{QStringLiteral("quitar saca al informante de la lista (sus declaraciones quedan): confírmelo "
                                      "con --si.")};
    return [digitos](host::Informantes& informantes) {
        const std::optional<host::Contribuyente> actual = host::ConDigitos(informantes.lista(), digitos);
        // Fetched before removal so the record can still be printed once quito succeeds.
        if (!actual) return rechazo(host::NoEstaEnLaLista(digitos));
        if (const ResultadoValidacion r = informantes.quito(digitos)) return rechazo(*r);
        QTextStream salida(stdout);
        escriboInformante(salida, *actual, informantes.provincias(), QStringLiteral("Informante quitado: "));
        // Cast so every return in the lambda has type int, matching rechazo's, which return-type
        // deduction requires.
        return static_cast<int>(Hecho);
    };
}

// Runs a command on the installation's informants; a database failure is a refusal.
int conInformantes(const Ubicaciones& ubicaciones, const Tarea& comando) {
    try {
        // Opened per command after parsing. Only db::DbError is caught, printed as its description
        // and number.
        host::Informantes informantes = host::Informantes::deInstalacion(ubicaciones);
        return comando(informantes);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "ERROR: %s - %d\n", qUtf8Printable(e.description()), e.number());
        return Rechazado;
    }
}

}  // namespace

int ListoInformantes(const Ubicaciones& ubicaciones, const QStringList& argumentos) {
    Opciones(argumentos, {}).sinSueltos();
    return conInformantes(ubicaciones, [](host::Informantes& informantes) {
        QTextStream salida(stdout);
        for (const host::Contribuyente& c : informantes.lista()) escriboInformante(salida, c, informantes.provincias());
        return static_cast<int>(Hecho);
    });
}

int Informante(const Ubicaciones& ubicaciones, const QStringList& argumentos) {
    // Dispatches on the first argument by exact match; the remaining arguments, without the action
    // name, go to that action's parser.
    const std::pair<const char*, Tarea (*)(const QStringList&)> acciones[] = {
        {"agregar", &agrego}, {"modificar", &modifico}, {"quitar", &quito}};
    if (argumentos.isEmpty()) throw ErrorUso{QStringLiteral("Falta la acción de informante: agregar, modificar o quitar.")};
    for (const auto& [nombre, accion] : acciones)
        if (argumentos.first() == QLatin1String(nombre)) return conInformantes(ubicaciones, accion(argumentos.mid(1)));
    throw ErrorUso{QStringLiteral("Acción de informante desconocida: %1").arg(argumentos.first())};
}

QStringList UsosInformantes() {
    return {QStringLiteral("informantes"),
            QStringLiteral("informante agregar CUIT --nombre N --calle C --localidad L [--numero X] [--codpost X] "
                           "[--provincia X]"),
            QStringLiteral("informante modificar CUIT [--nombre N] [--calle C] [--localidad L] [--numero X] "
                           "[--codpost X] [--provincia X]"),
            QStringLiteral("informante quitar CUIT --si")};
}

}  // namespace cli
