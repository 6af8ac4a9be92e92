/*
 * Runs kill trials of one operation in a fresh program folder and fingerprints databases.
 * RunKillTrials fills the database and keeps a copy through preparo, then times an uncut run with
 * corroReferencia. For each trial it restores the copy, starts the child, waits for its start
 * line, and kills it after a random delay no longer than the uncut run took. The real start-up
 * then runs through inspecciono, and the per-table fingerprint, scratch tables aside, must equal
 * the state before or after the uncut run. Any failure, mismatch or failed operation check is
 * counted as partial.
 */
#include "support/KillTrials.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <algorithm>
#include <random>
#include <stdexcept>

#include "db/Database.h"
#include "support/Cli.h"
#include "support/Fixtures.h"

namespace {

// What an operation or a kill may leave in the program folder; cleared before each trial.
const QStringList kRestos = {QStringLiteral("RG7316.mdb"), QStringLiteral("RG7316.mdb-journal"),
                             QStringLiteral("pp.cmp"), QStringLiteral("pp.cmp-journal"),
                             QStringLiteral("RG7316.lck")};

// The prepared database that restauro copies back before each run. It lives in the root, which
// restauro leaves alone.
QString copiaAntes(const ProgramFolder& f) { return f.root() + QStringLiteral("antes.mdb"); }

void restauro(const ProgramFolder& f) {
    // QFile::copy does not overwrite an existing destination, so the copy fails and throws if the
    // declarations file is still present.
    for (const QString& nombre : kRestos) QFile::remove(f.appFolder() + nombre);
    QDir(f.root() + QStringLiteral("datos")).removeRecursively();
    if (!QFile::copy(copiaAntes(f), f.declarations())) throw std::runtime_error("cannot restore the database");
}

// The program's scratch tables: rebuilt by each run that uses them, no declaration data.
const QStringList kTablasDeTrabajo = {QStringLiteral("Temporal"), QStringLiteral("Dimporta"),
                                      QStringLiteral("TblErrores"), QStringLiteral("tmpImportacion"),
                                      QStringLiteral("tmpListado")};
// The key under which the page count is stored beside the table digests.
const QString kPaginas = QStringLiteral("(page count)");

using Huella = QMap<QString, QByteArray>;

// A digest per table of every row, and the page count.
Huella huellaDe(db::Database& base) {
    Huella huella;
    // The pages tell a compacted file from the same rows before compaction.
    huella.insert(kPaginas, base.scalar(QStringLiteral("PRAGMA page_count")).toString().toUtf8());
    // Rows are read in rowid order, and each value is prefixed with \x01 (a null as \x01N) with
    // each row closed by \x02, so the same rows in the same order give the same digest.
    for (const QString& tabla : base.tables()) {
        QCryptographicHash filas(QCryptographicHash::Sha256);
        db::Statement st =
            base.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::Database::quoted(tabla)));
        while (st.next()) {
            for (int c = 0; c < st.columnCount(); ++c) {
                const QVariant v = st.value(c);
                filas.addData(v.isNull() ? QByteArray("\x01N") : QByteArray("\x01") + v.toString().toUtf8());
            }
            filas.addData(QByteArray("\x02"));
        }
        huella.insert(tabla, filas.result());
    }
    return huella;
}

// The tables (and the page count when it counts) where two states differ.
QStringList diferencias(const Huella& a, const Huella& b, bool paginas) {
    QStringList distintas;
    // Keys are taken from both sides. A table present on only one side reads as an empty value on
    // the other and is reported.
    QStringList claves = a.keys() + b.keys();
    claves.removeDuplicates();
    for (const QString& clave : claves) {
        // Scratch tables are skipped case-insensitively because each run rebuilds them. The page
        // count is compared only when the operation asks for it.
        if (kTablasDeTrabajo.contains(clave, Qt::CaseInsensitive) || (clave == kPaginas && !paginas)) continue;
        if (a.value(clave) != b.value(clave)) distintas << clave;
    }
    return distintas;
}

struct Estado {
    Huella huella;
    QString falla;  // empty when the next start found a sound database
};

// What the next start finds: the real start-up, then the file opened with the password,
// its integrity and its data.
Estado inspecciono(const ProgramFolder& f) {
    // The declaraciones command is the start that follows the kill, and it must exit 0 before the
    // file is opened.
    const CliResult inicio = RunCli(f, {QStringLiteral("declaraciones")});
    if (inicio.exitCode != 0)
        return {{}, QStringLiteral("the next start failed (%1): %2").arg(inicio.exitCode).arg(inicio.err.trimmed())};
    try {
        db::Database base = db::Database::open(f.declarations(), password());
        const QString integridad = base.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integridad != QLatin1String("ok")) return {{}, QStringLiteral("integrity_check: ") + integridad};
        // An empty falla marks success, and the fingerprint is taken only from a file that passed
        // integrity_check.
        return {huellaDe(base), {}};
    } catch (const db::DbError& e) {
        return {{}, QStringLiteral("does not open with the password: ") + e.description()};
    }
}

// The operation's process, timed from its start.
class Hijo {
public:
    // RG7316_ANNOUNCE is set so that the child writes the start line esperoInicio waits for. The
    // clock starts before launch, so transcurrido covers the whole process.
    Hijo(const ProgramFolder& f, const QStringList& orden) {
        QProcessEnvironment entorno = FolderEnvironment(f);
        entorno.insert(QStringLiteral("RG7316_ANNOUNCE"), QStringLiteral("1"));
        proceso_.setProcessEnvironment(entorno);
        proceso_.setReadChannel(QProcess::StandardError);
        reloj_.start();
        proceso_.start(orden.first(), orden.mid(1));
        if (!proceso_.waitForStarted(30000)) throw std::runtime_error("the child did not start");
    }
    // A child still running when the object goes out of scope is killed and reaped, so no process
    // keeps writing into the next trial.
    ~Hijo() {
        if (proceso_.state() != QProcess::NotRunning) mato();
    }

    // Waits for the "start" line on standard error (after whatever else is written there);
    // false when the process ended without it.
    bool esperoInicio() {
        // Polls every 20 ms. Lines that come before the start line are kept in antes_ so that
        // error() can report them.
        for (;;) {
            while (proceso_.canReadLine()) {
                const QByteArray linea = proceso_.readLine().trimmed();
                if (linea == "start") return true;
                antes_ += linea + '\n';
            }
            if (proceso_.state() == QProcess::NotRunning) return false;
            proceso_.waitForReadyRead(20);
        }
    }

    // True when the process ended within `ms`.
    bool terminaEn(qint64 ms) { return proceso_.waitForFinished(static_cast<int>(std::max<qint64>(ms, 0))); }
    // SIGKILL gives the child no chance to clean up, and the wait reaps it before the folder is
    // inspected.
    void mato() {
        proceso_.kill();  // SIGKILL
        proceso_.waitForFinished(30000);
    }
    bool exito() const { return proceso_.exitStatus() == QProcess::NormalExit && proceso_.exitCode() == 0; }
    QString error() { return QString::fromUtf8(antes_ + proceso_.readAllStandardError()).trimmed(); }
    qint64 transcurrido() const { return reloj_.elapsed(); }

private:
    QProcess proceso_;
    QElapsedTimer reloj_;
    QByteArray antes_;
};

// The uncut run: how long the operation takes from its start line, and what it leaves.
struct Referencia {
    qint64 duracion = 0;
    Huella antes;
    Huella despues;
};

// Restores the copy and fingerprints it as the before state, runs the command uncut with a
// ten-minute limit, and fingerprints the after state. remember and check then run on the uncut
// result, and any failure throws and ends all trials.
Referencia corroReferencia(const ProgramFolder& f, const KillOperation& op) {
    Referencia r;
    restauro(f);
    const Estado antes = inspecciono(f);
    if (!antes.falla.isEmpty()) throw std::runtime_error(antes.falla.toStdString());
    r.antes = antes.huella;

    Hijo hijo(f, op.command(f));
    if (!hijo.esperoInicio()) throw std::runtime_error(("no start line: " + hijo.error()).toStdString());
    // The duration counts from the start line, the same point from which trials count their delay.
    const qint64 inicio = hijo.transcurrido();
    hijo.terminaEn(600000);
    if (!hijo.exito()) throw std::runtime_error(("the uncut run failed: " + hijo.error()).toStdString());
    // The duration is at least 1 ms, so even a very fast run gives delays of 0 or 1 ms.
    r.duracion = std::max<qint64>(hijo.transcurrido() - inicio, 1);
    const Estado despues = inspecciono(f);
    if (!despues.falla.isEmpty()) throw std::runtime_error(despues.falla.toStdString());
    r.despues = despues.huella;
    if (op.remember) op.remember(f);
    if (op.check) {
        const QString falla = op.check(f);
        if (!falla.isEmpty()) throw std::runtime_error(("the uncut run: " + falla).toStdString());
    }
    return r;
}

// Fill and prepare run before the copy is kept, so the uncut run and every trial start from the
// prepared state.
void preparo(const ProgramFolder& f, const KillOperation& op) {
    // The declaration database as the real start-up creates it, then the operation's rows.
    const CliResult inicio = RunCli(f, {QStringLiteral("declaraciones")});
    if (inicio.exitCode != 0) throw std::runtime_error(("start-up failed: " + inicio.err).toStdString());
    {
        db::Database base = db::Database::open(f.declarations(), password());
        op.fill(base);
    }
    if (op.prepare) op.prepare(f);
    QFile::remove(copiaAntes(f));
    if (!QFile::copy(f.declarations(), copiaAntes(f))) throw std::runtime_error("cannot keep the database");
}

}  // namespace

namespace {

// Combines the per-table digests in QMap key order, each prefixed by its key. With paginas false
// the page count is left out, so a compacted file and an uncompacted one with equal rows give the
// same result.
QByteArray huellaArchivo(const QString& path, bool paginas) {
    db::Database base = db::Database::open(path, password());
    QCryptographicHash todo(QCryptographicHash::Sha256);
    const Huella huella = huellaDe(base);
    for (auto it = huella.cbegin(); it != huella.cend(); ++it)
        if (paginas || it.key() != kPaginas) todo.addData(it.key().toUtf8() + it.value());
    return todo.result();
}

}  // namespace

QByteArray DatabaseFingerprint(const QString& path) { return huellaArchivo(path, true); }

QByteArray DataFingerprint(const QString& path) { return huellaArchivo(path, false); }

KillReport RunKillTrials(const KillOperation& op, int trials, unsigned seed) {
    KillReport informe;
    informe.operation = op.name;
    ProgramFolder f;
    preparo(f, op);
    const Referencia ref = corroReferencia(f, op);
    std::mt19937 azar(seed);
    // Delays are drawn uniformly in milliseconds from 0 to the uncut duration inclusive: after a
    // 400 ms uncut run, a trial waits anywhere from 0 to 400.
    std::uniform_int_distribution<qint64> demora(0, ref.duracion);

    for (int i = 0; i < trials; ++i) {
        restauro(f);
        const qint64 espera = demora(azar);
        bool muerto = false;
        QString falla;
        {
            Hijo hijo(f, op.command(f));
            if (hijo.esperoInicio()) {
                // A child that finishes within the delay is not killed, and it is judged like an
                // uncut run.
                muerto = !hijo.terminaEn(espera);
                if (muerto) hijo.mato();
            }
            // An unkilled child that gave no start line or ended with an error is a failure.
            if (!muerto && !hijo.exito()) falla = QStringLiteral("the run ended with a failure: ") + hijo.error();
        }
        ++informe.trials;
        const Estado estado = inspecciono(f);
        // A failure of the run is kept ahead of one from the next start.
        if (falla.isEmpty()) falla = estado.falla;
        if (falla.isEmpty()) {
            const QStringList trasDespues = diferencias(estado.huella, ref.despues, op.pages);
            const QStringList trasAntes = diferencias(estado.huella, ref.antes, op.pages);
            // Matching the after state counts as killedAfter or finished. Matching only the before
            // state is accepted only when the child was killed, because an unkilled run must reach
            // the after state.
            if (trasDespues.isEmpty())
                ++(muerto ? informe.killedAfter : informe.finished);
            else if (trasAntes.isEmpty() && muerto)
                ++informe.killedBefore;
            else
                falla = QStringLiteral("the data are neither those before nor those after the operation (%1 / %2)")
                            .arg(trasAntes.join(QStringLiteral(", ")), trasDespues.join(QStringLiteral(", ")));
        }
        // The operation's check runs only once the data have passed, for killed and unkilled runs
        // alike.
        if (falla.isEmpty() && op.check) falla = op.check(f);
        if (!falla.isEmpty()) {
            // partial counts every failed trial, whatever the cause.
            ++informe.partial;
            informe.failures << QStringLiteral("trial %1 (killed after %2 ms: %3): %4")
                                    .arg(i + 1)
                                    .arg(espera)
                                    .arg(muerto ? QStringLiteral("yes") : QStringLiteral("no"))
                                    .arg(falla);
        }
    }
    return informe;
}

// The child's path comes from the RG_KILL_CHILD_EXE build definition.
QString KillChildProgram() { return QStringLiteral(RG_KILL_CHILD_EXE); }
