#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/Rechazo.h"

namespace declarations {

// A row of `Cabecera` as the selection grid holds it.
struct CabeceraGuardada {
    qint64 fila = 0;  // the engine's row id: overwrites and deletes address exactly this row
    double periodo = 0;
    QString secuencia;
    std::optional<QString> fechaGeneracion;  // empty optional for a null column
    QString tipoInforme;
    QString marcaSociedad;
    double patrimonioNeto = 0;
};

// What the adding frame holds when "Acep." is pressed, as the controls show it.
struct CandidatoCabecera {
    QString anio;            // txtAnio
    QString secuencia;       // cmbSecuencia entry, empty when none is chosen
    bool comandita = true;   // Option3 ("Si") / Option4 ("No")
    QString patrimonioNeto;  // txtPatNeto
    QString tipo;            // Combo1 entry, empty when none is chosen
};

// The declaration the context holds open (PeriodoActivo, SecuenciaActiva, ...).
struct DeclaracionAbierta {
    QString periodo;
    QString secuencia;
    QString tipoInforme;
    QString marcaSociedad;
    QString patrimonioNeto;
};

// The header row to write: a new one, or the stored row `sobrescribe` overwritten in place.
struct EscrituraCabecera {
    std::optional<qint64> sobrescribe;
    double periodo = 0;
    QString secuencia;
    QString marcaSociedad;
    double patrimonioNeto = 0;
    QString tipoInforme;
};

struct AceptacionCabecera {
    ResultadoValidacion rechazo;
    // Set once the candidate got past the field checks: the context takes these values even
    // when a later check refuses (refusals of the sequence rules leave period and sequence empty).
    std::optional<DeclaracionAbierta> abierta;
    std::optional<EscrituraCabecera> escritura;  // set exactly when nothing refused
};

// The "Acep." checks of the selection screen and the sequence rules that decide whether a
// header is added, replaces the one it rectifies, or is refused.
class ReglasCabecera {
public:
    // `guardadas`: the informant's headers in grid order; `hoy` bounds the year.
    ReglasCabecera(QDate hoy, QList<CabeceraGuardada> guardadas);

    AceptacionCabecera acepto(const CandidatoCabecera& candidato) const;

private:
    ResultadoValidacion revisoCampos(const CandidatoCabecera& c) const;
    ResultadoValidacion revisoOtroTipo(int anio, const QString& tipo) const;
    // `existente`: the first stored header of the same year and kind, if any.
    ResultadoValidacion revisoSecuencia(const CabeceraGuardada* existente, int anio, int secuencia) const;
    const CabeceraGuardada* primeraDelTipo(int anio, const QString& tipo) const;

    QDate hoy_;
    QList<CabeceraGuardada> guardadas_;
};

// The ten entries of cmbSecuencia: "00-Original", "01-Rectificativa" ... "09-Rectificativa".
QStringList EntradasSecuencia();

// The row the grid shows, opened as the current declaration.
DeclaracionAbierta AbroCabecera(const CabeceraGuardada& cabecera);

// Key filters: `tecla` is the typed character, backspace being '\b'.
bool AceptoTeclaAnio(QChar tecla);
// A "-" only as the first character: into an empty or wholly selected field that has none yet.
bool AceptoTeclaPatrimonio(QChar tecla, const QString& texto, bool todoSeleccionado);
// Focus moves on once the year has its four digits.
bool AnioCompleto(const QString& texto);

// A year is typed with this many digits.
constexpr int kLargoAnio = 4;

// Leaving a year field that is not empty: numeric and four digits, or refused with the focus
// back on `control`.
ResultadoValidacion RevisoAnioAlSalir(const QString& texto, const QString& control);
// Leaving txtPatNeto: the number the text reads as ("" and "-" read as 0); other text unchanged.
QString PatrimonioAlSalir(const QString& texto);
// The whole number a net worth field holds, when it holds one.
std::optional<double> LeoPatrimonio(const QString& texto);

// The leading number of a sequence text ("01-Rectificativa" gives 1), or -1.
int NumeroSecuencia(const QString& texto);

}  // namespace declarations
