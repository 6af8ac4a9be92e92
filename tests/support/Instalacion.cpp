/*
 * Lays out and inspects a package-style installation for tests. The constructor copies the
 * delivered files into share/rg7316/ and writes the settings file, instaloCli adds the executable
 * to bin/, entorno keeps every per-user folder of a run inside the fresh home, and soloLectura and
 * the destructor take write permission away and give it back. ListadoArbol snapshots a tree so a
 * test can compare it before and after a run.
 */
#include "support/Instalacion.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <stdexcept>

#include "support/Fixtures.h"

namespace {

void escribo(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    // An open failure or a short write throws, so setup never goes on with a partial file.
    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size())
        throw std::runtime_error("cannot write " + ruta.toStdString());
}

// Every file and folder under `carpeta`, the deepest first.
QStringList entradas(const QString& carpeta) {
    QStringList todas;
    QDirIterator it(QDir::cleanPath(carpeta), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) todas << it.next();
    // A child's path is longer than its folder's, so every entry comes before the folder holding
    // it; entries of equal length keep no set order.
    std::sort(todas.begin(), todas.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return todas;
}

// Takes write permission from the folder and everything under it, or gives the owner's back.
void escritura(const QString& carpeta, bool quito) {
    // Removing clears every write bit; restoring gives back only the owner's and current user's,
    // so group write does not come back.
    const QFileDevice::Permissions todos =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QStringList rutas = entradas(carpeta);
    // The folder itself is handled last, after everything under it.
    rutas << carpeta;
    for (const QString& ruta : rutas) {
        const QFileDevice::Permissions actuales = QFile::permissions(ruta);
        QFile::setPermissions(ruta, quito ? actuales & ~todos
                                          : actuales | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
}

}  // namespace

Instalacion::Instalacion(const QByteArray& ajustes) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    QDir().mkpath(bin());
    QDir().mkpath(recursos());
    QDir().mkpath(home());
    // The delivered files of the built program folder; its executables go to bin/ when asked for.
    const QDir programa(QStringLiteral(RG_PROGRAM_DIR));
    for (const QFileInfo& archivo : programa.entryInfoList(QDir::Files)) {
        // Executables are left for instaloCli and the declarations database is not delivered; a
        // failed copy throws.
        if (archivo.isExecutable() || archivo.fileName() == QLatin1String("RG7316.mdb")) continue;
        if (!QFile::copy(archivo.filePath(), recursos() + archivo.fileName()))
            throw std::runtime_error("cannot copy " + archivo.fileName().toStdString());
    }
    // ajustes is appended as given after the datos line, so its lines carry their own newlines.
    escribo(recursos() + ArchivoConfiguracion(), "[instalacion]\ndatos=usuario\n" + ajustes);
}

// soloLectura_ is set only by soloLectura, so a tree never made read-only is left as it is.
Instalacion::~Instalacion() {
    // Without write permission a user other than root could not remove the tree.
    if (soloLectura_) escritura(instalacion(), false);
}

QString Instalacion::instaloCli() const {
    const QString exe = bin() + QFileInfo(QStringLiteral(RG_CLI_EXE)).fileName();
    // An existing copy is reused; a failed copy throws.
    if (!QFile::exists(exe) && !QFile::copy(QStringLiteral(RG_CLI_EXE), exe))
        throw std::runtime_error("cannot copy rg7316-cli");
    return exe;
}

void Instalacion::soloLectura() {
    // The flag is set first so the destructor restores permissions whatever escritura changed.
    soloLectura_ = true;
    escritura(instalacion(), true);
}

QProcessEnvironment Instalacion::entorno() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    const std::pair<const char*, const char*> carpetas[] = {
        {"HOME", ""},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_RUNTIME_DIR", "run"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& [variable, relativa] : carpetas) {
        // cleanPath drops the trailing slash of home(), so with the empty relative path HOME is
        // the home folder itself.
        const QString carpeta = QDir::cleanPath(home() + QLatin1String(relativa));
        QDir().mkpath(carpeta);
        e.insert(QLatin1String(variable), carpeta);
    }
    // The runtime folder is made owner-only (0700), as Qt expects of XDG_RUNTIME_DIR.
    QFile::setPermissions(home() + QStringLiteral("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
    return e;
}

void Instalacion::escriboHost() const {
    QProcess tool;
    tool.start(QStringLiteral(RG_HOSTDB_TOOL), QStringList{usuario()} + ProgramFolder::defaultHost());
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        throw std::runtime_error(("host tool failed: " + tool.readAllStandardError()).toStdString());
}

std::string ListadoArbol(const QString& carpeta, const QString& excepto) {
    const QDir base(carpeta);
    const QString fuera = excepto.isEmpty() ? QString() : QDir::cleanPath(excepto);
    QStringList listado;
    for (const QString& ruta : entradas(carpeta)) {
        // excepto is cleaned like the listed paths, so it matches the folder itself and what lies
        // under it, not a sibling sharing its prefix.
        if (!fuera.isEmpty() && (ruta == fuera || ruta.startsWith(fuera + QLatin1Char('/')))) continue;
        const QFileInfo info(ruta);
        // Each line holds the relative path, d or f, the size (0 for folders), the permission
        // flags in hex and the modification time in milliseconds.
        listado << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(base.relativeFilePath(ruta), info.isDir() ? QStringLiteral("d") : QStringLiteral("f"))
                       .arg(info.isDir() ? 0 : info.size())
                       .arg(static_cast<uint>(info.permissions()), 0, 16)
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // Sorted as text so two listings line up line by line, whatever order entradas gave.
    listado.sort();
    return listado.join(QLatin1Char('\n')).toStdString();
}
