/*
 * Key filters for line edits. Each Aplico function sets a regular-expression validator and
 * attaches a FiltroDeTeclas, owned by the field, which gives each typed printable character or
 * Backspace to a rule that lets it through, drops it or rewrites text and cursor; on leaving the
 * field a normalisation may rewrite the text. SeleccionAlEntrar selects the text each time the
 * field takes the focus, and EnvuelvoCampo puts a field inside a control that passes its focus on.
 */
#include "shell/ui/FiltrosTeclado.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <functional>

namespace filtros {

namespace {

// What a key filter decides about one typed character.
struct Decision {
    // Dejo lets the key reach the field, Descarto swallows it, Reemplazo swallows it after writing
    // the rule's text.
    enum Accion { Dejo, Descarto, Reemplazo };
    Accion accion;
    Campo campo;  // the field's new state, for Reemplazo
};

using Regla = std::function<Decision(const Campo&, QChar)>;
using Normalizacion = std::function<QString(const QString&)>;

// Turns a yes or no rule into a decision: rejected characters are swallowed, accepted ones typed
// normally.
Decision segun(bool aceptada) { return {aceptada ? Decision::Dejo : Decision::Descarto, {}}; }

class FiltroDeTeclas : public QObject {
public:
    FiltroDeTeclas(QLineEdit* campo, Regla regla, Normalizacion alSalir)
        : QObject(campo), campo_(campo), regla_(std::move(regla)), alSalir_(std::move(alSalir)) {
        campo->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        // A key the filter consumes never reaches the field nor its validator.
        if (e->type() == QEvent::KeyPress) return tecla(static_cast<QKeyEvent*>(e));
        // Focus lost to another window or a popup is not leaving the field, so the normalisation
        // waits.
        if (e->type() == QEvent::FocusOut && DejaElCampo(static_cast<QFocusEvent*>(e))) salida();
        return false;
    }

private:
    bool tecla(const QKeyEvent* e) {
        const std::optional<QChar> c = CaracterTecleado(e);
        // Keys with Ctrl, Alt or Meta, non-printing keys and every key in a read-only field pass
        // untouched.
        if (!c || campo_->isReadOnly()) return false;
        const Decision d = regla_(estado(), *c);
        if (d.accion == Decision::Reemplazo) {
            campo_->setText(d.campo.texto);
            campo_->setCursorPosition(d.campo.cursor);
        }
        // A replaced key is swallowed too, so the field does not type it over the new text.
        return d.accion != Decision::Dejo;
    }

    Campo estado() const {
        // The cursor and the selection's length tell the rule where the character would land.
        return {campo_->text(), campo_->cursorPosition(), int(campo_->selectedText().size())};
    }

    void salida() {
        if (!alSalir_) return;
        const QString nuevo = alSalir_(campo_->text());
        // Set only when it changed, so a field already normal keeps its cursor and undo history.
        if (nuevo != campo_->text()) campo_->setText(nuevo);
    }

    QLineEdit* campo_;
    Regla regla_;
    Normalizacion alSalir_;
};

class SeleccionAlEntrar : public QObject {
public:
    // The object name lets SeleccionoAlEntrar find the installed filter and reuse it.
    static constexpr const char* kNombre = "SeleccionAlEntrar";

    SeleccionAlEntrar(QLineEdit* campo, Seleccion seleccion) : QObject(campo), campo_(campo), seleccion_(seleccion) {
        setObjectName(QString::fromLatin1(kNombre));
        campo->installEventFilter(this);
    }

    void cambio(Seleccion seleccion) { seleccion_ = seleccion; }

    bool eventFilter(QObject*, QEvent* e) override {
        // Deferred, so that the mouse press that gave the focus does not undo the selection.
        if (e->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(this, [this] { selecciono(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void selecciono() {
        // The focus may have moved on before the deferred call ran.
        if (!campo_->hasFocus()) return;
        const QString texto = campo_->text();
        // Example: "123   " selects only "123" unless the whole text is asked for.
        campo_->setSelection(0, int(seleccion_ == Seleccion::Todo ? texto.size() : texto.trimmed().size()));
    }

    QLineEdit* campo_;
    Seleccion seleccion_;
};

void limitoA(QLineEdit* campo, const QString& patron) {
    // The validator still checks pasted text, which reaches the field without a key the filter
    // sees.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), campo));
}

Normalizacion normalizacion(AlSalir alSalir) {
    // Only NormalizoEntero has a normalisation; any other choice leaves the text as typed.
    if (alSalir == AlSalir::NormalizoEntero) return NormalizoEntero;
    return nullptr;
}

}  // namespace

std::optional<QChar> CaracterTecleado(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    // Backspace becomes Retroceso so the rules see deletions as well.
    if (e->key() == Qt::Key_Backspace) return QChar(Retroceso);
    const QString texto = e->text();
    // Longer texts, such as an input method's, and control characters pass to the field
    // unfiltered.
    if (texto.size() != 1 || !texto[0].isPrint()) return std::nullopt;
    return texto[0];
}

bool DejaElCampo(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

void SeleccionoAlEntrar(QLineEdit* campo, Seleccion seleccion) {
    // Installing again only changes what is selected.
    auto* existente = campo->findChild<SeleccionAlEntrar*>(QString::fromLatin1(SeleccionAlEntrar::kNombre),
                                                           Qt::FindDirectChildrenOnly);
    // Looked for among direct children only, where the constructor puts it.
    if (existente)
        existente->cambio(seleccion);
    else
        new SeleccionAlEntrar(campo, seleccion);
}

void AplicoFiltroImporte(QLineEdit* campo, AlSalir alSalir) {
    limitoA(campo, QStringLiteral("\\d*"));
    new FiltroDeTeclas(
        campo, [](const Campo&, QChar c) { return segun(FiltroImporte(c)); }, normalizacion(alSalir));
}

void AplicoFiltroImporteConSigno(QLineEdit* campo, AlSalir alSalir) {
    limitoA(campo, QStringLiteral("-?\\d*"));
    new FiltroDeTeclas(
        campo, [](const Campo& estado, QChar c) { return segun(FiltroImporteConSigno(estado, c)); },
        normalizacion(alSalir));
}

void AplicoFiltroCodPost(QLineEdit* campo) {
    limitoA(campo, QStringLiteral("[A-Za-z0-9]*"));
    new FiltroDeTeclas(
        campo, [](const Campo&, QChar c) { return segun(FiltroCodPost(c)); }, nullptr);
}

void AplicoFiltroPorcentaje(QLineEdit* campo, const Separadores& separadores, PorcentajeVacio vacio) {
    // Six characters: three digits, the separator and two decimals, as the pattern allows.
    campo->setMaxLength(6);
    // Escaped because a "." separator would otherwise match any character.
    const QString separador = QRegularExpression::escape(QString(separadores.decimal));
    limitoA(campo, QStringLiteral("\\d{0,3}(%1\\d{0,2})?").arg(separador));
    new FiltroDeTeclas(
        campo,
        [separadores](const Campo& estado, QChar c) {
            // Every key, Backspace included, is swallowed and replaced by the rule's result, so
            // the rule decides each change by itself.
            return Decision{Decision::Reemplazo, FiltroPorcentaje(estado, c, separadores)};
        },
        [separadores, vacio](const QString& texto) { return FormateoPorcentaje(texto, separadores.decimal, vacio); });
}

void EnvuelvoCampo(QWidget* control, QLineEdit* campo) {
    auto* layout = new QHBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(campo);
    // Giving the control the focus gives it to the field.
    control->setFocusProxy(campo);
    control->setSizePolicy(campo->sizePolicy());
    // The field's events also reach the control's own eventFilter.
    campo->installEventFilter(control);
    SeleccionoAlEntrar(campo);
}

}  // namespace filtros
