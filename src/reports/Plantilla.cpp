#include "reports/Plantilla.h"

#include <kainjow/mustache.hpp>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "db/Database.h"
#include "reports/DatosPlantilla.h"
#include "reports/FilasDatos.h"
#include "reports/Maqueta.h"
#include "reports/ModeloFila.h"
#include "reports/SeccionFilas.h"

namespace reports {

namespace {

// Every name used in a tag of the template, as written.
QSet<QString> nombresDeEtiquetas(const QString& texto) {
    static const QRegularExpression etiqueta(QStringLiteral(R"(\{\{\{?\s*[#^/&]?\s*([A-Za-z0-9_]+)\s*\}?\}\})"));
    QSet<QString> nombres;
    for (auto it = etiqueta.globalMatch(texto); it.hasNext();) nombres.insert(it.next().captured(1));
    return nombres;
}

QHash<QString, QString> formulasPropias(const QString& texto) {
    static const QRegularExpression comentario(QStringLiteral(R"(\{\{!\s*formula\s+(.*?)\s*\}\})"));
    QHash<QString, QString> propias;
    for (auto it = comentario.globalMatch(texto); it.hasNext();)
        if (const auto f = LeoFormula(it.next().captured(1))) propias.insert(f->first, f->second);
    return propias;
}

bool esHorizontal(const QString& texto) {
    static const QRegularExpression hoja(QStringLiteral(R"(\{\{!\s*hoja\s+horizontal\s*\}\})"));
    return hoja.match(texto).hasMatch();
}

// The repeated section's table of a report laid out by rows: only its sums and count are read
// with the data; its rows stay in the data file, left open for the report to read them page by
// page. The template's data get two sample rows holding `marca` in their place (ModeloFila).
struct FilasAparte {
    const SeccionFilas& seccion;
    QString marca;
    std::optional<TablaUsada> tabla;  // when the data file has the section's table
    qint64 cantidad = 0;
    std::optional<mu::data> contexto; // what a row's names fall back on
    db::Database base;
};

QString marcaPara(const QString& plantilla) {
    for (const QChar c : {QChar(0x00A4), QChar(0x00B6), QChar(0x00A7), QChar(0x00AC)})
        if (!plantilla.contains(c)) return QString(c);
    return {};
}

mu::data filasDeMuestra(const TablaUsada& t, const QString& marca) {
    mu::data muestra{mu::data::type::object};
    for (const Clave& c : t.claves) muestra.set(c.clave, utf8(marca));
    mu::data filas{mu::data::type::list};
    filas.push_back(muestra);
    filas.push_back(muestra);
    return filas;
}

// Of the repeated section's table only the columns its totals show are read: its rows are read
// again page by page.
bool columnaLeida(const TablaUsada& t, int columna, bool aparte) {
    if (!aparte) return true;
    if (t.total.empty() || !t.numerica.at(columna)) return false;
    return std::any_of(t.claves.begin(), t.claves.end(), [&](const Clave& c) { return c.columna == columna; });
}

// Rows, sums and count of one table into the template's data.
void agregoTabla(db::Database& base, const TablaUsada& t, mu::data& datos, FilasAparte* repetidas) {
    const bool aparte = repetidas && repetidas->seccion.tabla.compare(t.nombre, Qt::CaseInsensitive) == 0;
    const QList<db::ColumnInfo> definidas = base.columns(t.nombre);
    QStringList columnas;
    for (int i = 0; i < definidas.size(); ++i)
        columnas << (columnaLeida(t, i, aparte) ? db::Database::quoted(definidas.at(i).name) : QStringLiteral("NULL"));
    db::Statement consulta = base.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                              .arg(columnas.join(QStringLiteral(", ")), db::Database::quoted(t.nombre)));
    const int n = consulta.columnCount();
    std::vector<int> sumadas;
    for (int i = 0; i < n; ++i)
        if (t.numerica.at(i) && columnaLeida(t, i, aparte)) sumadas.push_back(i);
    const bool conFilas = !aparte && !t.seccion.empty();
    mu::data filas{mu::data::type::list};
    std::vector<double> sumas(n, 0.0);
    qint64 cantidad = 0;
    QVariantList valores;
    while (consulta.next()) {
        if (conFilas) {
            valores.clear();
            for (int i = 0; i < n; ++i) valores << consulta.value(i);
            filas.push_back(ObjetoDe(t, valores));
        }
        for (const int i : sumadas) sumas[i] += conFilas ? valores.at(i).toDouble() : consulta.value(i).toDouble();
        ++cantidad;
    }
    if (aparte) {
        repetidas->tabla = t;
        repetidas->cantidad = cantidad;
        repetidas->contexto.emplace(datos);
        datos.set(t.seccion, cantidad > 0 ? filasDeMuestra(t, repetidas->marca) : filas);
    } else if (!t.seccion.empty()) {
        datos.set(t.seccion, filas);
    }
    if (!t.total.empty()) {
        QVariantList totales;
        for (int i = 0; i < n; ++i) totales << (t.numerica.at(i) ? QVariant(sumas[i]) : QVariant());
        datos.set(t.total, ObjetoDe(t, totales));
    }
    if (!t.cantidad.empty()) datos.set(t.cantidad, utf8(LocaleInforme().toString(cantidad)));
}

// The listings' scratch file has no password, so it is tried first: a wrong key costs a full
// key derivation, while a plain open of an encrypted file fails at once.
db::Database abroDatos(const PedidoReporte& pedido) {
    try {
        return db::Database::open(pedido.datos, std::nullopt);
    } catch (const db::DbError&) {
        if (!pedido.clave) throw;
        return db::Database::open(pedido.datos, pedido.clave);
    }
}

// With `repetidas` the data file is left open in it.
FallaReporte leoDatos(const PedidoReporte& pedido, const QSet<QString>& nombres, mu::data& datos,
                      FilasAparte* repetidas) {
    if (pedido.datos.isEmpty()) return {};
    const QString archivo = QFileInfo(pedido.datos).fileName();
    if (!QFileInfo::exists(pedido.datos))
        return {kSinDatos, QStringLiteral("No se encuentra el archivo de datos %1.").arg(archivo)};
    try {
        db::Database base = abroDatos(pedido);
        for (const TablaUsada& t : TablasUsadas(base, nombres)) agregoTabla(base, t, datos, repetidas);
        if (repetidas) repetidas->base = std::move(base);
    } catch (const db::DbError& e) {
        return FallaLecturaDatos(pedido.datos, e.description());
    }
    return {};
}

// Laid out once on the layout device, as wide as the page's body.
std::unique_ptr<QTextDocument> documentoDe(const QString& html, QPageLayout::Orientation orientacion) {
    auto documento = std::make_unique<QTextDocument>();
    documento->documentLayout()->setPaintDevice(&DispositivoMaqueta());
    documento->setTextWidth(Reporte::cuerpoDe(orientacion).width());
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPointSizeF(8);
    documento->setDefaultFont(fuente);
    QTextOption opcion = documento->defaultTextOption();
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);  // a long name stays in its column
    documento->setDefaultTextOption(opcion);
    documento->setHtml(html);
    return documento;
}

FallaReporte plantillaInvalida(const QString& nombre, const mu::mustache& plantilla) {
    return {kPlantillaInvalida, QStringLiteral("La plantilla %1 no es válida: %2")
                                    .arg(nombre, QString::fromStdString(plantilla.error_message()))};
}

}  // namespace

std::optional<std::pair<QString, QString>> LeoFormula(const QString& formula) {
    const int igual = formula.indexOf('=');
    if (igual <= 0) return std::nullopt;
    const QString nombre = formula.left(igual).trimmed();
    const QString resto = formula.mid(igual + 1).trimmed();
    if (nombre.isEmpty() || resto.size() < 2 || !resto.startsWith('\'') || !resto.endsWith('\'')) return std::nullopt;
    return std::make_pair(nombre, resto.mid(1, resto.size() - 2));
}

FallaReporte FallaLecturaDatos(const QString& datos, const QString& descripcion) {
    return {kErrorDatos, QStringLiteral("No se pueden leer los datos de %1: %2").arg(QFileInfo(datos).fileName(), descripcion)};
}

ResultadoReporte ArmoReporte(const PedidoReporte& pedido) {
    const QString nombre = QFileInfo(pedido.plantilla).fileName();
    QFile archivo(pedido.plantilla);
    if (pedido.plantilla.isEmpty() || !archivo.open(QIODevice::ReadOnly))
        return {{kSinPlantilla, QStringLiteral("No se encuentra la plantilla del reporte %1.").arg(nombre)}, nullptr};
    const QString texto = QString::fromUtf8(archivo.readAll());

    mu::mustache plantilla(utf8(texto));
    if (!plantilla.is_valid()) return {plantillaInvalida(nombre, plantilla), nullptr};

    mu::data formulasDatos{mu::data::type::object};
    QHash<QString, QString> formulas = formulasPropias(texto);
    for (auto it = pedido.formulas.constBegin(); it != pedido.formulas.constEnd(); ++it) formulas.insert(it.key(), it.value());
    for (auto it = formulas.constBegin(); it != formulas.constEnd(); ++it) formulasDatos.set(utf8(it.key()), utf8(it.value()));
    const QSet<QString> nombres = nombresDeEtiquetas(texto);
    const auto orientacion = esHorizontal(texto) ? QPageLayout::Landscape : QPageLayout::Portrait;
    const auto armo = [&](std::unique_ptr<QTextDocument> documento, std::optional<FilasReporte> filas) {
        const QString encabezado = documento->metaInformation(QTextDocument::DocumentTitle);
        return ResultadoReporte{{}, std::make_shared<Reporte>(std::move(documento), std::move(filas), pedido.titulo,
                                                              encabezado, orientacion, pedido.fecha)};
    };

    // The rows of the repeated section are laid out by the report, page by page.
    const std::optional<SeccionFilas> seccion = BuscoSeccionFilas(texto);
    const QString marca = marcaPara(texto);
    if (seccion && seccion->soloValores && !marca.isEmpty()) {
        FilasAparte repetidas{*seccion, marca, std::nullopt, 0, {}, {}};
        mu::data datos = formulasDatos;
        if (const FallaReporte falla = leoDatos(pedido, nombres, datos, &repetidas)) return {falla, nullptr};
        const std::string html = plantilla.render(datos);
        if (!plantilla.is_valid()) return {plantillaInvalida(nombre, plantilla), nullptr};
        std::unique_ptr<QTextDocument> documento = documentoDe(QString::fromStdString(html), orientacion);
        if (repetidas.cantidad == 0) return armo(std::move(documento), std::nullopt);
        if (auto modelo = ModeloFila::leo(*documento, marca, seccion->celdas)) {
            auto origen = std::make_shared<FilasDatos>(std::move(repetidas.base), std::move(*repetidas.tabla), *seccion,
                                                       std::move(*repetidas.contexto));
            return armo(std::move(documento), FilasReporte{std::move(*modelo), std::move(origen)});
        }
    }

    // Any other template: the whole of it through the rich-text layout.
    mu::data datos = formulasDatos;
    if (const FallaReporte falla = leoDatos(pedido, nombres, datos, nullptr)) return {falla, nullptr};
    const std::string html = plantilla.render(datos);
    if (!plantilla.is_valid()) return {plantillaInvalida(nombre, plantilla), nullptr};
    return armo(documentoDe(QString::fromStdString(html), orientacion), std::nullopt);
}

}  // namespace reports
