/*
 * Wraps one SQLCipher connection: opening or creating a keyed file, running statements, reading
 * the catalogue, rebuilding a table without a column, and copying a whole file, either by export
 * into an attached file or by page backup. Engine failures pass through check or throwError, which
 * build a DbError numbered by ourNumber and worded by CausaBase when it has a phrase. openHandle
 * alone makes connections, keying and probing each one before returning it. Transaction begins on
 * construction and rolls back on destruction unless commit succeeded.
 */
#include "db/Database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include "db/MensajeFalla.h"
#include "db/OrdenEspanol.h"

namespace db {

namespace {

// A connection waits up to this long for another process's lock before the call fails as busy,
// which ourNumber turns into kFileInUse.
constexpr int kBusyTimeoutMs = 1500;
// A long copy reports after this many pages, or this many of the engine's own steps.
constexpr int kPaginasPorPaso = 256;
constexpr int kPasosEntreAvisos = 20000;

// Extended result codes are on, so the low byte gives the primary code: SQLITE_BUSY_SNAPSHOT (517)
// masks to SQLITE_BUSY (5) and becomes kFileInUse. Duplicate and missing columns have no code of
// their own, so they are told apart by the start of the engine's message; any other failure keeps
// its primary code.
int ourNumber(int code, const QString& message) {
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return kFileInUse;
    if (message.startsWith(QLatin1String("duplicate column name"), Qt::CaseInsensitive))
        return kColumnExists;
    if (message.startsWith(QLatin1String("no such column"), Qt::CaseInsensitive)) return kNoSuchColumn;
    return primary;
}

void check(sqlite3* handle, int code, const QString& context = {}) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) throwError(handle, code, context);
}

// The engine's failure as the user reads it, with the system's cause ("disk I/O error" alone
// does not say whether the disk is full or the medium gone); the engine's own words when it is
// no failure of the file, the disk or memory (those are the program's mistakes).
QString causeOf(sqlite3* handle, int code) {
    const QString cause = CausaBase(code, handle ? sqlite3_system_errno(handle) : 0);
    if (!cause.isEmpty()) return cause;
    return QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
}

// Splits a column list at top-level commas.
QStringList splitDefinitions(const QString& body) {
    QStringList parts;
    // Commas inside parentheses or quotes belong to one definition, so 'a INTEGER, b TEXT(50, 2),
    // [c, d] TEXT' gives 'a INTEGER', 'b TEXT(50, 2)' and '[c, d] TEXT'.
    int depth = 0;
    QChar quote;
    QString current;
    for (const QChar c : body) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '"' || c == '\'' || c == '`' || c == '[') {
            // A bracket closes with ']' and every other quote with itself; a doubled quote inside
            // a name closes and at once reopens, so the name stays whole.
            quote = (c == '[') ? QChar(']') : c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty()) parts << current.trimmed();
    return parts;
}

QString leadingName(const QString& definition) {
    const QString d = definition.trimmed();
    if (d.isEmpty()) return {};
    const QChar open = d.front();
    if (open == '"' || open == '`' || open == '[') {
        const QChar close = open == '[' ? QChar(']') : open;
        return d.mid(1, d.indexOf(close, 1) - 1);
    }
    // An unquoted name ends at the first blank or '(', so 'Hasta TEXT(8)' gives 'Hasta'. A table
    // constraint such as 'PRIMARY KEY (a)' gives its first keyword, so it is kept unless a column
    // bears that word.
    return d.section(QRegularExpression(QStringLiteral("[\\s(]")), 0, 0);
}

// An empty file is where a new database may go: scratch files are created empty, exclusively.
bool holdsData(const QString& path) {
    const QFileInfo info(path);
    // A missing path holds nothing. A directory counts as holding data, and so does any file of
    // one byte or more.
    return info.exists() && (!info.isFile() || info.size() > 0);
}

}  // namespace

void throwError(sqlite3* handle, int code, const QString& context) {
    // The number is decided on the engine's raw message, so the column checks in ourNumber see its
    // English words before a Spanish cause replaces them.
    const int number = ourNumber(code, QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code)));
    const QString cause = causeOf(handle, code);
    // Only our own phrases are capitalised: the engine's words stay as it wrote them.
    const bool ours = !CausaBase(code, 0).isEmpty();
    // With a context, the cause follows it as it stands. Without one, our own phrase is
    // capitalised so that it can open the message.
    if (!context.isEmpty()) throw DbError(number, context + QStringLiteral(": ") + cause);
    throw DbError(number, ours ? ComoMensaje(cause) : cause);
}

Database::~Database() { close(); }

Database::Database(Database&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) {
    other.handle_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        other.handle_ = nullptr;
    }
    return *this;
}

// A connection is only ever used by the thread that opened it (the program's main thread), so
// it needs no lock of its own; a lock around every bind and step costs a big import a second.
constexpr int kModoHilos = SQLITE_OPEN_NOMUTEX;

sqlite3* Database::openHandle(const QString& path, int flags, const std::optional<QString>& password) {
    sqlite3* handle = nullptr;
    // The open can fail and still hand back a handle, so that handle is closed before throwing.
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (code != SQLITE_OK) {
        const QString message = QStringLiteral("No se puede abrir %1: %2").arg(QFileInfo(path).fileName(), causeOf(handle, code));
        sqlite3_close(handle);
        throw DbError(ourNumber(code, message), message);
    }
    // The order matters from here on. Extended codes and the busy wait come first, so every later
    // failure is reported in full. The Spanish collation is registered before any statement runs.
    // The key is set before the first read of the file, and the probe below makes that read.
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    RegistroOrdenEspanol(handle);
    if (password) {
        const QByteArray key = password->toUtf8();
        sqlite3_key(handle, key.constData(), key.size());
    }
    // Touching the catalogue is what proves the key (or the absence of one) is right.
    const int probe = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (probe != SQLITE_OK) {
        const int number = ourNumber(probe, QString::fromUtf8(sqlite3_errmsg(handle)));
        const QString message = causeOf(handle, probe);
        sqlite3_close(handle);
        // A lock held by another process gets its own message. Any other failure, a wrong key
        // included, reads as a failure to open the file, named by its file name.
        throw DbError(number, number == kFileInUse
                                  ? QStringLiteral("El archivo %1 está siendo usado por otro proceso.").arg(QFileInfo(path).fileName())
                                  : QStringLiteral("No se puede abrir %1: %2").arg(QFileInfo(path).fileName(), message));
    }
    return handle;
}

Database Database::open(const QString& path, const std::optional<QString>& password) {
    if (!QFileInfo::exists(path))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("No se encuentra el archivo %1").arg(path));
    return Database(openHandle(path, SQLITE_OPEN_READWRITE | kModoHilos, password), path);
}

// An empty file is taken as new: the program's scratch files are created empty, exclusively.
Database Database::create(const QString& path, const std::optional<QString>& password) {
    // Only a file with content is refused: a missing path and an empty scratch file both go on to
    // the create flag.
    if (holdsData(path))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("El archivo %1 ya existe").arg(path));
    return Database(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kModoHilos, password),
                    path);
}

void Database::compact(const QString& source, const QString& target, const std::optional<QString>& password,
                       const AlAvanzar& alAvanzar) {
    if (holdsData(target))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("El archivo %1 ya existe").arg(target));
    if (!QFileInfo::exists(source))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("No se encuentra el archivo %1").arg(source));
    // ATTACH creates files only when the main handle was opened with the create flag.
    Database db(openHandle(source, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kModoHilos, password),
                source);
    // sqlcipher_export below writes every object of the main database into this attached file,
    // which is keyed with the same password.
    db.run(QStringLiteral("ATTACH DATABASE ?1 AS compacted KEY ?2"), {target, password.value_or(QString())});
    // The export is one statement: its progress is the copy's size against the source's.
    struct Avance {
        const AlAvanzar& alAvanzar;
        QString target;
        qint64 total;
    } avance{alAvanzar, target, QFileInfo(source).size()};
    if (alAvanzar)
        sqlite3_progress_handler(db.handle_, kPasosEntreAvisos, [](void* datos) {
            const auto* a = static_cast<const Avance*>(datos);
            return a->alAvanzar(QFileInfo(a->target).size(), a->total) ? 0 : 1;
        }, &avance);
    try {
        db.scalar(QStringLiteral("SELECT sqlcipher_export('compacted')"));
        // The handler points at avance on this stack frame, so it is removed on both paths before
        // the function returns.
        sqlite3_progress_handler(db.handle_, 0, nullptr, nullptr);
    } catch (...) {
        sqlite3_progress_handler(db.handle_, 0, nullptr, nullptr);
        // A failure to detach is ignored, so that the export's own error is the one rethrown.
        try { db.execute(QStringLiteral("DETACH DATABASE compacted")); } catch (...) {}
        throw;
    }
    db.execute(QStringLiteral("DETACH DATABASE compacted"));
}

void Database::backupTo(const QString& target, const std::optional<QString>& password, const AlAvanzar& alAvanzar) {
    if (holdsData(target))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("El archivo %1 ya existe").arg(target));
    // The engine copies pages only between files keyed alike.
    Database copia(openHandle(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kModoHilos, password), target);
    // copia is the destination and this connection the source; the backup object is finished below
    // before copia closes.
    sqlite3_backup* respaldo = sqlite3_backup_init(copia.handle_, "main", handle_, "main");
    if (!respaldo) throwError(copia.handle_, sqlite3_errcode(copia.handle_), QStringLiteral("Copia de seguridad"));
    // In steps, so that the copy can tell how far it is and be stopped between two of them.
    int paso = SQLITE_OK;
    do {
        // With no callback, -1 copies every page in one step, which returns SQLITE_DONE, so an
        // empty alAvanzar is never called. With a callback, each step copies kPaginasPorPaso
        // pages: a 1000-page file has 744 pages remaining after the first step, reported as 256 of
        // 1000.
        paso = sqlite3_backup_step(respaldo, alAvanzar ? kPaginasPorPaso : -1);
        const qint64 total = sqlite3_backup_pagecount(respaldo);
        // A false answer turns the step into SQLITE_INTERRUPT, which leaves the loop like any
        // other failure.
        if (paso == SQLITE_OK && !alAvanzar(total - sqlite3_backup_remaining(respaldo), total)) paso = SQLITE_INTERRUPT;
    } while (paso == SQLITE_OK);
    // Finishing runs on every path out of the loop and releases the backup object before any error
    // is thrown.
    const int fin = sqlite3_backup_finish(respaldo);
    // The failure, and the system's cause of it, are the copy's.
    if (paso != SQLITE_DONE) throwError(copia.handle_, paso, QStringLiteral("Copia de seguridad"));
    check(copia.handle_, fin, QStringLiteral("Copia de seguridad"));
}

void Database::close() {
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
}

void Database::execute(const QString& sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    check(handle_, code);
}

Statement Database::prepare(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int code = sqlite3_prepare_v2(handle_, text.constData(), text.size(), &stmt, nullptr);
    check(handle_, code);
    return Statement(handle_, stmt);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    Statement st = prepare(sql);
    st.bindAll(params);
    return st.next() ? st.value(0) : QVariant();
}

void Database::run(const QString& sql, const QVariantList& params) {
    Statement st = prepare(sql);
    st.bindAll(params);
    st.run();
}

qint64 Database::changes() const { return sqlite3_changes(handle_); }

QStringList Database::tables() const {
    QStringList names;
    // prepare is not const, hence the cast. The escaped LIKE leaves out the engine's own sqlite_
    // tables, and rowid order gives the tables in creation order.
    Statement st = const_cast<Database*>(this)->prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    while (st.next()) names << st.value(0).toString();
    return names;
}

bool Database::hasTable(const QString& table) const {
    for (const QString& name : tables())
        if (name.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QList<ColumnInfo> Database::columns(const QString& table) const {
    QList<ColumnInfo> result;
    // The rows of table_info are cid, name, type, notnull, dflt_value and pk, so columns 1 to 4
    // are read here.
    Statement st = const_cast<Database*>(this)->prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    while (st.next()) {
        ColumnInfo c;
        c.name = st.value(1).toString();
        c.type = st.value(2).toString();
        c.required = st.value(3).toInt() != 0;
        c.defaultValue = st.value(4);
        result << c;
    }
    return result;
}

bool Database::hasColumn(const QString& table, const QString& column) const {
    for (const ColumnInfo& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QList<IndexInfo> Database::indexes(const QString& table) const {
    QList<IndexInfo> result;
    auto* self = const_cast<Database*>(this);
    Statement list = self->prepare(QStringLiteral("PRAGMA index_list(%1)").arg(quoted(table)));
    while (list.next()) {
        IndexInfo index;
        index.name = list.value(QStringLiteral("name")).toString();
        index.unique = list.value(QStringLiteral("unique")).toInt() != 0;
        Statement info = self->prepare(QStringLiteral("PRAGMA index_info(%1)").arg(quoted(index.name)));
        while (info.next()) index.columns << info.value(QStringLiteral("name")).toString();
        result << index;
    }
    return result;
}

bool Database::hasIndex(const QString& table, const QString& index) const {
    for (const IndexInfo& i : indexes(table))
        if (i.name.compare(index, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Database::dropColumn(const QString& table, const QString& column) {
    // Both checks run before any change, so an unknown table or column fails with nothing touched;
    // a missing column carries kNoSuchColumn.
    if (!hasTable(table)) throw DbError(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(table));
    if (!hasColumn(table, column))
        throw DbError(kNoSuchColumn, QStringLiteral("no such column: %1").arg(column));

    const QString createSql =
        scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"), {table})
            .toString();
    // The column definitions are the text between the first '(' and the last ')' of the stored
    // CREATE statement, less the one whose leading name is the column.
    const int open = createSql.indexOf('(');
    const int close = createSql.lastIndexOf(')');
    QStringList kept;
    for (const QString& definition : splitDefinitions(createSql.mid(open + 1, close - open - 1)))
        if (leadingName(definition).compare(column, Qt::CaseInsensitive) != 0) kept << definition;

    QStringList keptColumns;
    for (const ColumnInfo& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) != 0) keptColumns << quoted(c.name);

    QStringList indexSql;
    // Index definitions are read before the table is dropped, because the drop removes them.
    // Automatic indexes have no SQL; the table's own constraints rebuild them.
    Statement idx = prepare(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE AND sql IS NOT NULL"));
    idx.bind(1, table);
    while (idx.next()) indexSql << idx.value(0).toString();

    // A savepoint is used rather than BEGIN, so the rebuild nests inside a caller's transaction or
    // stands alone.
    const QString scratch = table + QStringLiteral("__rebuild");
    execute(QStringLiteral("SAVEPOINT drop_column"));
    try {
        // The copy is created and filled, the original dropped, and only then is the copy renamed,
        // because the original's name is free only after the drop.
        execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(scratch), kept.join(QStringLiteral(", "))));
        execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                    .arg(quoted(scratch), keptColumns.join(QStringLiteral(", ")), quoted(table)));
        execute(QStringLiteral("DROP TABLE %1").arg(quoted(table)));
        execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(scratch), quoted(table)));
        for (const QString& sql : indexSql) {
            try {
                execute(sql);
            } catch (const DbError&) {
                // An index over the dropped column goes with it.
            }
        }
        execute(QStringLiteral("RELEASE drop_column"));
    } catch (...) {
        // Rolling back to the savepoint undoes every step; releasing it afterwards removes the
        // savepoint itself.
        execute(QStringLiteral("ROLLBACK TO drop_column"));
        execute(QStringLiteral("RELEASE drop_column"));
        throw;
    }
}

void Database::begin() { execute(QStringLiteral("BEGIN")); }
void Database::commit() { execute(QStringLiteral("COMMIT")); }
void Database::rollback() {
    // ROLLBACK outside a transaction fails in the engine, so it is only issued while one is open.
    if (inTransaction()) execute(QStringLiteral("ROLLBACK"));
}
bool Database::inTransaction() const { return handle_ && sqlite3_get_autocommit(handle_) == 0; }

QString Database::quoted(const QString& identifier) {
    QString escaped = identifier;
    // Inner double quotes are doubled, so my"t becomes "my""t".
    escaped.replace('"', QStringLiteral("\"\""));
    return '"' + escaped + '"';
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            // A destructor must not throw, so a failed rollback is swallowed.
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    // done_ is set only after the commit succeeds, so the destructor still rolls back a failed
    // commit.
    db_.commit();
    done_ = true;
}

}  // namespace db
