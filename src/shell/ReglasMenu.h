#pragma once

#include <QHash>
#include <QString>

namespace db {
class Database;
}

// Whether the detail tables hold rows (1) or not (0) for the open declaration's CUIT and period.
struct ConteoDetalle {
    qint64 titulares = 0;      // T
    qint64 directores = 0;     // R
    qint64 datosGlobal = 0;    // G
    qint64 fondos = 0;         // F
    qint64 cuotapartistas = 0; // U
    qint64 fundaciones = 0;    // D
};

ConteoDetalle ContarDetalle(db::Database& base, double cuit, const QString& periodo);

// Menu item name -> enabled, for the items a rule sets; items it leaves alone are absent.
using EstadoMenu = QHash<QString, bool>;

// When a declaration row is selected.
EstadoMenu ReglaA(const QString& tipoInforme, bool hayPeriodo, const ConteoDetalle& c);
// When the main window is activated with a declaration open.
EstadoMenu ReglaB(const QString& tipoInforme, const ConteoDetalle& c);
// When the "Detalle" menu is opened.
EstadoMenu ReglaC(const QString& tipoInforme, const ConteoDetalle& c);
// "Detalle" is usable once the informant has a declaration.
EstadoMenu ReglaD(bool tieneCabecera);
