#include "import/Importacion.h"

#include <QElapsedTimer>
#include <algorithm>
#include <optional>

#include "db/Database.h"
#include "db/ExcepcionesCuit.h"
#include "import/ChequeosArchivo.h"
#include "import/DocumentosStaging.h"
#include "import/FilasAnteriores.h"
#include "import/Disenio.h"
#include "import/LecturaAnticipada.h"
#include "import/LectorLineas.h"
#include "import/RegistroErrores.h"

namespace {

constexpr qint64 kIntervaloAvanceMs = 50;

QString marcadores(int cantidad) {
    QStringList m;
    for (int i = 1; i <= cantidad; ++i) m << QStringLiteral("?%1").arg(i);
    return m.join(QStringLiteral(", "));
}

QString columnas(const QStringList& nombres) {
    QStringList q;
    for (const QString& n : nombres) q << db::Database::quoted(n);
    return q.join(QStringLiteral(", "));
}

// Calls the observer when enough time has passed since the last call.
class Avance {
public:
    explicit Avance(ObservadorImportacion* observador) : observador_(observador) { reloj_.start(); }
    bool sigue(qint64 linea, int porcentaje) {
        if (!observador_ || reloj_.elapsed() < proximo_) return true;
        proximo_ = reloj_.elapsed() + kIntervaloAvanceMs;
        return observador_->avance(linea, porcentaje);
    }
    // Unthrottled: the last word before a long step.
    bool ahora(qint64 linea) { return !observador_ || observador_->avance(linea, 100); }

private:
    ObservadorImportacion* observador_;
    QElapsedTimer reloj_;
    qint64 proximo_ = 0;
};

}  // namespace

Importacion::Importacion(db::Database& declaraciones, db::Database& referencia, TipoImportacion& tipo,
                         const DeclaracionImportada& declaracion)
    // A run writes its rows and grows the final table's indexes in one transaction. The table's
    // pages are written once, at its end, and may leave the cache; the index entries of a file in
    // no particular order land anywhere in the index, whose pages had better stay.
    : declaraciones_(declaraciones), referencia_(referencia), tipo_(tipo), declaracion_(declaracion),
      cache_(declaraciones, cacheKb(0, 0)) {}

qint64 Importacion::cacheKb(qint64 filas, qint64 retenidaBytes) {
    const qint64 necesaria = kCacheInicialKb + filas * kBytesCachePorFila / 1024;
    const qint64 techo = std::max(kCacheMinimoKb, kCacheKb - retenidaBytes / 1024);
    return std::min(necesaria, techo);
}

void Importacion::empiezoDeNuevo() {
    // Runs no longer stage rows; a file of an earlier version may still hold some there.
    declaraciones_.execute(QStringLiteral("DELETE FROM Dimporta"));
    RegistroErrores::vacio(declaraciones_);
}

qint64 Importacion::lineasLeidas(const FuenteCampos& fuente, const OpcionesImportacion& opciones,
                                 ObservadorImportacion* observador, DocumentosStaging& documentos, bool& aceptado,
                                 bool& cancelado) {
    RegistroErrores errores(declaraciones_);
    LectorLineas lector;
    if (const auto falla = fuente.leeLineas() ? lector.abro(opciones.ruta) : std::nullopt) {
        errores.GraboError(falla->linea, falla->mensaje);
        aceptado = false;
        return 0;
    }
    db::Statement insert = declaraciones_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                      .arg(db::Database::quoted(tipo_.tablaFinal()),
                                                           columnas(tipo_.columnasStaging()),
                                                           marcadores(tipo_.columnasStaging().size())));
    // Replacing numbers rows by their line; adding continues after the declaration's last Edit.
    const std::optional<double> ultimo = tipo_.numeraEdit() && !opciones.reemplaza
                                             ? std::optional<double>(tipo_.ultimoEdit(declaraciones_, declaracion_))
                                             : std::nullopt;
    ExcepcionesCuit::cargo();  // the rules read them on the reading thread
    Avance avance(observador);
    {
        LecturaAnticipada lectura(lector, fuente, tipo_, ultimo);
        LoteValidado lote;
        qint64 cache = cacheKb(0, 0);
        while (lectura.siguiente(lote)) {
            // Changed a few times a run: at every eighth of the initial size, or when the source
            // starts holding more.
            const qint64 kb = cacheKb(escritas_, lote.retenida);
            if (kb < cache || kb >= cache + kCacheInicialKb / 8) {
                cache = kb;
                cache_.cambio(cache);
            }
            for (const LineaValidada& l : lote.lineas) {
                lineaActual_ = l.linea;
                if (!avance.sigue(l.linea, lote.porcentaje)) {
                    cancelado = true;
                    return l.linea;
                }
                if (!l.mensajes.isEmpty()) {
                    for (const QString& mensaje : l.mensajes) errores.GraboError(l.linea, mensaje);
                    continue;
                }
                insert.reset();
                l.valores.enlazo(insert);
                insert.run();
                ++escritas_;
                documentos.agrego(l.valores);
            }
        }
        notas_ = lectura.notas();
    }
    if (const auto& falla = lector.falla()) {
        errores.GraboError(falla->linea, falla->mensaje);
        aceptado = false;
    }
    if (!avance.ahora(lineaActual_)) cancelado = true;
    return lineaActual_;
}

ResultadoLectura Importacion::ValidoArchivo(const FuenteCampos& fuente, const OpcionesImportacion& opciones,
                                            ObservadorImportacion* observador) {
    ResultadoLectura resultado;
    lineaActual_ = 0;
    notas_.clear();
    escritas_ = 0;
    corrida_.reset();
    QString fallaBase;
    try {
        corrida_.emplace(declaraciones_);
        empiezoDeNuevo();
        frontera_ = declaraciones_
                        .scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1")
                                    .arg(db::Database::quoted(tipo_.tablaFinal())))
                        .toLongLong();
        anteriores_ = FilasAnteriores::mido(declaraciones_, tipo_.tablaFinal(), declaracion_);
        tipo_.preparo(referencia_, declaraciones_, opciones.reemplaza);
        bool aceptado = true;
        DocumentosStaging documentos(tipo_.columnasStaging(), tipo_.columnasDocumento());
        resultado.lineas = lineasLeidas(fuente, opciones, observador, documentos, aceptado, resultado.cancelado);
        if (!resultado.cancelado) {
            // Each check is a single query: a stop asked meanwhile is seen between them.
            Avance avance(observador);
            const auto sigue = [&] {
                if (!avance.ahora(lineaActual_)) resultado.cancelado = true;
                return !resultado.cancelado;
            };
            RegistroErrores errores(declaraciones_);
            ChequeoDocumentos(declaraciones_, tipo_, declaracion_, frontera_, opciones.reemplaza,
                              documentos.puedenRepetirse(), aceptado, errores, sigue);
            if (!resultado.cancelado && sigue()) {
                if (RegistroErrores::cantidad(declaraciones_) > 0) {
                    // Each before all the others: the last first.
                    for (auto n = notas_.crbegin(); n != notas_.crend(); ++n)
                        RegistroErrores::GraboNotaInicial(declaraciones_, *n);
                    // The log stays; the rows it refuses go.
                    declaraciones_.run(
                        QStringLiteral("DELETE FROM %1 WHERE rowid > ?1").arg(db::Database::quoted(tipo_.tablaFinal())),
                        {frontera_});
                    corrida_->commit();
                    corrida_.reset();
                }
                return resultado;
            }
        }
    } catch (const db::DbError& e) {
        fallaBase = e.description();
    }
    // Rolled back: a stopped run leaves the declaration and the log as they were before it; a
    // failure of the database is logged against the line being read.
    if (resultado.cancelado) {
        corrida_.reset();
    } else {
        descartoCorrida();
        db::Transaction tx(declaraciones_);
        RegistroErrores(declaraciones_).GraboError(lineaActual_, fallaBase);
        tx.commit();
    }
    resultado.lineas = lineaActual_;
    return resultado;
}

qint64 Importacion::GraboTablaRegistro(bool reemplaza) {
    if (!corrida_) return 0;
    try {
        if (reemplaza) anteriores_.borro(declaraciones_);
        corrida_->commit();
        corrida_.reset();
        return escritas_;
    } catch (const db::DbError&) {
        corrida_.reset();
        throw;
    }
}

void Importacion::descartoCorrida() {
    corrida_.reset();
    try {
        db::Transaction tx(declaraciones_);
        empiezoDeNuevo();
        tx.commit();
    } catch (const db::DbError&) {
    }
}

ResultadoImportacion Importacion::Importo(const OpcionesImportacion& opciones, ObservadorImportacion* observador) {
    ResultadoImportacion r;
    const ResultadoLectura lectura = ValidoArchivo(*CreoFuenteCampos(declaraciones_, tipo_, opciones.ruta, opciones.hoja), opciones, observador);
    r.lineas = lectura.lineas;
    if (lectura.cancelado) {
        r.estado = ResultadoImportacion::Estado::Cancelado;
        return r;
    }
    r.errores = RegistroErrores::cantidad(declaraciones_);
    if (r.errores > 0) {
        r.estado = ResultadoImportacion::Estado::ConErrores;
        return r;
    }
    // The last chance to stop: nothing of the declaration has been committed yet.
    if (observador && !observador->avance(r.lineas, 100)) {
        corrida_.reset();
        r.estado = ResultadoImportacion::Estado::Cancelado;
        return r;
    }
    if (observador) observador->alGrabar();
    r.filas = GraboTablaRegistro(opciones.reemplaza);
    return r;
}

