#pragma once

#include <QString>
#include <QVector>
#include <optional>

#include "shell/Rechazo.h"

namespace db {
class Database;
}

// The import layouts: DisenioImportacion keeps one row per field of each kind; the import screen
// edits a working copy, tmpImportacion, which reaches DisenioImportacion only through GraboDisenio.

// Import kinds, as DisenioImportacion.Tipo writes them.
namespace TiposImportacion {
inline const QString Titulares = QStringLiteral("1");
inline const QString Cuotapartistas = QStringLiteral("2");
inline const QString Fundaciones = QStringLiteral("3");
}  // namespace TiposImportacion

struct FilaDisenio {
    QString tipo;
    double orden = 0;
    QString descripcion;
    std::optional<qint64> desde;
    std::optional<qint64> hasta;
    QString tipoDatos;
    QString longitud;  // stored as text
    QString formato;

    qint64 longitudCampo() const;
};

// Rebuilds the working copy with the rows of one kind, in field order.
void CargoDisenio(db::Database& base, const QString& tipo);
// The working copy in field order.
QVector<FilaDisenio> LeoDisenio(db::Database& base);
// The saved layout of one kind in field order.
QVector<FilaDisenio> LeoDisenio(db::Database& base, const QString& tipo);
// Writes a row's range into the working copy.
void GuardoRango(db::Database& base, const FilaDisenio& fila, std::optional<qint64> desde, std::optional<qint64> hasta);

// Checks the working copy and, when it passes, saves its ranges into DisenioImportacion in one
// update. Answers the first failed check (nothing saved) or nullopt.
ResultadoValidacion GraboDisenio(db::Database& base);

// Where field k (from 0) of a line lies: start position from 1 and length, in characters.
struct PosicionCampo {
    qint64 desde = 0;
    qint64 longitud = 0;
};
using Posiciones = QVector<PosicionCampo>;

// The position table of the working copy, in field order.
Posiciones LeoPosiciones(db::Database& base);
