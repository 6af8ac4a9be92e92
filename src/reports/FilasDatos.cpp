/*
 * Serves a repeated section's rows from a data-file table, starting at a given rowid. Each row's
 * needed columns are either turned straight into text by a compiled PlanFila, or rendered through
 * the section body and parsed back into cells. In the rendering path, the row's object is layered
 * over the formulas' context. A Lector holds a reference to its FilasDatos and must not outlive
 * it.
 */
#include "reports/FilasDatos.h"

namespace reports {

class FilasDatos::Lector : public LectorFilas {
public:
    // The reader's context starts from the formulas only; each row is pushed on it and popped off
    // again.
    Lector(const FilasDatos& filas, db::Statement consulta)
        : filas_(filas), consulta_(std::move(consulta)), contexto_(&filas.contexto_) {}

    bool siguiente(qint64& clave, QString& texto) override {
        if (!consulta_.next()) return false;
        clave = consulta_.value(0).toLongLong();
        valores_.clear();
        // Columns that no key reads stay null, so they format as empty; column 0 of the query is
        // the rowid, hence the offset by one.
        for (size_t i = 0; i < filas_.leida_.size(); ++i)
            valores_ << (filas_.leida_[i] ? consulta_.value(static_cast<int>(i) + 1) : QVariant());
        if (filas_.plan_) {
            texto = filas_.plan_->fila(valores_);
            return true;
        }
        const mu::data objeto = ObjetoDe(filas_.tabla_, valores_);
        contexto_.push(&objeto);  // a row's names first, then the formulas
        const std::string html = filas_.fila_.render(contexto_);
        contexto_.pop();
        // A rendered row whose cells cannot be read yields empty text but still counts as a row.
        texto = TextoDeFila(QString::fromStdString(html), filas_.celdas_).value_or(QString());
        return true;
    }

private:
    const FilasDatos& filas_;
    db::Statement consulta_;
    mu::context<std::string> contexto_;
    QVariantList valores_;
};

FilasDatos::FilasDatos(db::Database base, TablaUsada tabla, const SeccionFilas& seccion, mu::data contexto)
    : base_(std::move(base)),
      tabla_(std::move(tabla)),
      leida_(tabla_.numerica.size(), false),
      fila_(utf8(seccion.cuerpo)),
      contexto_(std::move(contexto)),
      celdas_(seccion.celdas) {
    // Marks each column some key reads, so the reader fetches only those.
    for (const Clave& c : tabla_.claves) leida_[static_cast<size_t>(c.columna)] = true;
    // The plan answers names a row lacks by rendering that single tag against the formulas'
    // context; the lambda captures `this`, which is safe because the plan is a member.
    plan_ = PlanFila::compilo(seccion, tabla_, [this](const std::string& nombre) {
        mu::mustache solo("{{" + nombre + "}}");
        return solo.render(contexto_);
    });
}

FilasDatos::~FilasDatos() = default;

std::unique_ptr<LectorFilas> FilasDatos::leo(qint64 desde) const {
    // `desde` is inclusive, and rows come in rowid order, which is the key the reader hands out.
    db::Statement consulta = base_.prepare(QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid >= ?1 ORDER BY rowid")
                                               .arg(db::Database::quoted(tabla_.nombre)));
    consulta.bind(1, desde);
    return std::make_unique<Lector>(*this, std::move(consulta));
}

}  // namespace reports
