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

// The state of one run: the open file, what has been written and the counts.
class EscritorPresentacion::Corrida {
public:
    Corrida(EscritorPresentacion& e, const DatosGeneracion& d, int tipo) : e_(e), d_(d), tipo_(tipo) {}

    void escribo(Presentacion& p) {
        db::Database& base = e_.ctx_.BaseDeclaraciones;
        const QString hora = shell::Seams::reloj().ahora().toString(QStringLiteral("HHmmss"));
        const CabeceraLeida cabecera = LeoCabeceraAbierta(e_.ctx_, base);
        p.nroVerificador = e_.verificador_.verifico(FormatoCuit(e_.ctx_.InformanteCuit),
                                                    e_.ctx_.PeriodoActivo + e_.ctx_.SecuenciaActiva,
                                                    sumaTotales(d_, tipo_), hora);
        // An earlier presentation stays until this one takes its place.
        archivo_ = std::make_unique<ArchivoPresentacion>(e_.ctx_.CarpetaWindows + nombreArchivo(tipo_));
        clave_ = ClaveComun(cabecera.cuit, cabecera.periodo, cabecera.secuencia, cabecera.tipo);

        const qint64 registros = RegistrosDetalle(d_, tipo_);
        total_ = totalRegistros();
        escriboRegistro(Registro01({e_.ctx_.InformanteNombre, cabecera.cuit, cabecera.periodo, cabecera.secuencia,
                                    cabecera.tipo, d_.codigoDependencia(), cabecera.marcaSociedad,
                                    cabecera.patrimonioNeto, registros, hora, p.nroVerificador}));
        if (tipo_ == 3)
            escriboFundaciones(p);
        else
            escriboPartSoc(p);
        guardoFirmante(p);
    }

private:
    // What the progress is measured against: the records the counts of the screen announce,
    // with the header and the closing records.
    qint64 totalRegistros() const { return RegistrosDetalle(d_, tipo_) + (tipo_ == 3 ? 3 : 2); }

    void escriboRegistro(const QByteArray& registro) {
        ++numero_;
        if (e_.antes_) e_.antes_(numero_);
        archivo_->escribo(registro);
        shell::Progreso::paso(QStringLiteral("Escribiendo el registro"), numero_, total_);
    }

    // Every row of the section, in entry order; answers how many were written.
    qint64 escriboSeccion(const Seccion& s) {
        db::Statement st =
            LeoSeccion(e_.ctx_.BaseDeclaraciones, s, e_.ctx_.InformanteCuit, e_.ctx_.PeriodoActivo.toDouble());
        const FilaSentencia fila(st);
        qint64 escritas = 0;
        while (st.next()) {
            // A record of the wrong width is never written.
            const RegistroArmado registro = ArmoRegistro(s, clave_, fila);
            if (!registro.cabe) throw FallaGeneracion{kTipoIncorrecto, MensajeRegistroInvalido(s)};
            escriboRegistro(registro.bytes);
            ++escritas;
        }
        return escritas;
    }

    void escriboPartSoc(Presentacion& p) {
        const std::vector<Seccion>& s = SeccionesPartSoc();
        p.cantTitulares = escriboSeccion(s[0]);
        p.cantDatosGlobales = escriboSeccion(s[1]);
        p.cantDirectores = escriboSeccion(s[2]);
        p.cantFondos = escriboSeccion(s[3]);
        p.cantCuotapartistas = escriboSeccion(s[4]);
        escriboRegistro(Registro08(clave_, {d_.totalCuotaParte, d_.totalValorNominalFondos, p.cantFondos,
                                            p.cantCuotapartistas, d_.totalAcciones, d_.totalValorNominal,
                                            d_.totalSaldoAcreedores, d_.totalValuacion, p.cantTitulares,
                                            p.cantDirectores}));
    }

    void escriboFundaciones(Presentacion& p) {
        const DatosRegistro09 sumas =
            LeoSumasFundaciones(e_.ctx_.BaseDeclaraciones, e_.ctx_.InformanteCuit, e_.ctx_.PeriodoActivo.toDouble());
        escriboRegistro(Registro09(clave_, sumas));
        p.cantFundaciones = escriboSeccion(SeccionFundaciones());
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

    EscritorPresentacion& e_;
    const DatosGeneracion& d_;
    const int tipo_;
    std::unique_ptr<ArchivoPresentacion> archivo_;
    QByteArray clave_;
    qint64 total_ = 0;
    qint64 numero_ = 0;
};

QString EscritorPresentacion::nombreArchivo(int tipo) {
    return tipo == 3 ? QStringLiteral("Funda.TXT") : QStringLiteral("PartSoc.TXT");
}

Presentacion EscritorPresentacion::escribo(const DatosGeneracion& datos) {
    Presentacion p;
    p.tipoGenerado = ctx_.TipoInformeActivo == QLatin1String("3") ? 3 : 1;
    p.tituloPresentacion = p.tipoGenerado == 3
                               ? QStringLiteral("Fundaciones y Asociaciones civiles.")
                               : QStringLiteral("Participaciones Societarias/Fondo Común de Inversión.");
    p.dependenciaElegida = datos.dependencia;
    p.firmanteApellido = datos.apellido.toUpper();
    p.firmanteLugar = datos.lugar.toUpper();
    p.firmanteCaracter = datos.caracter.toUpper();
    try {
        const shell::Progreso progreso(QStringLiteral("Generación"), TextoGeneracionDetenida());
        Corrida(*this, datos, p.tipoGenerado).escribo(p);
        return p;
    } catch (const shell::Detenido&) {
        // Everything as it was: an earlier presentation stays, the scratch file went with the
        // unfinished one, and nothing is stored; the caller tells the person.
        throw;
    } catch (const db::DbError& e) {
        p.falla = FallaGeneracion{e.number(), e.description()};
    } catch (const FallaGeneracion& f) {
        p.falla = f;
    } catch (const ErrorVerificador& e) {
        p.falla = FallaGeneracion{e.numero, e.descripcion};
    }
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
