#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "declarations/ReglasCabecera.h"

namespace db {
class Database;
}

namespace declarations {

// Which declaration a command asks for: the period, and the sequence and kind when given.
struct PedidoDeclaracion {
    int periodo = 0;
    std::optional<QString> secuencia;  // "00".."09"
    std::optional<QString> tipo;       // "1" or "3"
};

// The header asked for, or why there is none to open.
struct DeclaracionElegida {
    std::optional<CabeceraGuardada> cabecera;
    QString rechazo;  // set exactly when there is no header
};

// The one header of the period that matches the sequence and kind as opening it reads them
// (a kind stored as "1 " is kind 1, a sequence "0" is "00"). Without a sequence the period must
// hold one header of that kind; without a kind, one header at all.
DeclaracionElegida EligoDeclaracion(const QList<CabeceraGuardada>& guardadas, const PedidoDeclaracion& pedido);
DeclaracionElegida EligoDeclaracion(db::Database& base, double cuit, const PedidoDeclaracion& pedido);

// The kind of declaration whose menu offers an import of that kind: share and unit holders
// belong to kind 1, foundations to kind 3.
QString TipoDeclaracionDeImportacion(const QString& tipoImportacion);

}  // namespace declarations
