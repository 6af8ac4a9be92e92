/*
 * Opens the given help file in a text browser inside a dialog, or shows a notice naming the file
 * when it is missing; links stay inside the browser and are not handed to the system.
 */
#include "shell/ui/FrmAyuda.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

FrmAyuda::FrmAyuda(const QString& archivo, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de R.G.7316"));
    auto* layout = new QVBoxLayout(this);
    auto* browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("ayuda"));
    browser->setOpenExternalLinks(false);
    // The path is HTML-escaped in the notice so that a file name with markup characters shows as
    // typed.
    if (QFileInfo::exists(archivo))
        browser->setSource(QUrl::fromLocalFile(archivo));
    else
        browser->setHtml(QStringLiteral("<p>No se encuentra el archivo de ayuda %1.</p>").arg(archivo.toHtmlEscaped()));
    layout->addWidget(browser);
    resize(760, 600);
}
