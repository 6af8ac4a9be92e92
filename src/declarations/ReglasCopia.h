#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "declarations/ReglasCabecera.h"

namespace declarations {

// What the copy screen holds when "Si" is pressed, and the declaration it copies.
struct SolicitudCopia {
    QString periodoOrigen;    // PeriodoActivo
    QString secuenciaOrigen;  // SecuenciaActiva
    QString tipoInforme;      // TipoInformeActivo
    QString anioDestino;      // TxtAnioDestino
    QString patrimonioNeto;   // txtPatNeto of the copy screen
};

// A copy that passed every check: the declaration of `periodoOrigen` and kind `tipoInforme`
// becomes an original declaration of `periodoDestino` with the new net worth.
struct PedidoCopia {
    double cuit = 0;
    int periodoOrigen = 0;
    QString tipoInforme;
    int periodoDestino = 0;
    double patrimonioNeto = 0;
};

struct AceptacionCopia {
    ResultadoValidacion rechazo;
    std::optional<PedidoCopia> pedido;  // set exactly when nothing refused
};

// The checks of "Si" on the copy screen, in their order.
class ReglasCopia {
public:
    // `guardadas`: the informant's headers as just read; `hoy` bounds the destination year.
    ReglasCopia(QDate hoy, double cuit, QList<CabeceraGuardada> guardadas);

    AceptacionCopia acepto(const SolicitudCopia& solicitud) const;

private:
    ResultadoValidacion revisoAnio(const SolicitudCopia& s) const;
    ResultadoValidacion revisoDestinoLibre(int anio, const QString& tipo) const;

    QDate hoy_;
    double cuit_;
    QList<CabeceraGuardada> guardadas_;
};

// The copy screen's caption for a kind of declaration.
QString TituloCopia(const QString& tipoInforme);

}  // namespace declarations
