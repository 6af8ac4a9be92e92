#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ProgramFolder;

namespace db {
class Database;
}

// One operation of the kill trials: the rows it works on and the child process that runs it.
struct KillOperation {
    QString name;
    // Lays the rows into the started declaration database (then closed and kept as "before").
    std::function<void(db::Database&)> fill;
    // Writes whatever files the command reads (beside the database); run once per folder.
    std::function<void(const ProgramFolder&)> prepare;
    // The child's program (absolute path) followed by its arguments. With RG7316_ANNOUNCE=1 in
    // its environment it writes a "start" line on standard error when the operation begins.
    std::function<QStringList(const ProgramFolder&)> command;
    // Called once after the uncut reference run, to remember what a finished run leaves.
    std::function<void(const ProgramFolder&)> remember;
    // The page count is part of the state (compaction: the same rows in fewer pages).
    bool pages = false;
    // Checks beyond the database after a trial and the next start: empty when sound, else what
    // was left partial.
    std::function<QString(const ProgramFolder&)> check;
};

struct KillReport {
    QString operation;
    int trials = 0;
    int partial = 0;
    int killedBefore = 0;  // killed, the data as before the operation
    int killedAfter = 0;   // killed, the data as after it
    int finished = 0;      // the operation ended before the kill came
    QStringList failures;  // what each partial trial left
};

// Runs the operation uncut once (the reference), then `trials` times killed with SIGKILL after
// a random delay (seeded) spread over the operation's duration. After each kill the next start
// runs (rg7316-cli CUIT declaraciones) and the database must open with the password, pass
// PRAGMA integrity_check and hold exactly the data before or after the operation in every
// table but the program's scratch tables (Temporal, Dimporta, TblErrores, tmpImportacion,
// tmpListado), which each run that uses them empties first.
KillReport RunKillTrials(const KillOperation& operation, int trials, unsigned seed);

// The operations on the declarations: copy, delete, fund delete with its holders, compaction,
// generation, import commit (replace and add), backup, restore, workbook export and the
// comparison with a presentation. `rows`: share holders and unit holders of the
// declaration worked on, and lines of the imported file.
QList<KillOperation> KillOperations(int rows);

// A digest of the page count and of every row of every table of the database file (opened with
// the password).
QByteArray DatabaseFingerprint(const QString& path);
// The same without the page count: the rows of every table.
QByteArray DataFingerprint(const QString& path);

// The child program of the kill trials and its operations.
QString KillChildProgram();
