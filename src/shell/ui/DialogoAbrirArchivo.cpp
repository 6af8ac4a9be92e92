/*
 * Turns a "|" separated filter into Qt name filters and asks for an existing file through a
 * replaceable hook, by default Qt's own file dialog. The overload that takes a Proposito opens in
 * that purpose's remembered folder and remembers the chosen file's folder.
 */
#include "shell/ui/DialogoAbrirArchivo.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "shell/ui/DialogoEnEspanol.h"

namespace {

QString realDialog(const PedidoArchivo& pedido) {
    QFileDialog dialogo(pedido.owner, pedido.titulo, pedido.carpeta, pedido.filtros.join(QStringLiteral(";;")));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    return EjecutoDialogoArchivos(dialogo);
}

DialogoAbrirArchivoHook& hook() {
    // One hook for the whole program, set on first use to the real dialog.
    static DialogoAbrirArchivoHook current = realDialog;
    return current;
}

QStringList patternsOf(const QString& patternList) {
    QStringList patterns;
    // Blanks around each pattern are trimmed; empty pieces are dropped.
    for (const QString& piece : patternList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = piece.trimmed();
        if (pattern.isEmpty()) continue;
        if (pattern == QLatin1String("*.*")) {
            patterns << QStringLiteral("*");
            continue;
        }
        // Example: "*.txt" adds "*.txt", "*.TXT" and "*.txt" again; removeDuplicates leaves "*.txt
        // *.TXT".
        patterns << pattern << pattern.toUpper() << pattern.toLower();
    }
    patterns.removeDuplicates();
    return patterns;
}

QString descriptionOf(const QString& text) {
    // Removes only a final parenthesised group: "Textos (*.txt)" becomes "Textos".
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString description = text;
    description.remove(trailingPatterns);
    return description.trimmed();
}

}  // namespace

QStringList filtrosDeNombre(const QString& filter) {
    const QStringList pieces = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < pieces.size(); i += 2) {
        const QStringList patterns = patternsOf(pieces.at(i + 1));
        // A pair without any usable pattern adds no filter.
        if (patterns.isEmpty()) continue;
        const QString joined = patterns.join(QLatin1Char(' '));
        const QString description = descriptionOf(pieces.at(i));
        // With an empty description the patterns alone make the filter.
        filters << (description.isEmpty() ? joined : description + QStringLiteral(" (") + joined + QLatin1Char(')'));
    }
    return filters;
}

QString DialogoAbrirArchivo(QWidget* owner, const QString& filter, const QString& title, const QString& folder) {
    const PedidoArchivo pedido{owner, title, folder, filtrosDeNombre(filter)};
    // Trimmed here, whether the real dialog or a hook answered.
    return hook()(pedido).trimmed();
}

QString DialogoAbrirArchivo(QWidget* owner, const QString& filter, const QString& title, Proposito proposito) {
    const QString elegido = DialogoAbrirArchivo(owner, filter, title, CarpetaParaGuardar(proposito));
    if (!elegido.isEmpty()) RecuerdoCarpeta(QFileInfo(elegido).absolutePath(), proposito);
    return elegido;
}

void setDialogoAbrirArchivoHook(DialogoAbrirArchivoHook replacement) {
    hook() = replacement ? std::move(replacement) : DialogoAbrirArchivoHook(realDialog);
}
