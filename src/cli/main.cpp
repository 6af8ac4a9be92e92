// rg7316-cli: the window program's headless twin, for scripts and whole-process tests.
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/Argumentos.h"
#include "cli/AvanceTerminal.h"
#include "cli/Comandos.h"
#include "cli/EjemploPresentacion.h"
#include "cli/Opciones.h"
#include "db/DbError.h"
#include "platform/LimiteArchivos.h"
#include "platform/Terminal.h"
#include "shell/AppContext.h"
#include "shell/Arranque.h"
#include "shell/Avance.h"
#include "shell/CargaPrincipal.h"
#include "shell/Settings.h"
#include "shell/TraduccionesQt.h"
#include "shell/Ubicaciones.h"

namespace {

void escriboAyuda(FILE* destino) {
    QTextStream salida(destino);
    salida << "Uso: rg7316-cli CUIT COMANDO [opciones]\n\nComandos:\n";
    for (const cli::Comando& c : cli::Comandos()) salida << "  rg7316-cli CUIT " << c.uso << '\n';
    salida << cli::AyudaSinCuit() << cli::SalidasComandos() << cli::EjemploPresentacion();
}

// Standard error carries the program's own messages only: Qt's notes about the environment
// (XDG_RUNTIME_DIR not set, fonts, platform) would break scripts that read it. It is UTF-8 on
// every system, as standard output is (Windows' own code page would differ between the two).
void callaQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtFatalMsg) std::fprintf(stderr, "%s\n", qUtf8Printable(texto));
}

const cli::Comando* buscoComando(const QString& nombre) {
    for (const cli::Comando& c : cli::Comandos())
        if (c.nombre == nombre) return &c;
    return nullptr;
}

int usoIncorrecto(const QString& texto) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(texto));
    escriboAyuda(stderr);
    return cli::UsoIncorrecto;
}

// The command named by the arguments, run; wrong usage throws cli::ErrorUso.
int corro(const QStringList& argumentos, const Ubicaciones& ubicaciones) {
    if (argumentos.contains(QLatin1String("--help")) || argumentos.contains(QLatin1String("-h"))) {
        escriboAyuda(stdout);
        return cli::Hecho;
    }
    if (const cli::ComandoSinCuit* sinCuit = cli::BuscoComandoSinCuit(argumentos.value(0)))
        return sinCuit->ejecuto(ubicaciones, argumentos.mid(1));
    if (argumentos.size() < 2) throw cli::ErrorUso{QStringLiteral("Faltan el CUIT y el comando.")};
    const cli::Comando* comando = buscoComando(argumentos.at(1));
    if (!comando) throw cli::ErrorUso{QStringLiteral("Comando desconocido: %1").arg(argumentos.at(1))};
    cli::VerificoFormaCuit(argumentos.at(0));

    // A failure of the start-up itself (a full disk, a file-size limit) is refused like one of
    // the command's, never left to end the process.
    try {
        AppContext ctx;
        ctx.Password = Settings(ubicaciones.recursos).databasePassword();
        Arranque arranque(ctx);
        if (!arranque.run(ubicaciones, argumentos.at(0))) return comando->sinEjecutar;
        if (!CargoBasesPrincipales(ctx)) return comando->sinEjecutar;
        // An empty or damaged database is good only for restoring a backup over it.
        if (BaseDeclaracionesDaniada(ctx) && comando->nombre != QLatin1String("restaurar")) return comando->sinEjecutar;
        // Whole-process tests that stop a command halfway need to know when it begins.
        if (qEnvironmentVariable("RG7316_ANNOUNCE") == QLatin1String("1")) {
            std::fputs("start\n", stderr);
            std::fflush(stderr);
        }
        return comando->ejecuto(ctx, argumentos.mid(2));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "ERROR: %s - %d\n", qUtf8Printable(e.description()), e.number());
        return comando->sinEjecutar;
    } catch (const shell::Detenido& d) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(d.texto));
        return comando->sinEjecutar;
    }
}

}  // namespace

int main(int argc, char** argv) {
    IgnoroLimiteTamanioArchivo();
    platform::PrepareStandardStreams();
    // Reports are laid out with fonts, which need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(callaQt);
    // Qt would take its own options ("-reverse", "-platform X") out of the command line: it gets
    // only the program's name, and every argument is the commands'.
    int argcQt = 1;
    QGuiApplication app(argcQt, argv);
    QGuiApplication::setApplicationName(QStringLiteral("rg7316"));
    const Ubicaciones ubicaciones = UbicacionesDe(QGuiApplication::applicationDirPath(), CarpetaUsuario());
    InstaloTraduccionesQt(app, ubicaciones.recursos);
    cli::InstaloAvanceTerminal();
    try {
        return corro(cli::ArgumentosDeLinea(argc, argv), ubicaciones);
    } catch (const cli::ErrorUso& e) {
        return usoIncorrecto(e.texto);
    }
}
