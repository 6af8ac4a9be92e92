#include "reports/Plantilla.h"

#include <kainjow/mustache.hpp>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextOption>
#include <vector>

#include "db/Database.h"
#include "db/Rutinas.h"
#include "reports/Maqueta.h"
#include "reports/ModeloFila.h"
#include "reports/SeccionFilas.h"
#include "shell/Arranque.h"

namespace reports {

namespace mu = kainjow::mustache;

namespace {

enum class Forma { Tal, Numero, Decimal, Fecha, Cuit };

// A template key answered from one column of a table.
struct Clave {
    std::string clave;
    int columna;
    Forma forma;
};

// One table of the data file that the template names.
struct TablaUsada {
    QString nombre;  // as in the data file
    std::string seccion, total, cantidad;  // keys as the template spells them (empty when unused)
    std::vector<Clave> claves;
    std::vector<bool> numerica;  // per column
};

std::string utf8(const QString& s) { return s.toStdString(); }

const QLocale& localeInforme() {
    static const QLocale locale(QLocale::Spanish, QLocale::Argentina);
    return locale;
}

bool esNumero(const QVariant& v) {
    const int tipo = v.typeId();
    return tipo == QMetaType::Double || tipo == QMetaType::LongLong || tipo == QMetaType::Int;
}

QString formateo(const QVariant& v, Forma forma) {
    if (v.isNull()) return {};
    if (!esNumero(v) || forma == Forma::Tal) {
        if (esNumero(v)) return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    }
    const double d = v.toDouble();
    const bool entero = d == static_cast<double>(static_cast<qint64>(d));
    switch (forma) {
    case Forma::Numero:
        return localeInforme().toString(d, 'f', entero ? 0 : 2);
    case Forma::Decimal:
        return localeInforme().toString(d, 'f', 2);
    case Forma::Fecha:
        return d > 0 ? FechaConBarras(d) : QString();
    case Forma::Cuit:
        return d > 0 ? FormatoCuit(d) : QString();
    case Forma::Tal:
        break;
    }
    return {};
}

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

// The columns a template key stands for: "Columna" or "Columna_forma".
std::optional<Clave> resuelvo(const QString& nombre, const QList<db::ColumnInfo>& columnas) {
    static const QList<QPair<QString, Forma>> sufijos = {{QStringLiteral("_num"), Forma::Numero},
                                                         {QStringLiteral("_dec"), Forma::Decimal},
                                                         {QStringLiteral("_fecha"), Forma::Fecha},
                                                         {QStringLiteral("_cuit"), Forma::Cuit}};
    for (int i = 0; i < columnas.size(); ++i) {
        if (columnas.at(i).name.compare(nombre, Qt::CaseInsensitive) == 0) return Clave{utf8(nombre), i, Forma::Tal};
        for (const auto& [sufijo, forma] : sufijos)
            if (nombre.endsWith(sufijo, Qt::CaseInsensitive) &&
                columnas.at(i).name.compare(nombre.chopped(sufijo.size()), Qt::CaseInsensitive) == 0)
                return Clave{utf8(nombre), i, forma};
    }
    return std::nullopt;
}

std::vector<TablaUsada> tablasUsadas(const db::Database& base, const QSet<QString>& nombres) {
    std::vector<TablaUsada> usadas;
    for (const QString& tabla : base.tables()) {
        TablaUsada t;
        t.nombre = tabla;
        for (const QString& n : nombres) {
            if (n.compare(tabla, Qt::CaseInsensitive) == 0) t.seccion = utf8(n);
            if (n.compare(tabla + QStringLiteral("_total"), Qt::CaseInsensitive) == 0) t.total = utf8(n);
            if (n.compare(tabla + QStringLiteral("_cantidad"), Qt::CaseInsensitive) == 0) t.cantidad = utf8(n);
        }
        if (t.seccion.empty() && t.total.empty() && t.cantidad.empty()) continue;
        const QList<db::ColumnInfo> columnas = base.columns(tabla);
        for (const db::ColumnInfo& c : columnas) {
            const QString tipo = c.type.toUpper();
            t.numerica.push_back(tipo.contains(QLatin1String("DOUBLE")) || tipo.contains(QLatin1String("FLOAT")) ||
                                 tipo.contains(QLatin1String("INT")) || tipo.contains(QLatin1String("REAL")));
        }
        for (const QString& n : nombres)
            if (const auto clave = resuelvo(n, columnas)) t.claves.push_back(*clave);
        usadas.push_back(std::move(t));
    }
    return usadas;
}

mu::data objetoDe(const TablaUsada& t, const QVariantList& valores) {
    mu::data objeto{mu::data::type::object};
    for (const Clave& c : t.claves) objeto.set(c.clave, utf8(formateo(valores.at(c.columna), c.forma)));
    return objeto;
}

// The rows of the repeated section as cell texts, gathered while the data are read; the
// template's data then get two sample rows holding `marca` in their place (ModeloFila).
struct FilasLeidas {
    const SeccionFilas& seccion;
    QString marca;
    std::vector<QString> textos;
    bool completas = true;  // every row gave the section's cells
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

// Rows, sums and count of one table into the template's data; the rows of the repeated section
// go to `repetidas` instead.
void agregoTabla(db::Database& base, const TablaUsada& t, mu::data& datos, FilasLeidas* repetidas) {
    const bool aparte = repetidas && repetidas->seccion.tabla.compare(t.nombre, Qt::CaseInsensitive) == 0;
    mu::mustache fila(aparte ? utf8(repetidas->seccion.cuerpo) : std::string());
    mu::context<std::string> contexto(&datos);  // a row's names first, then the formulas
    db::Statement consulta = base.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::Database::quoted(t.nombre)));
    const int n = consulta.columnCount();
    mu::data filas{mu::data::type::list};
    std::vector<double> sumas(n, 0.0);
    qint64 cantidad = 0;
    QVariantList valores;
    while (consulta.next()) {
        valores.clear();
        for (int i = 0; i < n; ++i) {
            valores << consulta.value(i);
            if (t.numerica.at(i)) sumas[i] += valores.last().toDouble();
        }
        if (aparte) {
            const mu::data objeto = objetoDe(t, valores);
            contexto.push(&objeto);
            auto texto = TextoDeFila(QString::fromStdString(fila.render(contexto)), repetidas->seccion.celdas);
            contexto.pop();
            if (texto) repetidas->textos.push_back(std::move(*texto));
            else repetidas->completas = false;
        } else if (!t.seccion.empty()) {
            filas.push_back(objetoDe(t, valores));
        }
        ++cantidad;
    }
    if (aparte) datos.set(t.seccion, cantidad > 0 ? filasDeMuestra(t, repetidas->marca) : filas);
    else if (!t.seccion.empty()) datos.set(t.seccion, filas);
    if (!t.total.empty()) {
        QVariantList totales;
        for (int i = 0; i < n; ++i) totales << (t.numerica.at(i) ? QVariant(sumas[i]) : QVariant());
        datos.set(t.total, objetoDe(t, totales));
    }
    if (!t.cantidad.empty()) datos.set(t.cantidad, utf8(localeInforme().toString(cantidad)));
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

FallaReporte leoDatos(const PedidoReporte& pedido, const QSet<QString>& nombres, mu::data& datos,
                      FilasLeidas* repetidas) {
    if (pedido.datos.isEmpty()) return {};
    const QString archivo = QFileInfo(pedido.datos).fileName();
    if (!QFileInfo::exists(pedido.datos))
        return {kSinDatos, QStringLiteral("No se encuentra el archivo de datos %1.").arg(archivo)};
    try {
        db::Database base = abroDatos(pedido);
        for (const TablaUsada& t : tablasUsadas(base, nombres)) agregoTabla(base, t, datos, repetidas);
    } catch (const db::DbError& e) {
        return {kErrorDatos, QStringLiteral("No se pueden leer los datos de %1: %2").arg(archivo, e.description())};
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
    if (seccion && !marca.isEmpty()) {
        FilasLeidas repetidas{*seccion, marca, {}, true};
        mu::data datos = formulasDatos;
        if (const FallaReporte falla = leoDatos(pedido, nombres, datos, &repetidas)) return {falla, nullptr};
        const std::string html = plantilla.render(datos);
        if (!plantilla.is_valid()) return {plantillaInvalida(nombre, plantilla), nullptr};
        std::unique_ptr<QTextDocument> documento = documentoDe(QString::fromStdString(html), orientacion);
        if (repetidas.textos.empty() && repetidas.completas) return armo(std::move(documento), std::nullopt);
        if (repetidas.completas)
            if (auto modelo = ModeloFila::leo(*documento, marca, seccion->celdas))
                return armo(std::move(documento), FilasReporte{std::move(*modelo), std::move(repetidas.textos)});
    }

    // Any other template: the whole of it through the rich-text layout.
    mu::data datos = formulasDatos;
    if (const FallaReporte falla = leoDatos(pedido, nombres, datos, nullptr)) return {falla, nullptr};
    const std::string html = plantilla.render(datos);
    if (!plantilla.is_valid()) return {plantillaInvalida(nombre, plantilla), nullptr};
    return armo(documentoDe(QString::fromStdString(html), orientacion), std::nullopt);
}

}  // namespace reports
