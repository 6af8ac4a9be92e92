#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A prepared statement. Values are bound by 1-based position; a null QVariant binds NULL.
// Reading goes forward only: next() steps to the following row.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int position, const QVariant& value);
    Statement& bindAll(const QVariantList& values);
    Statement& bindNull(int position);

    // Steps once; true when a row is available.
    bool next();
    // Runs to completion, discarding rows.
    void run();
    // Rewinds for another run, keeping the bindings unless cleared.
    void reset(bool clearBindings = false);

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const;  // -1 when absent; case-insensitive
    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    bool isNull(int column) const;

private:
    void finalize();
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace db
