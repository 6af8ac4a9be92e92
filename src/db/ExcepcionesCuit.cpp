/*
 * Holds a set of CUITs read from two tables of a host database, keyed as 64-bit integers so that a
 * double read from data can be looked up exactly. One process-wide instance, reached through
 * hostLists, keeps the host's path and password. configurar resets it; cargo, or the first
 * listado, reads it once, and after that lookups only read the set.
 */
#include "db/ExcepcionesCuit.h"

#include <QVariant>
#include <cmath>
#include <functional>

#include "db/Database.h"

namespace {

// A CUIT has 11 digits, well inside the integers a double holds exactly.
std::optional<qint64> asKey(double number) {
    // Every whole double up to 9.0e15, which is below 2^53, converts exactly. NaN, infinities and
    // fractions give no key, so 20123456789.5 is never matched.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 9.0e15) return std::nullopt;
    return static_cast<qint64>(number);
}

bool readColumn(db::Database& host, const QString& sql, const std::function<void(const QVariant&)>& add) {
    try {
        db::Statement st = host.prepare(sql);
        while (st.next()) add(st.value(0));
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

// The lists of this run and where to find them. Read on the main thread only; an import reads
// them before its validating thread starts (cargo).
struct HostLists {
    QString path;
    std::optional<QString> password;
    bool loaded = false;
    ExcepcionesCuit lists;
};

HostLists& hostLists() {
    static HostLists instance;
    return instance;
}

}  // namespace

void ExcepcionesCuit::add(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (value.isNull() || !ok) return;
    if (const auto key = asKey(number)) numeros_.insert(*key);
}

bool ExcepcionesCuit::load(const QString& path, const std::optional<QString>& password) {
    numeros_.clear();
    try {
        db::Database host = db::Database::open(path, password);
        const auto add = [this](const QVariant& v) { this->add(v); };
        const bool cuits = readColumn(host, QStringLiteral("SELECT nro FROM CUITS"), add);
        const bool extranjeros = readColumn(host, QStringLiteral("SELECT cuitExt FROM CUITEXTR"), add);
        return cuits && extranjeros;
    } catch (const db::DbError&) {
        return false;
    }
}

bool ExcepcionesCuit::contains(double cuit) const {
    const auto key = asKey(cuit);
    return key && numeros_.contains(*key);
}

void ExcepcionesCuit::configurar(const QString& path, const std::optional<QString>& password) {
    HostLists& host = hostLists();
    host.path = path;
    host.password = password;
    host.loaded = false;
    host.lists = ExcepcionesCuit();
}

void ExcepcionesCuit::cargo() {
    HostLists& host = hostLists();
    if (host.loaded) return;
    // The lists are marked as read before loading, so a file that fails to load is not tried again
    // until configurar runs.
    host.loaded = true;
    if (!host.path.isEmpty()) host.lists.load(host.path, host.password);
}

bool ExcepcionesCuit::listado(double cuit) {
    cargo();
    return hostLists().lists.contains(cuit);
}

bool ExcepcionesCuit::cargadas() { return hostLists().loaded; }
