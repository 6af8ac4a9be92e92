/*
 * Tests the Qt dialog layer: Spanish text on standard buttons and dialogs, the start folder of
 * save and open dialogs, the width of message boxes and the dates and column widths of the file
 * dialog. Real dialogs are driven by AlAbrirModal, which waits for the modal window and acts on
 * it; the folder rules are tested through hooks that record the suggested path and return a chosen
 * one in place of a person. CarpetaPersonal points HOME and XDG_CONFIG_HOME at a temporary folder
 * and clears the remembered folder when it ends, so tests do not see each other's choices.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QAbstractProxyModel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

#include "import/Disenio.h"
#include "import/ReglasPantallaImportacion.h"
#include "shell/CarpetaGuardado.h"
#include "shell/TraduccionesQt.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "shell/ui/DialogoEnEspanol.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/MensajesQt.h"

namespace {

// Runs `alVer` on the next modal window as soon as it is up (a test never waits on a person).
void AlAbrirModal(std::function<void(QWidget*)> alVer) {
    // The timer belongs to qApp and deletes itself after use, so it outlives this call and keeps
    // firing inside the modal's own event loop.
    auto* reloj = new QTimer(qApp);
    reloj->setInterval(10);
    // Looks every 10 ms; the timer is stopped before alVer runs, so each call acts on one modal
    // only.
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, alVer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            reloj->stop();
            reloj->deleteLater();
            alVer(modal);
        }
    });
    reloj->start();
}

TEST(TraduccionesQtTest, StandardButtonsAndDialogsSpeakSpanishWhateverTheLocale) {
    // The default locale is restored right after the check, so English does not reach later tests.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The folder given does not exist, so the translations must be found elsewhere; the call also
    // makes es_AR the default locale, as the next check shows.
    QTranslator* traductor = InstaloTraduccionesQt(*qApp, QDir::tempPath() + QStringLiteral("/no-existe/"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("es_AR")) << "dates and numbers Qt writes by itself";
    QLocale::setDefault(antes);
    // A null translator means the Qt base catalogue was not found.
    ASSERT_NE(traductor, nullptr) << "qtbase_es.qm not found (Debian package qt6-translations-l10n)";

    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Cancelar"));
    EXPECT_EQ(botones.button(QDialogButtonBox::Open)->text().remove('&'), QStringLiteral("Abrir"));
    QFileDialog dialogo(nullptr, QStringLiteral("Abrir"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // lookInLabel is a child of the non-native dialog; its text shows that dialog is translated
    // too.
    auto* buscarEn = dialogo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(buscarEn, nullptr);
    EXPECT_EQ(buscarEn->text(), QStringLiteral("Ver en:"));

    // With the translator removed and deleted the button is English again, proving the Spanish
    // came from that translator.
    QCoreApplication::removeTranslator(traductor);
    delete traductor;
    QDialogButtonBox ingles(QDialogButtonBox::Cancel);
    EXPECT_EQ(ingles.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Cancel")) << "the test saw a change";
}

// A home folder of the test's own, with or without its documents folder.
struct CarpetaPersonal {
    QTemporaryDir home;
    QByteArray homeAntes = qgetenv("HOME");
    QByteArray configAntes = qgetenv("XDG_CONFIG_HOME");
    // HOME and the config folder point into the temporary home, so the real user's folders are
    // never read or changed.
    CarpetaPersonal() {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    }
    // Puts both variables back, unsetting XDG_CONFIG_HOME if it was unset, and clears the folder
    // the dialogs remember.
    ~CarpetaPersonal() {
        qputenv("HOME", homeAntes);
        if (configAntes.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", configAntes);
        RecuerdoCarpeta(QString());
    }
};

TEST(DialogosGuardarTest, StartInTheDocumentsOrHomeFolderAndThenWhereTheUserSavedLast) {
    CarpetaPersonal personal;
    const QString home = personal.home.path();
    QStringList pedidos;
    // The hook records the suggested path and returns an empty one, as if cancelled, so no folder
    // is remembered.
    setDialogoGuardarHook([&](const PedidoGuardar& p) {
        pedidos << p.sugerido;
        return QString();
    });
    const QString sugerido = home + QStringLiteral("/Documents/Consulta de Tabla.pdf");
    DialogoGuardarArchivo(nullptr, QStringLiteral("Guardar como PDF"), sugerido, QStringLiteral("PDF (*.pdf)"));
    // With no Documents folder the suggestion keeps its file name but moves to the home folder.
    EXPECT_EQ(pedidos.last(), home + QStringLiteral("/Consulta de Tabla.pdf")) << "no ~/Documents: the home folder";

    ASSERT_TRUE(QDir(home).mkdir(QStringLiteral("Documents")));
    DialogoGuardarArchivo(nullptr, QStringLiteral("Guardar como PDF"), sugerido, QStringLiteral("PDF (*.pdf)"));
    EXPECT_EQ(pedidos.last(), sugerido);
    EXPECT_EQ(CarpetaParaGuardar(), home + QStringLiteral("/Documents"));

    // Saved once elsewhere: the next dialogs of the run start there, save dialogs and folder choices alike.
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("informes/2024")));
    const QString elegido = home + QStringLiteral("/informes/2024/mio.pdf");
    // Now the hook returns a file under informes/2024, as if the person saved there, and that
    // folder becomes the start of later dialogs.
    setDialogoGuardarHook([&](const PedidoGuardar& p) {
        pedidos << p.sugerido;
        return elegido;
    });
    EXPECT_EQ(DialogoGuardarArchivo(nullptr, QStringLiteral("Guardar como PDF"), sugerido, QStringLiteral("PDF (*.pdf)")),
              elegido);
    DialogoGuardarArchivo(nullptr, QStringLiteral("Guardar como PDF"), sugerido, QStringLiteral("PDF (*.pdf)"));
    EXPECT_EQ(pedidos.last(), home + QStringLiteral("/informes/2024/Consulta de Tabla.pdf"));
    EXPECT_EQ(CarpetaParaGuardar(), home + QStringLiteral("/informes/2024"));

    // A remembered folder that is gone no longer counts.
    ASSERT_TRUE(QDir(home + QStringLiteral("/informes")).removeRecursively());
    // Once that folder is removed the choice falls back to Documents.
    EXPECT_EQ(CarpetaParaGuardar(), home + QStringLiteral("/Documents"));
    // Clears the hook so later tests open the real dialog.
    setDialogoGuardarHook(nullptr);
}

TEST(DialogosGuardarTest, TheRealSaveDialogOpensInTheHomeFolderWithoutDocuments) {
    CarpetaPersonal personal;
    QString abierta;
    // Records the folder the real dialog opened on, then closes it, which must make the call
    // return an empty path.
    AlAbrirModal([&](QWidget* modal) {
        if (auto* dialogo = qobject_cast<QFileDialog*>(modal)) abierta = dialogo->directory().absolutePath();
        modal->close();
    });
    const QString ruta = DialogoGuardarArchivo(nullptr, QStringLiteral("Guardar como PDF"),
                                               personal.home.path() + QStringLiteral("/Documents/x.pdf"),
                                               QStringLiteral("PDF (*.pdf)"));
    EXPECT_TRUE(ruta.isEmpty());
    EXPECT_EQ(abierta, QDir(personal.home.path()).absolutePath());
}

// The program's texts carry their own line breaks: the box breaks only there.
TEST(MensajesQtTest, TheBoxIsAsWideAsItsLongestLine) {
    // The confirmation text carries its own line breaks as '\r', which is what the test splits on
    // below.
    const QString texto = ConfirmacionReemplazo(TiposImportacion::Fundaciones);
    int anchoEtiqueta = 0;
    int anchoLinea = 0;
    AlAbrirModal([&](QWidget* modal) {
        auto* caja = qobject_cast<QMessageBox*>(modal);
        if (!caja) {
            modal->close();
            return;
        }
        auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (etiqueta) {
            anchoEtiqueta = etiqueta->width();
            for (const QString& linea : texto.split(QChar('\r')))
                anchoLinea = std::max(anchoLinea, QFontMetrics(etiqueta->font()).horizontalAdvance(linea));
        }
        // Clicking No ends the modal, and No must be what mostrar returns.
        caja->button(QMessageBox::No)->click();
    });
    MensajesQt mensajes;
    EXPECT_EQ(mensajes.mostrar(shell::Icono::Pregunta, QStringLiteral("ATENCION"), texto, shell::Botones::SiNo),
              shell::Respuesta::No);
    ASSERT_GT(anchoLinea, 0);
    // The label must be at least as wide as its longest line, so no line is wrapped.
    EXPECT_GE(anchoEtiqueta, anchoLinea);
}

// The file dialog's "Fecha de modificación" carries the year in four digits whatever the
// machine's locale, and the size, type and date columns are as wide as what they show.
TEST(DialogosGuardarTest, TheFileDialogShowsWholeDatesAndSizes) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QTemporaryDir dir;
    QFile archivo(dir.filePath(QStringLiteral("titulares.txt")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    ASSERT_EQ(archivo.write(QByteArray(444, 'x')), 444);
    ASSERT_TRUE(archivo.flush());  // written before the time is set, or the write would set it again
    // The date 14 December 2026 04:09 must read "14/12/2026 04:09" under es_AR, with the year in
    // four digits.
    ASSERT_TRUE(archivo.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(4, 9)), QFileDevice::FileModificationTime));
    archivo.close();
    QFileDialog dialogo(nullptr, QStringLiteral("Abrir"), dir.path());
    PreparoDialogoArchivos(dialogo);
    dialogo.setViewMode(QFileDialog::Detail);
    dialogo.show();
    QAbstractItemModel* modelo = dialogo.proxyModel();
    ASSERT_NE(modelo, nullptr);
    auto* archivos = qobject_cast<QFileSystemModel*>(dialogo.proxyModel()->sourceModel());
    ASSERT_NE(archivos, nullptr);
    QModelIndex fila;
    // QTRY_VERIFY retries while the file model loads the folder in the background, until the file
    // has a row.
    QTRY_VERIFY((fila = dialogo.proxyModel()->mapFromSource(archivos->index(archivo.fileName()))).isValid());
    const QString fecha = modelo->index(fila.row(), 3, fila.parent()).data().toString();
    QLocale::setDefault(antes);
    EXPECT_EQ(fecha, QStringLiteral("14/12/2026 04:09"));

    auto* detalle = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(detalle, nullptr);
    // Columns 1 to 3 are set to 10 pixels; after events run, each must be at least as wide as its
    // text.
    for (int columna : {1, 2, 3}) detalle->header()->resizeSection(columna, 10);  // widths an earlier dialog saved
    QApplication::processEvents();
    for (int columna : {1, 2, 3}) {
        const QModelIndex celda = modelo->index(fila.row(), columna, fila.parent());
        const QString texto = celda.data().toString();
        ASSERT_FALSE(texto.isEmpty()) << columna;
        EXPECT_GE(detalle->columnWidth(columna), detalle->fontMetrics().horizontalAdvance(texto))
            << columna << " " << texto.toStdString();
    }
}

// Each purpose starts where its last dialog ended; the others are not moved by it.
TEST(DialogosGuardarTest, EachPurposeStartsInItsOwnLastFolder) {
    CarpetaPersonal personal;
    const QString home = personal.home.path();
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("Documents")));
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("origen")));
    QStringList carpetas;
    const QString elegido = home + QStringLiteral("/origen/titulares.txt");
    // The hook records each dialog's start folder and returns elegido, as if the person picked
    // that file.
    setDialogoAbrirArchivoHook([&](const PedidoArchivo& p) {
        carpetas << p.carpeta;
        return elegido;
    });
    const QString filtro = QStringLiteral("Textos|*.txt");
    EXPECT_EQ(DialogoAbrirArchivo(nullptr, filtro, QStringLiteral("Importar"), Proposito::Importacion), elegido);
    DialogoAbrirArchivo(nullptr, filtro, QStringLiteral("Importar"), Proposito::Importacion);
    DialogoAbrirArchivo(nullptr, filtro, QStringLiteral("Restaurar"), Proposito::Respaldo);
    setDialogoAbrirArchivoHook(nullptr);
    // The first import starts in Documents, the second in origen where the first file was, and the
    // restore still starts in Documents because its purpose had no dialog yet.
    EXPECT_EQ(carpetas, (QStringList{home + QStringLiteral("/Documents"), home + QStringLiteral("/origen"),
                                     home + QStringLiteral("/Documents")}));
    // The import choice leaves the Documents purpose where it was.
    EXPECT_EQ(CarpetaParaGuardar(Proposito::Documentos), home + QStringLiteral("/Documents"));
}

}  // namespace
