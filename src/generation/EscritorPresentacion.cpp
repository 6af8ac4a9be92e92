#include "generation/EscritorPresentacion.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <memory>

#include "db/Database.h"
#include "db/MensajeFalla.h"
#include "db/Rutinas.h"
#include "generation/ArchivoPresentacion.h"
#include "generation/Campos.h"
#include "generation/Recorrido.h"
#include "generation/Registros.h"
#include "generation/Totales.h"
#include "platform/Verificador.h"
#include "shell/Arranque.h"
#include "shell/Avance.h"
#include "shell/Seams.h"

namespace generation {

namespace {

constexpr int kSinCabecera = 3021;  // no current record, as the engine numbers it
constexpr int kTipoIncorrecto = 13;  // a value of the wrong type, as the engine numbers it

qint64 cantidad(const QString& texto) { return static_cast<qint64>(leadingNumber(texto)); }

// The sum of the presentation's totals as plain decimal text, for the verification component.
QString sumaTotales(const DatosGeneracion& d, int tipo) {
    const QStringList totales =
        tipo == 3 ? QStringList{d.totalPatrimonioNeto, d.totalPNActividadExenta, d.totalesAnuales,
                                d.totalTAActividadExenta}
                  : QStringList{d.totalAcciones, d.totalValorNominal, d.totalSaldoAcreedores, d.totalValuacion,
                                d.totalCuotaParte, d.totalValorNominalFondos};
    double suma = 0;
    for (const QString& t : totales) suma += leadingNumber(t);
    return TextoNumero(suma);
}

// Earlier presentations of this kind, whatever the case of their name.
void borroAnteriores(const QString& carpeta, const QString& nombre) {
    const QDir dir(carpeta);
    for (const QString& archivo : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (archivo.compare(nombre, Qt::CaseInsensitive) != 0) continue;
        QFile f(dir.filePath(archivo));
        errno = 0;
        if (!f.remove()) throw FallaGeneracion{static_cast<int>(f.error()), db::ComoMensaje(db::CausaArchivo(f, errno)) + QLatin1Char('.')};
    }
}

}  // namespace

CabeceraLeida LeoCabeceraAbierta(const AppContext& ctx, db::Database& base) {
    db::Statement st = base.prepare(
        QStringLiteral("SELECT CUIT, PeriodoInformado, Secuencia, TipoInforme, MarcaSociedad, PatrimonioNeto FROM "
                       "Cabecera WHERE CUIT = ?1 AND PeriodoInformado = ?2 AND Secuencia = ?3 AND TipoInforme = ?4"));
    st.bind(1, ctx.InformanteCuit).bind(2, ctx.PeriodoActivo.toDouble()).bind(3, ctx.SecuenciaActiva)
        .bind(4, ctx.TipoInformeActivo);
    if (!st.next())
        throw FallaGeneracion{kSinCabecera, QStringLiteral("No existe la cabecera de la declaración %1 - %2.")
                                                .arg(ctx.PeriodoActivo, ctx.SecuenciaActiva)};
    return {st.value(0).toDouble(), TextoNumero(st.value(1)), st.value(2).toString(), st.value(3).toString(),
            st.value(4).toString(), st.value(5)};
}


qint64 RegistrosDetalle(const DatosGeneracion& d, int tipo) {
    if (tipo == 3) return cantidad(d.cantFundaciones);
    return cantidad(d.cantTitulares) + cantidad(d.cantDatosGlobales) + cantidad(d.cantDirectores) +
           cantidad(d.cantFondos) + cantidad(d.cantCuotapartistas);
}

DatosRegistro09 LeoSumasFundaciones(db::Database& base, double cuit, double periodo) {
    db::Statement st = base.prepare(
        QStringLiteral("SELECT sum(PatrimonioNeto), sum(PNActividadExenta), sum(TotalesAnuales), "
                       "sum(TAActividadExenta) FROM Fundaciones WHERE CUIT = ?1 AND PeriodoInformado = ?2"));
    st.bind(1, cuit).bind(2, periodo);
    DatosRegistro09 sumas;
    if (st.next()) sumas = {st.value(0), st.value(1), st.value(2), st.value(3)};
    return sumas;
}

namespace {

// Ends a run that checks at its first finding.
struct HallazgoEncontrado {
    Hallazgo hallazgo;
};

// The verification number the header is first written with, before the totals are known: the
// width of the component's own.
const QString kVerificadorReservado = QStringLiteral("000000");

}  // namespace

// The state of one run: the open file, what has been written and the counts. The rows are read
// once (RecorroDeclaracion), section by section in file order, each record written as it comes.
// With the counts and totals of the screen the header is written first; without them (a run that
// checks) its place is kept and it is written last, from what was read.
class EscritorPresentacion::Corrida : public DestinoRegistros {
public:
    Corrida(EscritorPresentacion& e, const DatosGeneracion& d, int tipo, const Revisando* revisando)
        : e_(e), d_(d), tipo_(tipo), revisando_(revisando) {}

    void escribo(Presentacion& p) {
        db::Database& base = e_.ctx_.BaseDeclaraciones;
        hora_ = shell::Seams::reloj().ahora().toString(QStringLiteral("HHmmss"));
        cabecera_ = LeoCabeceraAbierta(e_.ctx_, base);
        // Kind 3 writes its sums before its rows: they are read first, from the small table.
        if (revisando_ && tipo_ == 3)
            d_ = conFirmante(TotalesFundaciones(ResumoFundaciones(base, e_.ctx_.InformanteCuit, e_.ctx_.PeriodoActivo.toDouble())));
        const bool cabeceraAlFinal = revisando_ && tipo_ != 3;
        if (!cabeceraAlFinal) p.nroVerificador = verifico();
        // An earlier presentation stays until this one takes its place.
        archivo_ = std::make_unique<ArchivoPresentacion>(e_.ctx_.CarpetaWindows + nombreArchivo(tipo_));
        clave_ = ClaveComun(cabecera_.cuit, cabecera_.periodo, cabecera_.secuencia, cabecera_.tipo);
        p_ = &p;

        Pasada pasada;
        pasada.destino = this;
        pasada.clave = clave_;
        DeclaracionARevisar declaracion;
        if (revisando_) {
            declaracion = revisando_->declaracion;
            pasada.referencias = &revisando_->referencias;
            pasada.alHallar = [](const Hallazgo& h) { throw HallazgoEncontrado{h}; };
        } else {
            declaracion.cuit = e_.ctx_.InformanteCuit;
            declaracion.periodo = e_.ctx_.PeriodoActivo.toDouble();
            declaracion.tipo = tipo_;
        }
        const Leido leido = RecorroDeclaracion(base, declaracion, pasada);
        if (tipo_ == 3)
            terminoFundaciones(p, leido.fundaciones);
        else
            terminoPartSoc(p, leido.partSoc, cabeceraAlFinal);
        guardoFirmante(p);
    }

    // The header's width changed from the one kept for it (a verification number of another
    // length): the run is to be made again with the totals now known.
    bool cabeceraMovida() const { return cabeceraMovida_; }
    const DatosGeneracion& datos() const { return d_; }

    void empiezo(qint64 registrosDetalle) override {
        registrosDetalle_ = registrosDetalle;
        const bool cabeceraAlFinal = revisando_ && tipo_ != 3;
        if (!cabeceraAlFinal) registrosDetalle = RegistrosDetalle(d_, tipo_);
        total_ = registrosDetalle + (tipo_ == 3 ? 3 : 2);
        escriboRegistro(registro01(cabeceraAlFinal ? kVerificadorReservado : p_->nroVerificador, registrosDetalle));
        if (tipo_ == 3)
            escriboRegistro(Registro09(clave_, LeoSumasFundaciones(e_.ctx_.BaseDeclaraciones, e_.ctx_.InformanteCuit,
                                                                   e_.ctx_.PeriodoActivo.toDouble())));
    }

    // A record of the wrong width is never written.
    void registro(const Seccion& s, const RegistroArmado& registro) override {
        if (!registro.cabe) throw FallaGeneracion{kTipoIncorrecto, MensajeRegistroInvalido(s)};
        escriboRegistro(registro.bytes);
    }

    MarcaRegistros marca() const override { return {numero_, archivo_->posicion()}; }

    void vuelvoA(const MarcaRegistros& marca) override {
        numero_ = marca.registros;
        archivo_->vuelvoA(marca.bytes);
    }

private:
    DatosGeneracion conFirmante(DatosGeneracion totales) const {
        totales.lugar = d_.lugar;
        totales.apellido = d_.apellido;
        totales.caracter = d_.caracter;
        totales.dependencia = d_.dependencia;
        return totales;
    }

    QString verifico() const {
        return e_.verificador_.verifico(FormatoCuit(e_.ctx_.InformanteCuit), e_.ctx_.PeriodoActivo + e_.ctx_.SecuenciaActiva,
                                        sumaTotales(d_, tipo_), hora_);
    }

    QByteArray registro01(const QString& nroVerificador, qint64 registros) const {
        return Registro01({e_.ctx_.InformanteNombre, cabecera_.cuit, cabecera_.periodo, cabecera_.secuencia,
                           cabecera_.tipo, d_.codigoDependencia(), cabecera_.marcaSociedad, cabecera_.patrimonioNeto,
                           registros, hora_, nroVerificador});
    }

    void escriboRegistro(const QByteArray& registro) {
        ++numero_;
        if (e_.antes_) e_.antes_(numero_);
        archivo_->escribo(registro);
        // A section written again (vuelvoA) is not reported again: the count never goes back.
        if (numero_ <= informado_) return;
        informado_ = numero_;
        shell::Progreso::paso(QStringLiteral("Escribiendo el registro"), numero_, total_);
    }

    void terminoPartSoc(Presentacion& p, const ResumenPartSoc& r, bool cabeceraAlFinal) {
        p.cantTitulares = r.titulares.filas;
        p.cantDatosGlobales = r.globales.filas;
        p.cantDirectores = r.directores.filas;
        p.cantFondos = r.fondos.filas;
        p.cantCuotapartistas = r.cuotapartistas.filas;
        // Only the signer's data came from the caller: the totals are those of the rows read.
        if (cabeceraAlFinal) d_ = conFirmante(TotalesPartSoc(r));
        escriboRegistro(Registro08(clave_, {d_.totalCuotaParte, d_.totalValorNominalFondos, p.cantFondos,
                                            p.cantCuotapartistas, d_.totalAcciones, d_.totalValorNominal,
                                            d_.totalSaldoAcreedores, d_.totalValuacion, p.cantTitulares,
                                            p.cantDirectores}));
        if (!cabeceraAlFinal) return;
        p.nroVerificador = verifico();
        const QByteArray cabecera = registro01(p.nroVerificador, registrosDetalle_);
        if (cabecera.size() != registro01(kVerificadorReservado, registrosDetalle_).size()) {
            cabeceraMovida_ = true;
            throw CabeceraMovida{};
        }
        archivo_->reescriboPrimero(cabecera);
    }

    void terminoFundaciones(Presentacion& p, const ResumenFundaciones& r) {
        p.cantFundaciones = r.fundaciones.filas;
        p.cantTitulares = cantidad(d_.cantFundaciones);
        escriboRegistro(Registro11(clave_, p.cantTitulares));
    }

    // The header's signer data change together with the file: the row is updated in a
    // transaction committed only once the file is in place. Stopping here could leave the
    // declaration marked as generated without its file.
    void guardoFirmante(Presentacion& p) {
        const shell::Progreso::SinDetener sinDetener;
        const AppContext& ctx = e_.ctx_;
        db::Transaction t(e_.ctx_.BaseDeclaraciones);
        e_.ctx_.BaseDeclaraciones.run(
            QStringLiteral("UPDATE Cabecera SET LugaryFecha = ?1, ApyNFirma = ?2, CaracterFirma = ?3, Dependencia = ?4, "
                           "FechaGeneracion = ?5 WHERE CUIT = ?6 AND PeriodoInformado = ?7 AND Secuencia = ?8 AND "
                           "TipoInforme = ?9"),
            {d_.lugar, d_.apellido, d_.caracter, leadingNumber(d_.codigoDependencia()),
             shell::Seams::reloj().hoy().toString(QStringLiteral("ddMMyyyy")), ctx.InformanteCuit,
             ctx.PeriodoActivo.toDouble(), ctx.SecuenciaActiva, ctx.TipoInformeActivo});
        archivo_->confirmo();
        p.ruta = ctx.CarpetaWindows + nombreArchivo(tipo_);
        t.commit();
    }

public:
    struct CabeceraMovida {};

private:
    EscritorPresentacion& e_;
    DatosGeneracion d_;
    const int tipo_;
    const Revisando* revisando_;
    std::unique_ptr<ArchivoPresentacion> archivo_;
    Presentacion* p_ = nullptr;
    QString hora_;
    CabeceraLeida cabecera_;
    QByteArray clave_;
    qint64 total_ = 0;
    qint64 numero_ = 0;
    qint64 informado_ = 0;
    qint64 registrosDetalle_ = 0;
    bool cabeceraMovida_ = false;
};

QString EscritorPresentacion::nombreArchivo(int tipo) {
    return tipo == 3 ? QStringLiteral("Funda.TXT") : QStringLiteral("PartSoc.TXT");
}

Presentacion EscritorPresentacion::escribo(const DatosGeneracion& datos) { return corro(datos, nullptr); }

Presentacion EscritorPresentacion::escriboRevisando(const DatosGeneracion& datos, const ReferenciasRevision& referencias,
                                                    const DeclaracionARevisar& declaracion) {
    const Revisando revisando{referencias, declaracion};
    return corro(datos, &revisando);
}

Presentacion EscritorPresentacion::corro(const DatosGeneracion& datos, const Revisando* revisando) {
    Presentacion p;
    p.tipoGenerado = ctx_.TipoInformeActivo == QLatin1String("3") ? 3 : 1;
    p.tituloPresentacion = p.tipoGenerado == 3
                               ? QStringLiteral("Fundaciones y Asociaciones civiles.")
                               : QStringLiteral("Participaciones Societarias/Fondo Común de Inversión.");
    p.dependenciaElegida = datos.dependencia;
    p.firmanteApellido = datos.apellido.toUpper();
    p.firmanteLugar = datos.lugar.toUpper();
    p.firmanteCaracter = datos.caracter.toUpper();
    std::optional<DatosGeneracion> otraVez;
    try {
        const shell::Progreso progreso(QStringLiteral("Generación"), TextoGeneracionDetenida());
        Corrida corrida(*this, datos, p.tipoGenerado, revisando);
        try {
            corrida.escribo(p);
            return p;
        } catch (const Corrida::CabeceraMovida&) {
            // Every row passed its checks: the run is made again with the totals it read.
            otraVez = corrida.datos();
        }
    } catch (const shell::Detenido&) {
        // Everything as it was: an earlier presentation stays, the scratch file went with the
        // unfinished one, and nothing is stored; the caller tells the person.
        throw;
    } catch (const HallazgoEncontrado& h) {
        // Refused as the check refuses, before any file: an earlier presentation stays.
        p.rechazo = RechazoDeHallazgo(h.hallazgo);
        p.ruta.clear();
        return p;
    } catch (const db::DbError& e) {
        p.falla = FallaGeneracion{e.number(), e.description()};
    } catch (const FallaGeneracion& f) {
        p.falla = f;
    } catch (const ErrorVerificador& e) {
        p.falla = FallaGeneracion{e.numero, e.descripcion};
    }
    if (otraVez) return corro(*otraVez, nullptr);
    p.ruta.clear();
    borroPresentacion(p.tipoGenerado);
    return p;
}

// Whatever was left of this kind goes: the output step must never find a stale presentation.
void EscritorPresentacion::borroPresentacion(int tipo) const {
    try {
        borroAnteriores(ctx_.CarpetaWindows, nombreArchivo(tipo));
    } catch (const FallaGeneracion&) {
    }
}

QString TextoGeneracionDetenida() {
    return QStringLiteral("Se canceló la generación: no se escribió la presentación.");
}

void MuestroFalla(const FallaGeneracion& falla) {
    shell::Mensaje(shell::Icono::Error, QStringLiteral("ERROR"),
                   QString::number(falla.numero) + QStringLiteral("-") + falla.descripcion);
}

}  // namespace generation
