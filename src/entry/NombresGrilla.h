#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include "entry/ListasReferencia.h"

namespace db {
class Database;
}

// What the entry grids show for a stored code: the item its drop-down list shows it with
// ("96-DNI", "F-Persona Física"), so that a person reads the name and the code stays in sight.
class NombresGrilla {
public:
    // The lists a grid column may name (ColumnaGrilla::lista): the reference lists by their table,
    // and the two fixed choices of the screens.
    static QString lista(const ListaReferencia& referencia) { return QLatin1String(referencia.tabla); }
    static QString tiposPersona() { return QStringLiteral("TipoPersona"); }
    static QString caracteresAutoridad() { return QStringLiteral("CaracterAutoridad"); }

    // Reads every reference list once; a failure of the database is thrown (db::DbError).
    static NombresGrilla cargar(db::Database& referencia);

    // The item of `lista` for the stored value; empty when the list offers no such code.
    QString item(const QString& lista, const QVariant& valor) const;

private:
    void agrego(const QString& lista, const QString& codigo, const QString& item);

    QHash<QString, QHash<QString, QString>> items_;  // by list, then by code as text
};
