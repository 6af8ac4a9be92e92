// rg7316-inicio: the informants' launcher. Lists the informants of the host databases, keeps
// them, and starts the program for the one chosen, as the host's own launcher would.
#include <QApplication>
#include <QDir>

#include "db/DbError.h"
#include "host/Informantes.h"
#include "host/ui/FrmInformantes.h"
#include "platform/ProcesoSeparado.h"
#include "shell/InicioProceso.h"
#include "shell/Mensajes.h"
#include "shell/Seams.h"
#include "shell/TraduccionesQt.h"
#include "shell/ui/Colocacion.h"
#include "shell/Ubicaciones.h"
#include "shell/ui/MensajesQt.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rg7316"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    InstaloColocacion(app);
    const QString carpeta = QDir(QApplication::applicationDirPath()).absolutePath() + '/';
    const Ubicaciones ubicaciones = UbicacionesDe(carpeta, CarpetaUsuario());
    InstaloTraduccionesQt(app, ubicaciones.recursos);
    MensajesQt mensajes;
    shell::Seams::setMensajes(&mensajes);
    ProcesoSeparado procesos;
    shell::InicioProceso::instalo(&procesos);

    std::optional<host::Informantes> informantes;
    try {
        informantes.emplace(host::Informantes::deInstalacion(ubicaciones));
    } catch (const db::DbError& e) {
        MensajeErrorBase(e.number(), e.description());
        return 1;
    }
    FrmInformantes ventana(*informantes, carpeta + QStringLiteral("rg7316"));
    ventana.show();
    return QApplication::exec();
}
