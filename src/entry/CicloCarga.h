#pragma once

#include <QString>

#include "shell/Rechazo.h"

// The modes every entry screen goes through and what each mode offers the user.
enum class ModoCarga { Consulta = 0, Alta = 1, Modificacion = 2, Baja = 3 };

struct EstadoBotones {
    bool agregarVisible = true;
    bool agregarHabilitado = true;
    bool modificarVisible = false;
    bool modificarHabilitado = true;
    bool eliminarVisible = false;
    bool eliminarHabilitado = true;
    bool siVisible = false;
    bool noVisible = false;
    bool saleVisible = true;
    bool marcoHabilitado = false;
    bool grillaHabilitada = false;
    QString tituloMarco;

    bool operator==(const EstadoBotones& o) const;
};

// `tituloBase` is the edit area's caption while browsing ("Carga de Datos" on most screens).
// A screen whose table holds at most one row per declaration (`filaUnica`) offers no add
// while that row exists.
EstadoBotones EstadoPara(ModoCarga modo, bool hayFilas, const QString& tituloBase, bool filaUnica = false);

// Which field takes the document number for a document type.
enum class CampoDocumento { Cuit, NumeroDocumento, NumeroYPais };
CampoDocumento CampoParaTipo(int codigoDocumento);

// The refusal of every entry screen when the row being modified is no longer stored (deleted
// meanwhile): nothing is written and the user is told so. `foco` is the field to go back to.
Rechazo RegistroNoEncontrado(const QString& foco = QString());

// The close box and Esc of an entry screen: while browsing they leave as "Salir" does; while a
// row is being added or modified they first ask, since leaving drops what was typed.
bool CierrePregunta(ModoCarga modo);
QString PreguntaCierre();
