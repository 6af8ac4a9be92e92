/*
 * Runs the program's start-up: it checks the CUIT passed on the command line, reads the informant
 * from the host database, and takes and prepares the declarations database. run performs the steps
 * in a fixed order and stops at the first one that fails; each failure has already shown its own
 * message box, and a false result means start-up did not complete. The host database is opened on
 * first use through vesk and closed once the informant has been read. The declarations database is
 * guarded by a lock file held in bloqueo_ while this object lives, and the opened database is
 * moved into the context.
 */
#include "shell/Arranque.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

#include "db/Creacion.h"
#include "db/ExcepcionesCuit.h"
#include "db/Rutinas.h"
#include "db/Migracion.h"
#include "db/ReconstruyoIndices.h"
#include "db/ScratchFile.h"
#include "host/Contribuyentes.h"
#include "host/PersonaJuridica.h"
#include "shell/Seams.h"
#include "shell/Textos.h"

namespace {

void mensajeError(const QString& titulo, const QString& texto) { shell::Mensaje(shell::Icono::Error, titulo, texto); }

// A person who typed the command in a terminal sees the box there too, and where to go instead.
void avisoUsoEnTerminal() {
    // Written as UTF-8 and flushed at once, so the text shows even if the program exits right
    // after.
    std::fprintf(stderr, "%s\n", qUtf8Printable(Textos::usoPrograma()));
    std::fflush(stderr);
}

}  // namespace

QString ObtengoCuit(const QString& lineaComando) {
    QString cuit = lineaComando;
    // A dashed form such as 20-12345678-9 is stripped to 20123456789; any other text is checked as
    // it is, and a non-numeric result becomes a single space, which run treats as invalid.
    if (lineaComando.size() >= 12 && lineaComando.at(2) == '-' && lineaComando.at(11) == '-')
        cuit = lineaComando.mid(0, 2) + lineaComando.mid(3, 8) + lineaComando.mid(12, 1);
    return EsNumerico(cuit) ? cuit : QStringLiteral(" ");
}

QString FormatoCuit(double cuit) {
    // Truncates to an integer and left-pads to 11 digits: 20123456789 becomes 20-12345678-9, and
    // 123 becomes 00-00000012-3.
    const QString digitos = QString::number(static_cast<qint64>(cuit)).rightJustified(11, '0');
    return digitos.left(2) + '-' + digitos.mid(2, 8) + '-' + digitos.right(1);
}

QString CausaBloqueo(QLockFile::LockError error, const QString& carpetaDatos) {
    // LockFailedError means another process holds the lock; a permission error points at the data
    // folder; any other error reports that the lock file could not be created.
    switch (error) {
    case QLockFile::LockFailedError:
        return QStringLiteral("El archivo RG7316.mdb está siendo usado por otro proceso.");
    case QLockFile::PermissionError:
        return QStringLiteral("No se puede escribir en la carpeta de datos (%1).")
            .arg(QDir(carpetaDatos).absolutePath());
    default:
        return QStringLiteral("No se pudo crear el archivo RG7316.lck en la carpeta de datos (%1).")
            .arg(QDir(carpetaDatos).absolutePath());
    }
}

QString Arranque::archivoBloqueo(const QString& carpetaDatos) { return carpetaDatos + QStringLiteral("RG7316.lck"); }

bool Arranque::run(const QString& carpetaEjecutable, const QString& lineaComando) {
    // Derives the locations from the executable's folder and the user's folder, then runs the same
    // steps.
    return run(UbicacionesDe(carpetaEjecutable, CarpetaUsuario()), lineaComando);
}

bool Arranque::run(const Ubicaciones& ubicaciones, const QString& lineaComando) {
    ctx_.fijoUbicaciones(ubicaciones);
    if (lineaComando.isEmpty()) {
        // With no command line, the usage text goes to stderr as well as to the box.
        avisoUsoEnTerminal();
        mensajeError(QStringLiteral("ERROR !!!"),
                     QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo P.L.Ur."));
        return false;
    }
    const QString cuit = ObtengoCuit(lineaComando);
    if (cuit == QLatin1String(" ")) {
        avisoUsoEnTerminal();
        mensajeError(QStringLiteral("ERROR"),
                     QStringLiteral("El CUIT recibido del módulo P.L.Ur. (%1) no es válido.").arg(lineaComando));
        return false;
    }
    // An 11-digit CUIT is well below 2^53, so the double holds it exactly.
    ctx_.InformanteCuit = cuit.toDouble();
    if (!preparoCarpetaDatos()) return false;
    const bool informante = LeoContribuyente(lineaComando) && LeoDomicilio();
    // Closed whether or not the informant was found, so the host database is not held open past
    // this point.
    vesk_.close();
    if (!informante) return false;
    fijoSeparadores();
    // A result that tests true is a rejection, with its own title and message.
    if (const ResultadoValidacion fisica = host::RechazoPersonaFisica(cuit)) {
        mensajeError(fisica->titulo, fisica->mensaje);
        return false;
    }
    // Short-circuit order: the work folder is set before the lock is taken, and the database is
    // prepared only once the lock is held.
    if (!fijoCarpetaTrabajo(ubicaciones.trabajo) || !tomoBaseDeclaraciones() || !preparoBaseDeclaraciones()) return false;
    ExcepcionesCuit::configurar(ctx_.rutaSistemaHost(), ctx_.clave());
    ctx_.SecuenciaActiva = QStringLiteral("00");
    return true;
}

namespace {

constexpr int kNoEsBase = 26;  // the engine's "file is not a database": a wrong key, or no database

// Why the host database could not be read, for the refusal that follows.
QString causaHost(const db::DbError& e) {
    // Error 26 gets a message that names where the key comes from; any other error uses the
    // engine's description.
    if (e.number() == kNoEsBase)
        return QStringLiteral("no se puede abrir vesk.mdb con la clave de rg7316.ini (database/password), o el "
                              "archivo está dañado");
    return e.description();
}

void noLocalizo(const QString& cuit, const QString& causa) {
    shell::Mensaje(shell::Icono::Ninguno, Textos::tituloAplicacion(),
                   QStringLiteral("Imposible localizar los datos del contribuyente ") + cuit +
                       (causa.isEmpty() ? QString() : QStringLiteral(": ") + causa + QLatin1Char('.')));
}

}  // namespace

db::Database& Arranque::vesk() {
    // Opened on first use and kept until run closes it; both callers call it inside their try
    // blocks, so a DbError while opening becomes their stated cause.
    if (!vesk_.isOpen()) vesk_ = AbroBase(ctx_, ctx_.rutaHost());
    return vesk_;
}

bool Arranque::LeoContribuyente(const QString& lineaComando) {
    QString causa;
    try {
        // On success the name and number go into the context; otherwise one "cannot locate" box is
        // shown, with the host's error as the cause, or the check-digit reason when nothing was
        // found and the digit is wrong.
        if (const std::optional<host::Contribuyente> c = host::BuscoContribuyente(vesk(), lineaComando)) {
            ctx_.InformanteNombre = c->nombre;
            ctx_.NroContribuyente = c->numero;
            return true;
        }
        // A CUIT the host does not know may be one typed wrong.
        if (!DigitoVerificadorCorrecto(ObtengoCuit(lineaComando)))
            causa = QStringLiteral("el dígito verificador del CUIT no es correcto");
    } catch (const db::DbError& e) {
        causa = causaHost(e);
    }
    noLocalizo(lineaComando, causa);
    return false;
}

bool Arranque::LeoDomicilio() {
    QString causa;
    try {
        if (host::TieneDomicilio(vesk(), ctx_.NroContribuyente)) return true;
    } catch (const db::DbError& e) {
        causa = causaHost(e);
    }
    // Shows the CUIT in dashed form, built from the stored number.
    noLocalizo(FormatoCuit(ctx_.InformanteCuit), causa);
    return false;
}

void Arranque::fijoSeparadores() {
    // Only a comma decimal point switches the pair: then thousands use '.'; any other decimal
    // point gives '.' and ','.
    const bool comaDecimal = shell::Seams::regional().decimalPoint() == QLatin1String(",");
    ctx_.SeparadorDecimal = comaDecimal ? ',' : '.';
    ctx_.SeparadorMiles = comaDecimal ? '.' : ',';
}

bool Arranque::tomoBaseDeclaraciones() {
    // Creation, migration and the index rebuild change the file's structure: only one running
    // program may hold it.
    bloqueo_ = std::make_unique<QLockFile>(archivoBloqueo(ctx_.AppFolder));
    // With a stale time of 0, the lock is never expired because of its age.
    bloqueo_->setStaleLockTime(0);
    // tryLock(0) does not wait: a lock that is already held fails at once.
    if (bloqueo_->tryLock(0)) {
        db::RemoveLeftoverScratchFiles(ctx_.AppFolder);  // what a run cut short left behind
        return true;
    }
    mensajeError(QStringLiteral("Error crítico."),
                 QStringLiteral("Se ha producido un error al cargarse el sistema. ") +
                     CausaBloqueo(bloqueo_->error(), ctx_.AppFolder));
    return false;
}

bool Arranque::preparoBaseDeclaraciones() {
    try {
        // A missing file is first created from the reference database.
        if (!QFileInfo::exists(ctx_.rutaDeclaraciones()))
            CreoBaseDeclaraciones(ctx_.rutaDeclaraciones(), ctx_.Password, ctx_.rutaReferencia());
        // Opened once for the start-up and kept for the run: the file's key is derived once.
        db::Database base = AbroBase(ctx_, ctx_.rutaDeclaraciones());
        if (NecesitaMigracion(base)) {
            // Closed before VerificoMigracion works on the file by its path; a conversion still
            // ends this start-up with a request to start again, and only the Actual result reopens
            // the file and continues.
            base.close();
            QString motivo;
            switch (VerificoMigracion(ctx_.rutaDeclaraciones(), ctx_.Password, ctx_.rutaReferencia(), &motivo)) {
            case ResultadoMigracion::Convertida:
                shell::Mensaje(shell::Icono::Informacion, Textos::tituloAplicacion(),
                               QStringLiteral("El proceso de migración ha finalizado correctamente por favor ingrese "
                                              "nuevamente al sistema"));
                return false;
            case ResultadoMigracion::Rechazada:
                mensajeError(QStringLiteral("ERROR"),
                             QStringLiteral("La base de datos %1 tiene el formato de una versión anterior y no pudo "
                                            "convertirse al formato actual: %2. El archivo no fue modificado.")
                                 .arg(QDir::toNativeSeparators(ctx_.rutaDeclaraciones()), motivo));
                return false;
            case ResultadoMigracion::Actual:
                base = AbroBase(ctx_, ctx_.rutaDeclaraciones());
                break;
            }
        }
        // Indexes are rebuilt on every start, before the database is handed to the context.
        ReconstruyoIndices(base);
        ctx_.BaseDeclaraciones = std::move(base);
    } catch (const db::DbError& e) {
        mensajeError(QStringLiteral("ERROR"),
                     QStringLiteral("Se ha producido un error al cargarse el sistema. ") + e.description() +
                         QStringLiteral(" - ") + QString::number(e.number()));
        return false;
    }
    return true;
}

std::optional<QString> PreparoCarpetaTrabajo(const QString& carpeta) {
    // mkpath also succeeds when the folder already exists.
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta)) return std::nullopt;
    // Paths are case-sensitive here, so the folder is kept as the system names it.
    const QString canonica = QDir(carpeta).canonicalPath();
    // An unresolvable path or a folder that cannot be written gives nullopt; otherwise the result
    // ends in '/'.
    if (canonica.isEmpty() || !QFileInfo(canonica).isWritable()) return std::nullopt;
    return canonica + '/';
}

// An installation keeps the host's databases and the program's data in the per-user folder,
// made on the first start so that there is a place to put them.
bool Arranque::preparoCarpetaDatos() {
    // A portable copy skips this step, since its data folder is the program folder.
    if (!ctx_.Instalado || QDir().mkpath(ctx_.AppFolder)) return true;
    mensajeError(QStringLiteral("ERROR"),
                 QStringLiteral("No se puede crear la carpeta de datos del programa (%1).").arg(ctx_.AppFolder));
    return false;
}

bool Arranque::fijoCarpetaTrabajo(const QString& carpeta) {
    // Presentations are staged and deleted there: never fall back on another folder.
    const std::optional<QString> preparada = PreparoCarpetaTrabajo(carpeta);
    if (!preparada) {
        mensajeError(QStringLiteral("ERROR"),
                     QStringLiteral("No se puede crear la carpeta de trabajo del sistema (%1).").arg(carpeta));
        return false;
    }
    ctx_.CarpetaWindows = *preparada;
    return true;
}
