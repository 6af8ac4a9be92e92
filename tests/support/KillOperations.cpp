/*
 * Builds the list of operations that the kill trials run. Each KillOperation fills a fresh
 * declaration database through `fill`, may set up files through `prepare`, gives the child's
 * command line through `command`, and may keep the uncut run's output through `remember` and judge
 * each run through `check`. RunKillTrials calls fill and prepare once. It then runs the command
 * uncut, followed by remember and check, and for every trial it runs the command, kills it, runs
 * the next start and calls check. Most operations share one fill, `lleno`. They differ in the
 * command they run and in what leftovers their checks accept.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <stdexcept>

#include "db/Database.h"
#include "support/ArchivoTitulares.h"
#include "support/CeldasXlsx.h"
#include "support/Cli.h"
#include "support/FilasMasivas.h"
#include "support/Fixtures.h"
#include "support/KillTrials.h"
#include "support/Restos.h"

namespace {

// Every row inserted by this file carries this CUIT and this period. inserto puts them first in
// each row, ahead of the values the caller gives.
constexpr double kCuit = 30500010912.0;
constexpr double kPeriodo = 2024;

// Inserts `filas` rows through one prepared statement in one transaction; `valores(i)` gives
// the values of row i after CUIT and period.
void inserto(db::Database& base, const QString& tabla, const QStringList& columnas, int filas,
             const std::function<QVariantList(int)>& valores) {
    // There are two more markers than columns, for CUIT and PeriodoInformado: the six header
    // columns give eight question marks.
    QStringList marcas;
    for (int i = 0; i < columnas.size() + 2; ++i) marcas << QStringLiteral("?");
    db::Transaction tx(base);
    // Table and column names are spliced into the SQL text, while all values are bound. Callers
    // here pass only literal names.
    db::Statement st = base.prepare(QStringLiteral("INSERT INTO %1 (CUIT, PeriodoInformado, %2) VALUES (%3)")
                                        .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    // All rows go through the one prepared statement and are written by the single commit after
    // the loop.
    for (int i = 0; i < filas; ++i) {
        st.reset(true);
        st.bindAll(QVariantList{kCuit, kPeriodo} + valores(i));
        st.run();
    }
    tx.commit();
}

// A declaration of shares of 2024 with `filas` share holders and as many unit holders of fund 1.
// The n-th CUIT of a natural person after 20-11111111, with its check digit: generation files only
// rows the entry screens accept.
double cuitPersona(int n) {
    // These weights apply to the ten digits of the prefix, and the check digit is (11 − sum mod
    // 11) mod 11. For 2011111111 the sum is 42, and 42 mod 11 is 9, so the digit is 2 and
    // cuitPersona(0) is 20111111112.
    static constexpr int kPesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    for (qint64 prefijo = 2011111111;; ++prefijo) {
        const QByteArray digitos = QByteArray::number(prefijo);
        int suma = 0;
        for (int i = 0; i < 10; ++i) suma += kPesos[i] * (digitos[i] - '0');
        const int digito = (11 - suma % 11) % 11;
        // A prefix whose digit would come out as 10 is skipped without counting toward n, so n
        // indexes only accepted prefixes. Each call scans again from the first prefix.
        if (digito == 10) continue;
        if (n-- == 0) return static_cast<double>(prefijo * 10 + digito);
    }
}

// Fills one declaration with a header row, `filas` share holders, one global row, 50 directors,
// two funds, and filas + 20 unit holders split between the funds. The same `filas` always gives
// the same rows.
void lleno(db::Database& base, int filas) {
    inserto(base, QStringLiteral("Cabecera"),
            {QStringLiteral("Secuencia"), QStringLiteral("TipoInforme"), QStringLiteral("MarcaSociedad"),
             QStringLiteral("Denominacion"), QStringLiteral("PatrimonioNeto"), QStringLiteral("FechaGeneracion")},
            1, [](int) {
                return QVariantList{QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("S"),
                                    QStringLiteral("EMPRESA DE PRUEBA S.A."), 1000.0, QStringLiteral("0")};
            });
    LlenoTitulares(base, kCuit, kPeriodo, filas, 20000000);
    inserto(base, QStringLiteral("DatosGlobal"),
            {QStringLiteral("CantidadAcciones"), QStringLiteral("PorcentajeParticipacion"), QStringLiteral("ValorNominal"),
             QStringLiteral("Valuacion"), QStringLiteral("SaldoAcreedores")},
            1, [](int) { return QVariantList{100.0, 37.5, 1000.0, 1200.0, 0.0}; });
    // The fifty directors each get a document number from cuitPersona(i) and an Edit of i + 1, so
    // Edit runs from 1 to 50.
    inserto(base, QStringLiteral("Directores"),
            QString::fromLatin1("ApellidoyNombre,Calle,Numero,CodPost,Provincia,Localidad,CodigoDocumento,"
                                "NumeroDocumento,CodigoCaracter,FechaVtoMandato,Edit")
                .split(','),
            50, [](int i) {
                return QVariantList{QStringLiteral("DIRECTOR %1").arg(i), QStringLiteral("SAN MARTIN"),
                                    QStringLiteral("50"), QStringLiteral("1900"), 2.0, QStringLiteral("LA PLATA"),
                                    80.0, cuitPersona(i), 1.0, 31122024.0, i + 1.0};
            });
    // Funds are numbered 1 and 2, and the unit holders below point at them.
    inserto(base, QStringLiteral("Fondo"), {QStringLiteral("Numero"), QStringLiteral("Nombre")}, 2, [](int i) {
        return QVariantList{i + 1.0, QStringLiteral("FONDO %1").arg(i + 1)};
    });
    // Fund 1 holds the many unit holders, fund 2 a few that must survive fund 1's deletion.
    LlenoCuotapartistas(base, kCuit, kPeriodo, filas + 20, 30000000, [filas](int n) { return n <= filas ? 1.0 : 2.0; });
}

// Command line for the kill child: its path, the program folder, and the name of the operation it
// performs.
QStringList hijo(const ProgramFolder& f, const QString& operacion) {
    return {KillChildProgram(), f.appFolder(), operacion};
}

// Wraps an operation performed by the kill child rather than the installed CLI. It sets no
// prepare, remember or check, so its trials are judged by the data the next start finds.
KillOperation deHijo(const QString& nombre, const QString& operacion, int filas) {
    KillOperation op;
    op.name = nombre;
    op.fill = [filas](db::Database& base) { lleno(base, filas); };
    op.command = [operacion](const ProgramFolder& f) { return hijo(f, operacion); };
    return op;
}

// After a killed compaction the next one must run through and leave what an uncut one leaves.
QString compactoDeNuevo(const ProgramFolder& f, const QByteArray& compactada) {
    // Runs a second compaction to its end with a ten-minute limit. A timeout, a crash or a nonzero
    // exit becomes the failure text, together with the child's standard error.
    QProcess proceso;
    proceso.setProcessEnvironment(FolderEnvironment(f));
    const QStringList orden = hijo(f, QStringLiteral("compact"));
    proceso.start(orden.first(), orden.mid(1));
    if (!proceso.waitForFinished(600000) || proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0)
        return QStringLiteral("the next compaction failed: ") + QString::fromUtf8(proceso.readAllStandardError()).trimmed();
    if (!ScratchFilesIn(f.appFolder()).isEmpty())
        return QStringLiteral("scratch files are left after the next compaction: ") +
               ScratchFilesIn(f.appFolder()).join(QStringLiteral(", "));
    // DatabaseFingerprint includes the page count, so a file whose rows match but whose free pages
    // were not dropped still fails.
    if (DatabaseFingerprint(f.declarations()) != compactada)
        return QStringLiteral("the next compaction left other data than an uncut one");
    return {};
}

// The system folder lies under root/datos, which restauro removes before every trial, so each run
// starts without it.
QString carpetaSistema(const ProgramFolder& f) { return f.root() + QStringLiteral("datos/rg7316/"); }

// A presentation without its first record, which holds the time and the verification number.
QByteArray sinRegistro01(const QByteArray& contenido) { return contenido.mid(contenido.indexOf('\n') + 1); }

// The system folder holds no presentation, or one whole: the reference's records, ending with 08.
QString presentacionEntera(const ProgramFolder& f, const QByteArray& referencia) {
    // Hidden and system files are listed too, sorted by name, so any stray file beside PartSoc.TXT
    // is reported.
    const QStringList archivos =
        QDir(carpetaSistema(f)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // An empty folder is accepted: the kill came before anything was left there.
    if (archivos.isEmpty()) return {};
    if (archivos != QStringList{QStringLiteral("PartSoc.TXT")})
        return QStringLiteral("the system folder holds ") + archivos.join(QStringLiteral(", "));
    QFile archivo(carpetaSistema(f) + archivos.first());
    if (!archivo.open(QIODevice::ReadOnly)) return QStringLiteral("PartSoc.TXT cannot be read");
    const QByteArray contenido = archivo.readAll();
    // Searching backwards from size − 2 skips the final newline, so the slice starts just after
    // the newline that ends the previous record. With no earlier newline, the whole content is
    // taken.
    const QByteArray ultimo = contenido.mid(contenido.lastIndexOf('\n', contenido.size() - 2) + 1);
    // A whole file ends with an 08 record and CRLF and, without its first record, equals the uncut
    // run's file. The first record is dropped because its time differs from run to run.
    if (!ultimo.startsWith("08") || !ultimo.endsWith("\r\n") || sinRegistro01(contenido) != referencia)
        return QStringLiteral("PartSoc.TXT is not whole (%1 bytes)").arg(contenido.size());
    return {};
}

// The CLI's generation command for period 2024, type 1, with fixed signer data. It serves both as
// the generation operation and to produce the file that comparacion compares.
QStringList generar(const ProgramFolder& f) {
    return {InstalledCli(f),
            QString::fromLatin1(ProgramFolder::kCuit),
            QStringLiteral("generar"),
            QStringLiteral("--periodo"),
            QStringLiteral("2024"),
            QStringLiteral("--tipo"),
            QStringLiteral("1"),
            QStringLiteral("--lugar"),
            QStringLiteral("Buenos Aires"),
            QStringLiteral("--firmante"),
            QStringLiteral("PEREZ JUAN"),
            QStringLiteral("--caracter"),
            QStringLiteral("PRESIDENTE"),
            QStringLiteral("--dependencia"),
            QStringLiteral("101")};
}

KillOperation generacion(int filas) {
    KillOperation op;
    op.name = QStringLiteral("generation (rg7316-cli generar)");
    op.fill = [filas](db::Database& base) { lleno(base, filas); };
    op.command = generar;
    // The reference is shared through a shared_ptr because the operation is copied into the
    // returned list. remember fills it once after the uncut run, and check reads it on every
    // trial.
    const auto referencia = std::make_shared<QByteArray>();
    op.remember = [referencia](const ProgramFolder& f) {
        QFile archivo(carpetaSistema(f) + QStringLiteral("PartSoc.TXT"));
        // If the uncut run left no file, the reference stays empty and any later whole file fails
        // the comparison.
        if (archivo.open(QIODevice::ReadOnly)) *referencia = sinRegistro01(archivo.readAll());
    };
    op.check = [referencia](const ProgramFolder& f) { return presentacionEntera(f, *referencia); };
    return op;
}

QString archivoImportado(const ProgramFolder& f) { return f.root() + QStringLiteral("titulares.txt"); }

// An import commit of `filas` new share holders (none of them already in the declaration),
// replacing the declaration's rows or added after them.
KillOperation importacion(int filas, bool agrega) {
    // Replace and add differ only in --agregar. Both read the same Windows-1252 file, which
    // prepare writes once to the root, where restauro never clears it.
    KillOperation op;
    op.name = agrega ? QStringLiteral("import commit, add (rg7316-cli)") : QStringLiteral("import commit, replace (rg7316-cli)");
    op.fill = [filas](db::Database& base) { lleno(base, filas); };
    op.prepare = [filas](const ProgramFolder& f) {
        QStringList lineas;
        // The imported holders start from 40000000, apart from the 20000000 and 30000000 that
        // lleno passes to its helpers.
        for (int i = 0; i < filas; ++i) lineas << LineaTitularPrueba(40000000 + i).texto();
        EscriboArchivo(archivoImportado(f), Codifico(lineas, Codigo::Windows1252));
    };
    op.command = [agrega](const ProgramFolder& f) {
        QStringList orden{InstalledCli(f),        QString::fromLatin1(ProgramFolder::kCuit), QStringLiteral("importar"),
                          QStringLiteral("--tipo"), QStringLiteral("1"), QStringLiteral("--periodo"),
                          QStringLiteral("2024")};
        if (agrega) orden << QStringLiteral("--agregar");
        return orden << archivoImportado(f);
    };
    return op;
}

// The backup is written to the root, where respaldoEntero looks for scratch files beside it.
QString copiaDeSeguridad(const ProgramFolder& f) { return f.root() + QStringLiteral("copia.r7316"); }

QStringList cli(const ProgramFolder& f, const QString& comando, const QString& archivo) {
    return {InstalledCli(f), QString::fromLatin1(ProgramFolder::kCuit), comando, archivo};
}

// A backup cut short leaves nothing under its name, or a whole one: it opens with the password,
// passes integrity_check and holds the database's data. Removed for the next trial.
QString respaldoEntero(const ProgramFolder& f) {
    // The start after the kill has removed the scratch file of a backup cut short.
    if (!ScratchFilesIn(f.root()).isEmpty())
        return QStringLiteral("scratch files are left beside the backup: ") + ScratchFilesIn(f.root()).join(QStringLiteral(", "));
    const QString copia = copiaDeSeguridad(f);
    // Nothing under the backup's name is accepted as a whole outcome.
    if (!QFileInfo::exists(copia)) return {};
    QString falla;
    try {
        // Opening with the program password and running integrity_check may throw DbError. The
        // catch turns that into this trial's failure instead of ending all trials.
        db::Database base = db::Database::open(copia, password());
        const QString integridad = base.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integridad != QLatin1String("ok")) falla = QStringLiteral("the backup fails integrity_check: ") + integridad;
    } catch (const db::DbError& e) {
        falla = QStringLiteral("the file under the backup's name does not open: ") + e.description();
    }
    // Data are compared only for a file that opened and passed integrity_check. The fingerprint
    // includes the page count, so the backup must match the database page for page.
    if (falla.isEmpty() && DatabaseFingerprint(copia) != DatabaseFingerprint(f.declarations()))
        falla = QStringLiteral("the backup holds other data than the database");
    // The backup is removed whatever the outcome, since restauro leaves the root untouched and the
    // next command would otherwise meet an existing backup.
    QFile::remove(copia);
    return falla;
}

KillOperation respaldo(int filas) {
    KillOperation op;
    op.name = QStringLiteral("backup (rg7316-cli respaldar)");
    op.fill = [filas](db::Database& base) { lleno(base, filas); };
    op.command = [](const ProgramFolder& f) { return cli(f, QStringLiteral("respaldar"), copiaDeSeguridad(f)); };
    op.check = respaldoEntero;
    return op;
}

// The backup holds the whole declaration; the database restored over has lost half of it.
KillOperation restauracion(int filas) {
    KillOperation op;
    op.name = QStringLiteral("restore (rg7316-cli restaurar)");
    op.fill = [filas](db::Database& base) { lleno(base, filas); };
    // prepare runs once, before preparo copies the database. The backup is taken of the full
    // declaration, then holders with Edit above filas / 2 are deleted: with filas 1000, those
    // above 500 go. Each trial therefore restores the reduced state, and the backup holds the
    // whole one.
    op.prepare = [filas](const ProgramFolder& f) {
        QFile::remove(copiaDeSeguridad(f));
        const CliResult r = RunCli(f, {QStringLiteral("respaldar"), copiaDeSeguridad(f)});
        // A failed backup throws, which ends preparo and with it RunKillTrials.
        if (r.exitCode != 0) throw std::runtime_error(("backup failed: " + r.err).toStdString());
        db::Database base = db::Database::open(f.declarations(), password());
        base.run(QStringLiteral("DELETE FROM Titulares WHERE Edit > ?1"), {filas / 2});
    };
    op.command = [](const ProgramFolder& f) {
        return cli(f, QStringLiteral("restaurar"), copiaDeSeguridad(f)) << QStringLiteral("--si");
    };
    return op;
}

QString planillaExportada(const ProgramFolder& f) { return f.root() + QStringLiteral("titulares.xlsx"); }

// An export cut short leaves nothing under the workbook's name, or a whole workbook whose sheet
// is the uncut run's (the archive's dates differ). Removed for the next trial.
KillOperation exportacion(int filas) {
    KillOperation op;
    op.name = QStringLiteral("workbook export (rg7316-cli exportar)");
    op.fill = [filas](db::Database& base) { lleno(base, filas); };
    op.command = [](const ProgramFolder& f) {
        return QStringList{InstalledCli(f),        QString::fromLatin1(ProgramFolder::kCuit), QStringLiteral("exportar"),
                           QStringLiteral("--periodo"), QStringLiteral("2024"), QStringLiteral("--tipo"),
                           QStringLiteral("1"),         planillaExportada(f)};
    };
    const auto hoja = std::make_shared<QByteArray>();
    // remember keeps the sheet XML of the uncut run's workbook and then deletes the file. The
    // uncut run's own check, which runs next, therefore finds no workbook, and the first trial
    // starts without one.
    op.remember = [hoja](const ProgramFolder& f) {
        *hoja = EntradaZip(planillaExportada(f), QStringLiteral("xl/worksheets/sheet1.xml"));
        QFile::remove(planillaExportada(f));
    };
    op.check = [hoja](const ProgramFolder& f) {
        // Scratch files are looked for in the root, where the workbook is written.
        if (!ScratchFilesIn(f.root()).isEmpty())
            return QStringLiteral("scratch files are left beside the workbook: ") + ScratchFilesIn(f.root()).join(", ");
        const QString planilla = planillaExportada(f);
        // Only the sheet entry is compared, and a missing workbook counts as whole.
        const bool entera = !QFileInfo::exists(planilla) ||
                            EntradaZip(planilla, QStringLiteral("xl/worksheets/sheet1.xml")) == *hoja;
        // The workbook is removed before the next trial, because restauro does not clear the root.
        QFile::remove(planilla);
        return entera ? QString() : QStringLiteral("the workbook is not whole");
    };
    return op;
}

QString presentacionComparada(const ProgramFolder& f) { return f.root() + QStringLiteral("PartSoc-presentado.TXT"); }
// This is the command's own temporary folder. restauro does not clear it, so anything one trial
// leaves stays there for every later check.
QString temporales(const ProgramFolder& f) { return f.root() + QStringLiteral("tmp/"); }

// The declaration compared with the presentation generated from it, the command's temporary
// folder one of its own: after the kill and the next start nothing may be left there.
KillOperation comparacion(int filas) {
    KillOperation op;
    op.name = QStringLiteral("comparison (rg7316-cli comparar)");
    op.fill = [filas](db::Database& base) { lleno(base, filas); };
    // Generates a presentation from the filled database with the CLI. It is moved out of the
    // system folder, which restauro deletes, to the root, where it lasts across trials.
    op.prepare = [](const ProgramFolder& f) {
        QProcess proceso;
        proceso.setProcessEnvironment(FolderEnvironment(f));
        const QStringList orden = generar(f);
        proceso.start(orden.first(), orden.mid(1));
        if (!proceso.waitForFinished(600000) || proceso.exitCode() != 0)
            throw std::runtime_error("the presentation to compare was not generated: " +
                                     proceso.readAllStandardError().toStdString());
        // QFile::rename does not replace an existing file, so an earlier copy is removed first.
        QFile::remove(presentacionComparada(f));
        if (!QFile::rename(carpetaSistema(f) + QStringLiteral("PartSoc.TXT"), presentacionComparada(f)) ||
            !QDir().mkpath(temporales(f)))
            throw std::runtime_error("cannot keep the presentation to compare");
    };
    op.command = [](const ProgramFolder& f) {
        // The CLI runs through env so that TMPDIR points at the folder the check inspects and
        // XDG_RUNTIME_DIR at a folder under the root.
        return QStringList{QStringLiteral("/usr/bin/env"),      QStringLiteral("TMPDIR=") + temporales(f),
                           QStringLiteral("XDG_RUNTIME_DIR=") + f.root() + QStringLiteral("runtime"),
                           InstalledCli(f),                     QString::fromLatin1(ProgramFolder::kCuit),
                           QStringLiteral("comparar"),          QStringLiteral("--periodo"),
                           QStringLiteral("2024"),              QStringLiteral("--tipo"),
                           QStringLiteral("1"),                 presentacionComparada(f)};
    };
    op.check = [](const ProgramFolder& f) {
        // Any entry left in the temporary folder after the kill and the next start fails the
        // trial, hidden entries included.
        const QStringList restos =
            QDir(temporales(f)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        return restos.isEmpty() ? QString() : QStringLiteral("the temporary folder keeps ") + restos.join(", ");
    };
    return op;
}

}  // namespace

// Builds the eleven operations with the same row count. The compaction starts from deHijo and then
// replaces its fill and adds remember, pages and check.
QList<KillOperation> KillOperations(int rows) {
    KillOperation compactacion = deHijo(QStringLiteral("compaction"), QStringLiteral("compact"), rows);
    // Free pages for the compaction to drop.
    compactacion.fill = [rows](db::Database& base) {
        lleno(base, rows);
        // Deleting holders with Edit above rows / 2 leaves free pages, so an uncut compaction
        // lowers the page count.
        base.run(QStringLiteral("DELETE FROM Titulares WHERE Edit > ?1"), {rows / 2});
    };
    const auto compactada = std::make_shared<QByteArray>();
    // This is the uncut compaction's fingerprint, page count included. compactoDeNuevo measures
    // the compaction that follows each kill against it.
    compactacion.remember = [compactada](const ProgramFolder& f) { *compactada = DatabaseFingerprint(f.declarations()); };
    // With pages counted, the before state (free pages kept) and the after state (free pages
    // dropped) differ even though their rows are equal. Each trial's file must match one of them
    // page for page.
    compactacion.pages = true;
    compactacion.check = [compactada](const ProgramFolder& f) { return compactoDeNuevo(f, *compactada); };
    return {deHijo(QStringLiteral("declaration copy"), QStringLiteral("copy"), rows),
            deHijo(QStringLiteral("declaration delete"), QStringLiteral("delete"), rows),
            deHijo(QStringLiteral("fund delete with its holders"), QStringLiteral("fund-delete"), rows),
            compactacion,
            generacion(rows),
            importacion(rows, false),
            importacion(rows, true),
            respaldo(rows),
            restauracion(rows),
            exportacion(rows),
            comparacion(rows)};
}
