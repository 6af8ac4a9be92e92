/*
 * Wraps an SQLite prepared statement: it binds values by position, steps through rows and reads
 * columns, with typed paths that skip QVariant for loops over many rows. The object owns the
 * sqlite3_stmt and finalizes it on destruction or move-assignment. It also owns textos_, the
 * per-position buffers bindText hands to SQLite without a copy, and these travel with the
 * statement when it moves. A run is: bind, then next() until false (or run()), then reset() before
 * binding again. Utf8En and its decoder turn column text into QString while reusing the target's
 * buffer, and ComparoCeldas orders the Celda values that celda() reads.
 */
#include "db/Statement.h"

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

#include "db/Database.h"

namespace db {

Statement::~Statement() { finalize(); }

// textos_ moves with the handle: the vector hands over its storage, so the pointers SQLite holds
// from SQLITE_STATIC binds still point at live bytes. Nulling other.stmt_ keeps the moved-from
// object's destructor from finalizing the handle.
Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_), textos_(std::move(other.textos_)) {
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is finalized before the other's is taken, so it is not leaked;
        // the self-check keeps a self-move from finalizing the very handle it would then keep.
        finalize();
        db_ = other.db_;
        stmt_ = other.stmt_;
        textos_ = std::move(other.textos_);
        other.stmt_ = nullptr;
    }
    return *this;
}

void Statement::finalize() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

Statement& Statement::bind(int position, const QVariant& value) {
    int code = SQLITE_OK;
    // Invalid and null variants both bind NULL. The integer-like types go through toLongLong as
    // int64, so true binds 1. Doubles, floats and every other type (QString, dates...) are passed
    // on to the typed binds, and a byte array binds as a blob.
    if (!value.isValid() || value.isNull()) {
        code = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            code = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            return bindDouble(position, value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the blob, since `bytes` is a local that dies when
            // this block ends.
            code = sqlite3_bind_blob(stmt_, position, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default:
            return bindText(position, value.toString());
        }
    }
    if (code != SQLITE_OK) throwError(db_, code);
    return *this;
}

Statement& Statement::bindDouble(int position, double value) {
    if (const int code = sqlite3_bind_double(stmt_, position, value); code != SQLITE_OK) throwError(db_, code);
    return *this;
}

Statement& Statement::bindText(int position, QStringView value) {
    // Checked here because the position indexes textos_. A position past the statement's
    // parameters still gets a buffer, and SQLite's bind then fails with SQLITE_RANGE.
    if (position < 1) throwError(nullptr, SQLITE_RANGE);
    // Growing the vector moves its QByteArrays, whose data stay where they are, so texts bound
    // earlier at lower positions stay valid.
    if (textos_.size() < static_cast<size_t>(position)) textos_.resize(static_cast<size_t>(position));
    QByteArray& utf8 = textos_[static_cast<size_t>(position) - 1];
    // ASCII, the usual case, is copied byte for byte into the position's own buffer; anything else
    // goes through the UTF-8 encoder.
    utf8.resize(value.size());
    const char16_t* origen = value.utf16();
    char* destino = utf8.data();
    bool ascii = true;
    // A non-ASCII unit stops the loop, and the byte already written for it is discarded when
    // toUtf8 replaces the buffer. For "abc" the bytes 0x61 0x62 0x63 are written and kept.
    for (qsizetype i = 0; i < value.size() && ascii; ++i) {
        ascii = origen[i] < 0x80;
        destino[i] = static_cast<char>(origen[i]);
    }
    if (!ascii) utf8 = value.toUtf8();
    // The buffer outlives the binding (it changes only when this position is bound again), so
    // SQLite need not copy it. An empty text stays an empty text, never NULL.
    const int code = sqlite3_bind_text64(stmt_, position, utf8.isNull() ? "" : utf8.constData(),
                                         static_cast<sqlite3_uint64>(utf8.size()), SQLITE_STATIC, SQLITE_UTF8);
    if (code != SQLITE_OK) throwError(db_, code);
    return *this;
}

Statement& Statement::bindUtf8(int position, const char* bytes, qsizetype size) {
    // An empty text stays an empty text, never NULL.
    const int code = sqlite3_bind_text64(stmt_, position, size > 0 ? bytes : "", static_cast<sqlite3_uint64>(size),
                                         SQLITE_STATIC, SQLITE_UTF8);
    if (code != SQLITE_OK) throwError(db_, code);
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values) {
    // Positions are 1-based, so values.at(0) binds position 1. An entry past the statement's
    // parameter count makes bind throw.
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values.at(i));
    return *this;
}

Statement& Statement::bindNull(int position) { return bind(position, QVariant()); }

bool Statement::next() {
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // The failed step is rewound before throwing, so the statement can be bound and run again.
    sqlite3_reset(stmt_);
    throwError(db_, code);
}

void Statement::run() {
    while (next()) {
    }
}

void Statement::reset(bool clearBindings) {
    // Bindings made with SQLITE_STATIC stay valid across a reset, because textos_ is left
    // untouched.
    sqlite3_reset(stmt_);
    if (clearBindings) sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(stmt_, column)); }

int Statement::columnIndex(const QString& name) const {
    // A linear scan on each call: with two columns of the same name the first one wins, and "ID"
    // matches "id".
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Statement::value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                          sqlite3_column_bytes(stmt_, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                                   sqlite3_column_bytes(stmt_, column)));
    // NULL lands here as an invalid QVariant, which bind() in turn binds as NULL.
    default:
        return QVariant();
    }
}

QVariant Statement::value(const QString& name) const {
    const int index = columnIndex(name);
    // Unlike columnIndex, an unknown name is an error, thrown as DbError with kNoSuchColumn.
    if (index < 0) throw DbError(kNoSuchColumn, QStringLiteral("no such column: %1").arg(name));
    return value(index);
}

QString Statement::text(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                 sqlite3_column_bytes(stmt_, column));
    // NULL gives a null QString. Integers, reals and blobs take the QVariant path, so integer 42
    // reads as "42".
    case SQLITE_NULL:
        return QString();
    default:
        return value(column).toString();
    }
}

namespace {

bool continuacion(unsigned char c) { return (c & 0xC0) == 0x80; }

// The usual texts (ASCII, and letters of two or three bytes below U+E000 past the lead E0 and
// the surrogates' ED) decoded into the string's own buffer; false, with the string in any state,
// at anything else, which fromUtf8 decodes.
bool decodificoUsual(const unsigned char* b, qsizetype n, QString& into) {
    // Each UTF-8 byte yields at most one UTF-16 unit here, so n units always suffice; the string
    // is shrunk to k at the end.
    into.resize(n);  // never fewer bytes than UTF-16 units
    char16_t* destino = reinterpret_cast<char16_t*>(into.data());
    qsizetype k = 0;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            destino[k++] = c;
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < n && continuacion(b[i + 1])) {
            // Two bytes: C3 A9 gives ((0xC3 & 0x1F) << 6) | (0xA9 & 0x3F) = 0xC0 | 0x29 = U+00E9,
            // é. A lead of C2 or above rules out overlong forms.
            destino[k++] = static_cast<char16_t>(((c & 0x1F) << 6) | (b[i + 1] & 0x3F));
            i += 2;
        } else if (c >= 0xE1 && c <= 0xEC && i + 2 < n && continuacion(b[i + 1]) && continuacion(b[i + 2])) {
            // Three bytes: E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC, €. A lead from E1 to EC
            // with two continuation bytes always yields U+1000 to U+CFFF, so no further check is
            // needed.
            destino[k++] = static_cast<char16_t>(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F));
            i += 3;
        } else {
            // A four-byte lead, E0, ED, EE, EF, a stray continuation byte and a sequence cut off
            // at the end all land here.
            return false;
        }
    }
    into.resize(k);
    return true;
}

}  // namespace

void Utf8En(const char* bytes, qsizetype n, QString& into) {
    // A null string stays as fromUtf8 would leave it: empty, not null.
    if (into.isNull()) {
        into = QString::fromUtf8(bytes, n);
        return;
    }
    // ASCII, the most usual, widened byte for byte.
    if (std::all_of(bytes, bytes + n, [](char c) { return static_cast<signed char>(c) >= 0; })) {
        // Resizing only when the length differs keeps the buffer; data() then detaches it if
        // another string shares it.
        if (into.size() != n) into.resize(n);
        char16_t* destino = reinterpret_cast<char16_t*>(into.data());
        for (qsizetype i = 0; i < n; ++i) destino[i] = static_cast<unsigned char>(bytes[i]);
        return;
    }
    // On false the string was left half written, so fromUtf8 replaces it whole.
    if (!decodificoUsual(reinterpret_cast<const unsigned char*>(bytes), n, into)) into = QString::fromUtf8(bytes, n);
}

void Statement::textInto(int column, QString& into) const {
    // NULL, numbers and blobs go through text(), so `into` gets a new string rather than its
    // reused buffer.
    if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT) {
        into = text(column);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    Utf8En(bytes, sqlite3_column_bytes(stmt_, column), into);
}

double Statement::number(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_column_int64(stmt_, column));
    case SQLITE_NULL:
        return 0;
    default:
        return value(column).toDouble();
    }
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Statement::Type Statement::type(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return Type::Integer;
    case SQLITE_FLOAT: return Type::Float;
    case SQLITE_TEXT: return Type::Text;
    case SQLITE_BLOB: return Type::Blob;
    default: return Type::Null;
    }
}

// Raw reads with SQLite's own conversions, so NULL reads as 0; check type() first to tell a stored
// 0 from NULL.
qint64 Statement::int64Value(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::doubleValue(int column) const { return sqlite3_column_double(stmt_, column); }

QByteArrayView Statement::textBytes(int column) const {
    // The text pointer is taken before the byte count, the order SQLite asks for, so the count
    // matches the form the pointer shows. A NULL column gives a null pointer and size 0.
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QByteArrayView(texto, sqlite3_column_bytes(stmt_, column));
}

Statement::Celda Statement::celda(int column) const {
    // The column is looked up once and its value read where the engine holds it: the column
    // calls would look it up again for each read. Such a value must not be read from another
    // thread, and a connection is only ever used by the thread that opened it.
    sqlite3_value* valor = sqlite3_column_value(stmt_, column);
    Celda c;
    switch (sqlite3_value_type(valor)) {
    case SQLITE_INTEGER:
        c.tipo = Type::Integer;
        c.entero = sqlite3_value_int64(valor);
        // The integer is mirrored in real so ComparoCeldas can compare it against a Float as a
        // double; a Float leaves entero at 0.
        c.real = static_cast<double>(c.entero);
        break;
    case SQLITE_FLOAT:
        c.tipo = Type::Float;
        c.real = sqlite3_value_double(valor);
        break;
    case SQLITE_TEXT:
        c.tipo = Type::Text;
        c.bytes = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(valor)), sqlite3_value_bytes(valor));
        break;
    case SQLITE_BLOB:
        c.tipo = Type::Blob;
        c.bytes = QByteArrayView(static_cast<const char*>(sqlite3_value_blob(valor)), sqlite3_value_bytes(valor));
        break;
    // NULL keeps the defaults: tipo Null, zero numbers and empty bytes.
    default:
        break;
    }
    return c;
}

namespace {

// Nulls, numbers, texts, blobs: the engine's classes in its order.
int clase(Statement::Type tipo) {
    switch (tipo) {
    case Statement::Type::Null: return 0;
    case Statement::Type::Integer:
    case Statement::Type::Float: return 1;
    case Statement::Type::Text: return 2;
    case Statement::Type::Blob: return 3;
    }
    return 0;
}

template <typename T>
int signo(T a, T b) {
    // Only operator< is used, so the same template serves int, qint64, double and qsizetype.
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int ComparoCeldas(const Statement::Celda& a, const Statement::Celda& b) {
    using Type = Statement::Type;
    // Different classes decide by class alone: NULL against integer 5 gives -1, and text "a"
    // against integer 5 gives 1.
    if (clase(a.tipo) != clase(b.tipo)) return signo(clase(a.tipo), clase(b.tipo));
    switch (a.tipo) {
    case Type::Null: return 0;
    // Two integers compare by entero, which stays exact past 2^53, where 9007199254740992 and
    // 9007199254740993 become the same double.
    case Type::Integer:
    case Type::Float:
        // An integer against a real as a double, as the engine compares them.
        return a.tipo == Type::Integer && b.tipo == Type::Integer ? signo(a.entero, b.entero) : signo(a.real, b.real);
    case Type::Text:
    case Type::Blob: {
        const auto n = static_cast<size_t>(std::min(a.bytes.size(), b.bytes.size()));
        // memcmp is skipped when either side is empty, since an empty view's data may be null. On
        // a common prefix the shorter sorts first: "ab" against "abc" compares 2 equal bytes, then
        // 2 < 3 gives -1.
        const int c = n == 0 ? 0 : std::memcmp(a.bytes.data(), b.bytes.data(), n);
        return c != 0 ? (c < 0 ? -1 : 1) : signo(a.bytes.size(), b.bytes.size());
    }
    }
    return 0;
}

}  // namespace db
