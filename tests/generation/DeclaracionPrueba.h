#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include "generation/DatosGeneracion.h"
#include "platform/Verificador.h"
#include "shell/AppContext.h"
#include "shell/Seams.h"
#include "support/Fixtures.h"

// A started program with the declaration database open, one declaration header and a private
// system folder; rows are added per test.
class DeclaracionPrueba {
public:
    static constexpr double kCuit = 30500010912.0;

    explicit DeclaracionPrueba(const QString& tipo = QStringLiteral("1"), double patrimonioNeto = 1000);

    AppContext ctx;

    // Inserts a row of the declaration's CUIT and period (2024 unless another is given).
    void inserto(const QString& tabla, const QVariantMap& valores, double periodo = 2024);
    void cabecera(const QString& secuencia, const QString& tipo, double patrimonioNeto = 1000);

    // Back to the one header without detail rows, so a table of cases can share one start-up.
    void reinicio();

    // The small declarations of the whole-file fixtures.
    void cargoPartSoc();
    void cargoFundaciones();
    // Larger ones entered in no particular order, between rows of another period: several funds,
    // holders whose Edit does not follow their entry.
    void cargoPartSocDesordenada();
    // A kind-1 declaration every check and entry screen accepts.
    void cargoPartSocSinProblemas();
    void cargoFundacionesDesordenadas();

    // The counts and totals of the open kind with the usual signer's data (office 101).
    generation::DatosGeneracion datosGeneracion();
    // Runs the writer on the open declaration.
    generation::Presentacion genero(Verificador& verificador);

    const ProgramFolder& folder() const { return folder_; }
    QString sistema() const { return sistema_.path() + '/'; }
    QString contenido(const QString& archivo) const;  // bytes read as Latin-1, one char per byte

    // Typical rows.
    QVariantMap titular(const QString& nombre, double edit) const;
    QVariantMap director(const QString& nombre, double edit) const;
    QVariantMap cuotapartista(double fondo, const QString& nombre, double edit) const;
    QVariantMap fundacion(const QString& nombre) const;
    // Those an entry screen accepts: addresses in the Capital Federal, shares without percentage.
    QVariantMap titularAceptado(const QString& nombre, double edit, double documento) const;
    QVariantMap cuotapartistaAceptado(double fondo, const QString& nombre, double edit, double documento) const;

private:
    QString tipo_;
    double patrimonioNeto_;
    ProgramFolder folder_;
    QTemporaryDir sistema_;
};

// Answers a fixed number and remembers what it was asked.
class VerificadorPrueba : public Verificador {
public:
    QString verifico(const QString& cuit, const QString& periodoSecuencia, const QString& sumaTotales,
                     const QString& hora) override {
        pedidos << QStringList{cuit, periodoSecuencia, sumaTotales, hora};
        return respuesta;
    }
    QString respuesta = QStringLiteral("654321");
    QList<QStringList> pedidos;
};

// A clock stopped at 31/03/2025 14:05:09 while it lives.
class RelojFijo : public shell::Reloj {
public:
    RelojFijo() { shell::Seams::setReloj(this); }
    ~RelojFijo() override { shell::Seams::setReloj(nullptr); }
    QDate hoy() const override { return momento.date(); }
    QDateTime ahora() const override { return momento; }
    QDateTime momento{QDate(2025, 3, 31), QTime(14, 5, 9)};
};
