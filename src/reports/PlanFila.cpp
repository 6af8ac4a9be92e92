/*
 * Compiles a section's cell markup into a plan of fixed text and references to table columns, then
 * turns each row's values into cell texts joined by kSeparadorCeldas. compilo splits each cell at
 * its {{name}} tags. A name that is a column key becomes a reference, any other name is filled in
 * once through `fijo`, and comment tags are dropped. Fixed markup is turned into plain text once,
 * at compile time; fila only formats the values and concatenates.
 */
#include "reports/PlanFila.h"

#include <QRegularExpression>

namespace reports {

namespace {

// Whether markup reads the same whatever text stands next to it: each tag closes and each
// character reference ends inside it (TextoPlano looks at most ten characters ahead for the ';').
bool cerrado(QStringView html) {
    for (qsizetype i = 0; i < html.size(); ++i) {
        // For example, "<b" and a lone "&" return false, while "&amp;" returns true.
        if (html.at(i) == u'<' && html.indexOf(u'>', i) < 0) return false;
        if (html.at(i) == u'&') {
            const qsizetype fin = html.indexOf(u';', i);
            if (fin < 0 || fin - i > 10) return false;
        }
    }
    return true;
}

}  // namespace

std::optional<PlanFila> PlanFila::compilo(const SeccionFilas& seccion, const TablaUsada& tabla,
                                          const std::function<std::string(const std::string&)>& fijo) {
    // Only sections made solely of values are compiled; any other section gives nullopt.
    if (!seccion.soloValores) return std::nullopt;
    static const QRegularExpression etiqueta(QStringLiteral(R"(\{\{(.*?)\}\})"),
                                             QRegularExpression::DotMatchesEverythingOption);
    PlanFila plan;
    plan.claves_ = tabla.claves;
    for (auto celdas = ExpresionCelda().globalMatch(seccion.cuerpo); celdas.hasNext();) {
        const QString contenido = celdas.next().captured(1);
        std::vector<Parte> partes;
        QString html;  // fixed markup gathered until the next value
        const auto cierroFijo = [&] {
            if (!cerrado(html)) return false;
            if (!html.isEmpty()) partes.push_back({TextoPlano(html), -1});
            html.clear();
            return true;
        };
        qsizetype desde = 0;
        for (auto tags = etiqueta.globalMatch(contenido); tags.hasNext();) {
            const QRegularExpressionMatch tag = tags.next();
            html += QStringView(contenido).mid(desde, tag.capturedStart() - desde);
            desde = tag.capturedEnd();
            const QString nombre = tag.captured(1).trimmed();
            // A name holding markup, a dot or a brace makes the whole section go without a plan.
            if (nombre.contains(u'<') || nombre.contains(u'.') || nombre.contains(u'{')) return std::nullopt;
            if (nombre.startsWith(u'!')) continue;  // a comment
            const std::string clave = utf8(nombre);
            const auto columna = std::find_if(tabla.claves.begin(), tabla.claves.end(),
                                              [&](const Clave& c) { return c.clave == clave; });
            if (columna == tabla.claves.end()) {
                // A name that is not a table key is resolved once through `fijo` and kept as fixed
                // markup.
                html += QString::fromStdString(fijo(clave));
                continue;
            }
            // Fixed markup before a value must consist of complete tags and references, because it
            // is turned into plain text apart from the value.
            if (!cierroFijo()) return std::nullopt;
            partes.push_back({QString(), static_cast<int>(columna - tabla.claves.begin())});
        }
        html += QStringView(contenido).mid(desde);
        if (!cierroFijo()) return std::nullopt;
        plan.celdas_.push_back(std::move(partes));
    }
    // The section must yield exactly as many cells as it declares.
    if (static_cast<int>(plan.celdas_.size()) != seccion.celdas) return std::nullopt;
    return plan;
}

QString PlanFila::fila(const QVariantList& valores) const {
    QString fila;
    QString celda;
    for (size_t c = 0; c < celdas_.size(); ++c) {
        celda.clear();
        for (const Parte& parte : celdas_[c]) {
            if (parte.clave < 0) {
                celda += parte.texto;
                continue;
            }
            const Clave& clave = claves_[static_cast<size_t>(parte.clave)];
            // Each value is read from its key's column in `valores` and formatted with the key's
            // form.
            celda += Formateo(valores.at(clave.columna), clave.forma);
        }
        if (c > 0) fila += kSeparadorCeldas;
        // A separator inside a cell becomes a space and runs of whitespace collapse, so no cell
        // can split the row.
        fila += celda.replace(kSeparadorCeldas, u' ').simplified();
    }
    return fila;
}

}  // namespace reports
