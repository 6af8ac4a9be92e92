#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "db/DbError.h"
#include "db/Statement.h"

struct sqlite3;

namespace db {

struct ColumnInfo {
    QString name;
    QString type;  // declared type, e.g. "DOUBLE", "TEXT(50)", "INTEGER"
    bool required = false;
    QVariant defaultValue;  // null when none
};

struct IndexInfo {
    QString name;
    bool unique = false;
    QStringList columns;
};

// One open database file (SQLCipher). Move-only; closes on destruction.
class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file read-write; a wrong password or a foreign file fails here.
    static Database open(const QString& path, const std::optional<QString>& password);
    // Creates a new file, or the database in an empty one (a scratch file); fails when the file
    // already holds anything.
    static Database create(const QString& path, const std::optional<QString>& password);

    // Told how far a long copy has gone (`hecho` of `total`, in bytes or pages); answering false
    // stops it, which throws a DbError whose number is the engine's SQLITE_INTERRUPT.
    using AlAvanzar = std::function<bool(qint64 hecho, qint64 total)>;

    // Copies the closed file at `source` into the new (or empty) file `target`, dropping free pages;
    // the copy keeps the password.
    static void compact(const QString& source, const QString& target,
                        const std::optional<QString>& password, const AlAvanzar& alAvanzar = {});

    // Copies this open database page by page (the engine's online backup) into the new file
    // (or empty) `target`, keyed with `password`; one read transaction, so the copy is consistent.
    void backupTo(const QString& target, const std::optional<QString>& password, const AlAvanzar& alAvanzar = {});

    bool isOpen() const { return handle_ != nullptr; }
    QString path() const { return path_; }
    void close();

    void execute(const QString& sql);
    Statement prepare(const QString& sql);
    // Runs a query expected to give one value (null when no row).
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs a statement with its parameters bound by position.
    void run(const QString& sql, const QVariantList& params = {});
    qint64 changes() const;

    // Catalogue.
    QStringList tables() const;  // in creation order
    bool hasTable(const QString& table) const;
    QList<ColumnInfo> columns(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    QList<IndexInfo> indexes(const QString& table) const;
    bool hasIndex(const QString& table, const QString& index) const;

    // Rebuilds `table` without `column` (this engine has no DROP COLUMN); one transaction.
    void dropColumn(const QString& table, const QString& column);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    sqlite3* handle() const { return handle_; }

    // Identifiers come only from code, never from data; this quotes them for SQL.
    static QString quoted(const QString& identifier);

private:
    explicit Database(sqlite3* handle, QString path) : handle_(handle), path_(std::move(path)) {}
    static sqlite3* openHandle(const QString& path, int flags, const std::optional<QString>& password);

    sqlite3* handle_ = nullptr;
    QString path_;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// Turns the engine's last failure on `handle` into a DbError with our numbering.
[[noreturn]] void throwError(sqlite3* handle, int code, const QString& context = {});

}  // namespace db
