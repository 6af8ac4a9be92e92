#pragma once

#include <QString>
#include <QByteArray>
#include <QStringView>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A UTF-8 text into `into` as QString::fromUtf8 gives it, reusing its buffer when it is not
// shared and the text is made of the usual letters.
void Utf8En(const char* bytes, qsizetype n, QString& into);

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
    // Typed binds for loops over many rows: no QVariant, no temporary byte array per value.
    Statement& bindDouble(int position, double value);
    Statement& bindText(int position, QStringView value);
    // UTF-8 bytes bound where they lie, not copied: they must stay unchanged until the statement
    // has run and been bound again.
    Statement& bindUtf8(int position, const char* bytes, qsizetype size);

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

    // Typed reads for loops over many rows.
    // value(column).toString() and value(column).toDouble(), without a QVariant for the usual
    // storage classes.
    QString text(int column) const;
    // The same text into `into`, reusing its buffer when it is not shared: a loop that keeps one
    // string per column allocates only when a value is longer than any before or not ASCII.
    void textInto(int column, QString& into) const;
    double number(int column) const;
    // The storage class and the value as the engine holds it, without a UTF-16 copy of a text.
    enum class Type { Null, Integer, Float, Text, Blob };
    Type type(int column) const;
    qint64 int64Value(int column) const;
    double doubleValue(int column) const;
    // A text's UTF-8 bytes where the engine holds them: valid until the statement steps or resets.
    QByteArrayView textBytes(int column) const;

    // A value of the current row as the engine holds it, in one call: an integer's value is also
    // in `real`; a text's or blob's bytes are the engine's, valid until the statement steps.
    struct Celda {
        Type tipo = Type::Null;
        qint64 entero = 0;
        double real = 0;
        QByteArrayView bytes;
    };
    Celda celda(int column) const;

private:
    void finalize();
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<QByteArray> textos_;  // bindText's buffers, one per position, bound without a copy
};

// The engine's order of two values of columns compared without a collation of their own (as its
// indexes and ORDER BY order them): null first, then numbers by value, texts and blobs by their
// bytes. Negative, zero or positive.
int ComparoCeldas(const Statement::Celda& a, const Statement::Celda& b);

}  // namespace db
