/*
 * Starts the declarations program. It sets up Qt, the message, printer and progress services, runs
 * startup over the application's folders and the joined command line, then builds the main menu
 * and registers each menu command against the screen it opens. It shows the splash and finally the
 * maximized main window. Each service is a local of main installed by pointer, so it lives as long
 * as the event loop. If startup or menu loading fails, the process ends with 1 before the main
 * window appears.
 */
#include <QAction>
#include <QApplication>
#include <QScreen>

#include "declarations/ui/FrmSelPeriodo.h"
#include "entry/ui/FrmCgaManualFondo.h"
#include "entry/ui/FrmCgaManualFundacion.h"
#include "entry/ui/FrmCgaManualTitulares.h"
#include "entry/ui/FrmDatosGlobal.h"
#include "entry/ui/FrmFondoNombre.h"
#include "entry/ui/FrmRepresentante.h"
#include "export/ui/PantallaExportacion.h"
#include "generation/ui/ComandosGeneracion.h"
#include "generation/ui/frmSoportes.h"
#include "import/Disenio.h"
#include "import/ui/AperturaImportacion.h"
#include "platform/LimiteArchivos.h"
#include "reports/ui/Consultar.h"
#include "reports/ui/ImpresoraQt.h"
#include "reports/ui/frmTablas.h"
#include "shell/AppContext.h"
#include "shell/Arranque.h"
#include "shell/Seams.h"
#include "shell/Settings.h"
#include "shell/TraduccionesQt.h"
#include "shell/Ubicaciones.h"
#include "shell/ui/FrmSplash.h"
#include "shell/ui/CajaProgreso.h"
#include "shell/ui/Colocacion.h"
#include "shell/ui/MensajesQt.h"
#include "shell/ui/Vesk7316Menu.h"

namespace {

// RG7316_MESSAGES=console writes message boxes to stderr and RG7316_TICK_MS sets the pace of
// the splash and closing windows: both exist so that whole-process tests never wait on a person.
void instaloSeams(MensajesQt& mensajes) {
    // With the variable set to console the Qt messages object is never installed, and shell::Seams
    // keeps whatever it held before.
    if (qEnvironmentVariable("RG7316_MESSAGES") != QLatin1String("console")) shell::Seams::setMensajes(&mensajes);
    bool ok = false;
    // A missing, non-numeric or non-positive value keeps the default pace: RG7316_TICK_MS=abc
    // leaves ok false, and 0 fails the tick > 0 test.
    const int tick = qEnvironmentVariableIntValue("RG7316_TICK_MS", &ok);
    if (ok && tick > 0) shell::Seams::setIntervaloTicks(tick);
}

// A command that opens a screen modally over the main window.
template <typename Pantalla>
std::function<void()> modal(AppContext& ctx, Vesk7316Menu& principal) {
    // Captures ctx and principal by reference, so both must outlive every command; in main they
    // are locals that last through exec. Each call builds a fresh screen on the stack, and exec
    // blocks until it closes.
    return [&ctx, &principal] {
        Pantalla pantalla(ctx, &principal);
        pantalla.exec();
    };
}

// The screens the menu opens.
void registroPantallas(Vesk7316Menu& principal, AppContext& ctx) {
    // The selection screen is made by a factory that receives the menu itself; it is not run as a
    // modal command.
    principal.registroSeleccion([&ctx](Vesk7316Menu& menu) { return new FrmSelPeriodo(ctx, menu); });
    principal.registroComando(QStringLiteral("mDecJurTituCgaManual"), modal<FrmCgaManualTitulares>(ctx, principal));
    principal.registroComando(QStringLiteral("mRepresenta"), [&] {
        FrmRepresentante pantalla(ctx, &principal);
        QObject::connect(&pantalla, &FrmRepresentante::sinRepresentantes, &principal, [&principal] {
            // The action lookup may give null, in which case the signal changes nothing.
            if (QAction* consulta = principal.accion(QStringLiteral("mDecJurConsultaDatosPerJurRepre")))
                consulta->setEnabled(false);
        });
        pantalla.exec();
    });
    principal.registroComando(QStringLiteral("mdecjurperfis"), modal<FrmDatosGlobal>(ctx, principal));
    principal.registroComando(QStringLiteral("mDEcJurFondoDemo"), modal<FrmFondoNombre>(ctx, principal));
    principal.registroComando(QStringLiteral("mDecJurFondoCgaManual"), modal<FrmCgaManualFondo>(ctx, principal));
    principal.registroComando(QStringLiteral("mDecJurProcesosFundCgaManual"),
                              modal<FrmCgaManualFundacion>(ctx, principal));
    // After the writer, the output screen over the generation screen.
    const PasoSalida salida = [&ctx](QWidget* pantalla, const generation::Presentacion& presentacion) {
        // One output step, copied into both generation commands, runs over the generation screen
        // once the writer has produced a presentation.
        frmSoportes soportes(ctx, presentacion, pantalla);
        soportes.exec();
    };
    principal.registroComando(QStringLiteral("mDEcJurGenerarPartSoc"), [&ctx, &principal, salida] {
        GeneroPartSoc(ctx, &principal, salida);
    });
    principal.registroComando(QStringLiteral("mGenFun"), [&ctx, &principal, salida] {
        GeneroFundaciones(ctx, &principal, salida);
    });
    principal.registroComando(QStringLiteral("mVerificarDeclaracion"),
                              [&ctx, &principal] { VerificoDeclaracion(ctx, &principal); });
    principal.registroComando(QStringLiteral("mCompararPresentacion"),
                              [&ctx, &principal] { ComparoPresentacionElegida(ctx, &principal); });
    const std::pair<const char*, reports::Consulta> consultas[] = {
        {"mDecJurConsultaDatosPerJurTitu", reports::Consulta::Titulares},
        {"mDecJurConsultaDatosPerJurRepre", reports::Consulta::Representantes},
        {"mDecJurConsultaDatosFondo", reports::Consulta::Fondos},
        {"mDecJurConsultaDatosFundacion", reports::Consulta::Fundaciones}};
    for (const auto& [comando, consulta] : consultas)
        principal.registroComando(QLatin1String(comando), [&ctx, &principal, consulta = consulta] {
            Consultar(ctx, consulta, &principal);
        });
    principal.registroComando(QStringLiteral("mDecJurConsultaTablas"), [&] {
        QWidget* seleccion = principal.seleccion();
        // The selection's parent frame is hidden only when a selection exists and has a parent. It
        // is shown again after the tables dialog closes.
        QWidget* marco = seleccion ? seleccion->parentWidget() : nullptr;
        if (marco) marco->hide();
        frmTablas tablas(ctx, &principal);
        tablas.setWindowTitle(QStringLiteral("Consulta de las tablas del sistema"));
        tablas.exec();
        if (marco) marco->show();
    });
    const std::pair<const char*, QString> importaciones[] = {
        {"mDecJurTituImporta", TiposImportacion::Titulares},
        {"mDecJurFondoImporta", TiposImportacion::Cuotapartistas},
        {"mDecJurProcesosFundImporta", TiposImportacion::Fundaciones}};
    for (const auto& [comando, tipo] : importaciones)
        principal.registroComando(QLatin1String(comando), [&ctx, &principal, tipo = tipo] {
            AbroImportacion(ctx, tipo, &principal);
            // Runs after every import screen closes, whatever the import's outcome.
            principal.aplicoReglas();
        });
    RegistroExportaciones(principal, ctx);
}

}  // namespace

int main(int argc, char** argv) {
    // Called first, before the QApplication exists.
    IgnoroLimiteTamanioArchivo();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rg7316"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    InstaloColocacion(app);
    const Ubicaciones ubicaciones = UbicacionesDe(QApplication::applicationDirPath(), CarpetaUsuario());
    InstaloTraduccionesQt(app, ubicaciones.recursos);
    MensajesQt mensajes;
    instaloSeams(mensajes);
    reports::ImpresoraQt impresora;
    reports::Impresora::instalo(&impresora);
    ServicioAvanceQt avance;
    shell::ServicioAvance::instalo(&avance);

    AppContext ctx;
    // The password must be in ctx before Arranque runs, since startup receives ctx.
    ctx.Password = Settings(ubicaciones.recursos).databasePassword();
    Arranque arranque(ctx);
    // The arguments after the program name are joined with single spaces, so `prog a b` gives "a
    // b". A false run exits with 1 before any window opens.
    if (!arranque.run(ubicaciones, QApplication::arguments().mid(1).join(' '))) return 1;

    Vesk7316Menu principal(ctx);
    registroPantallas(principal, ctx);
    FrmSplash splash;
    splash.exec();
    // The splash has already run modally by this point. If the menu fails to load, the process
    // exits with 1 without showing it.
    if (!principal.cargo()) return 1;
    // The window takes the screen's available area before being maximized, but only when it
    // already has a screen.
    if (const QScreen* pantalla = principal.screen()) principal.setGeometry(pantalla->availableGeometry());
    principal.showMaximized();
    return QApplication::exec();
}
