#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "shell/ui/Vesk7316Menu.h"

namespace {

QString textoAyuda() {
    QFile archivo(QStringLiteral(RG_TESTS_DIR "/../resources/help/rg7316version30.html"));
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    QTextDocument documento;
    documento.setHtml(QString::fromUtf8(archivo.readAll()));
    return documento.toPlainText().simplified();
}

// A caption as a person reads it in the menu: no mnemonic, no trailing dots.
QString comoSeLee(const QAction* accion) {
    return accion->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")).simplified();
}

void reunoLeyendas(const QList<QAction*>& acciones, QStringList& leyendas) {
    for (const QAction* accion : acciones) {
        if (accion->isSeparator()) continue;
        leyendas << comoSeLee(accion);
        if (accion->menu()) reunoLeyendas(accion->menu()->actions(), leyendas);
    }
}

// Every command of every menu of the main window is told in the help by its caption, so that
// the help cannot lag behind a menu that gains a command.
TEST(AyudaTest, EveryMenuCaptionOfTheMainWindowAppearsInTheHelp) {
    const QString ayuda = textoAyuda();
    ASSERT_FALSE(ayuda.isEmpty());
    AppContext ctx;
    Vesk7316Menu ventana(ctx);
    QStringList leyendas;
    reunoLeyendas(ventana.menuBar()->actions(), leyendas);
    ASSERT_TRUE(leyendas.contains(QStringLiteral("Comparar con una presentación")));
    for (const QString& leyenda : leyendas) EXPECT_TRUE(ayuda.contains(leyenda)) << leyenda.toStdString();
}

}  // namespace
