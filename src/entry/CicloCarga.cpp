/*
 * Works out what an entry screen offers in each mode: which buttons show and work, whether the
 * edit frame and grid are enabled, and the frame's caption. It also says which field takes a
 * document number, and holds the refusal and question shared by every entry screen. EstadoPara
 * starts from the struct's defaults, which are the browsing layout, and sets only what a mode
 * changes. operator== lets a caller compare two states.
 */
#include "entry/CicloCarga.h"

bool EstadoBotones::operator==(const EstadoBotones& o) const {
    // Compares every member, the caption included.
    return agregarVisible == o.agregarVisible && agregarHabilitado == o.agregarHabilitado &&
           modificarVisible == o.modificarVisible && modificarHabilitado == o.modificarHabilitado &&
           eliminarVisible == o.eliminarVisible && eliminarHabilitado == o.eliminarHabilitado &&
           siVisible == o.siVisible && noVisible == o.noVisible && saleVisible == o.saleVisible &&
           marcoHabilitado == o.marcoHabilitado && grillaHabilitada == o.grillaHabilitada &&
           tituloMarco == o.tituloMarco;
}

EstadoBotones EstadoPara(ModoCarga modo, bool hayFilas, const QString& tituloBase, bool filaUnica) {
    EstadoBotones e;
    e.tituloMarco = tituloBase;
    switch (modo) {
    case ModoCarga::Consulta:
        // With filaUnica set and a row present, add is hidden. With filaUnica set and no rows, add
        // still shows.
        e.agregarVisible = !(filaUnica && hayFilas);
        e.modificarVisible = hayFilas;
        e.eliminarVisible = hayFilas;
        e.grillaHabilitada = hayFilas;
        break;
    case ModoCarga::Alta:
        // While adding, the add button stays visible but disabled. Si and No replace Sale, and the
        // frame opens for typing.
        e.agregarHabilitado = false;
        e.saleVisible = false;
        e.siVisible = e.noVisible = true;
        e.marcoHabilitado = true;
        e.tituloMarco = tituloBase + QStringLiteral(" - ALTA");
        break;
    case ModoCarga::Modificacion:
        e.agregarVisible = false;
        e.modificarVisible = true;
        // While modifying, modify is the only action button shown, and it is disabled.
        e.modificarHabilitado = false;
        e.saleVisible = false;
        e.siVisible = e.noVisible = true;
        e.marcoHabilitado = true;
        e.tituloMarco = tituloBase + QStringLiteral(" - MODIFICACION");
        break;
    case ModoCarga::Baja:
        // Delete keeps the browsing caption and frame and shows no Si or No. Only the disabled
        // delete button remains, and Sale is hidden.
        e.agregarVisible = false;
        e.eliminarVisible = true;
        e.eliminarHabilitado = false;
        e.saleVisible = false;
        break;
    }
    return e;
}

CampoDocumento CampoParaTipo(int codigoDocumento) {
    switch (codigoDocumento) {
    // Codes 80, 86 and 87 take a CUIT and 94 takes a number and a country. Any other code, 0
    // included, takes a plain document number.
    case 80:
    case 86:
    case 87:
        return CampoDocumento::Cuit;
    case 94:
        return CampoDocumento::NumeroYPais;
    default:
        return CampoDocumento::NumeroDocumento;
    }
}

Rechazo RegistroNoEncontrado(const QString& foco) {
    return Rechazo{QStringLiteral("No se encontró el registro a modificar."), QStringLiteral("ERROR"), foco,
                   shell::Icono::Advertencia};
}

// Consulta and Baja close without asking.
bool CierrePregunta(ModoCarga modo) { return modo == ModoCarga::Alta || modo == ModoCarga::Modificacion; }

QString PreguntaCierre() {
    return QStringLiteral("Los datos que está ingresando no fueron grabados y se perderán.\n"
                          "¿Desea salir de la pantalla sin grabarlos?");
}
