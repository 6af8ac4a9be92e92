#include "db/OrdenEspanol.h"

#include <QCollator>
#include <QLocale>

#include <sqlite3.h>

#include "db/Database.h"

namespace db {

namespace {

QCollator collatorEspanol() {
    QCollator c(QLocale(QLocale::Spanish, QLocale::Argentina));
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
}

int comparo(void* collator, int largoA, const void* a, int largoB, const void* b) {
    const QString textoA = QString::fromUtf8(static_cast<const char*>(a), largoA);
    const QString textoB = QString::fromUtf8(static_cast<const char*>(b), largoB);
    const int r = static_cast<const QCollator*>(collator)->compare(textoA, textoB);
    // Texts the collator takes as equal still have one order, so every sort gives the same rows.
    if (r != 0) return r;
    return textoA.compare(textoB);
}

void libero(void* collator) { delete static_cast<QCollator*>(collator); }

}  // namespace

int ComparoEspanol(QStringView a, QStringView b) {
    static const QCollator collator = collatorEspanol();
    const int r = collator.compare(a, b);
    return r != 0 ? r : a.compare(b);
}

void RegistroOrdenEspanol(sqlite3* handle) {
    // One collator per connection: a connection belongs to one thread.
    sqlite3_create_collation_v2(handle, kOrdenEspanol, SQLITE_UTF8, new QCollator(collatorEspanol()), comparo, libero);
}

QString TerminoOrden(const QString& columna) {
    const bool nombre = columna.compare(QLatin1String("ApellidoyNombre"), Qt::CaseInsensitive) == 0 ||
                        columna.compare(QLatin1String("Nombre"), Qt::CaseInsensitive) == 0;
    return Database::quoted(columna) + (nombre ? QStringLiteral(" COLLATE ") + QLatin1String(kOrdenEspanol) : QString());
}

}  // namespace db
