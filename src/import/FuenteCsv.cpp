/*
 * Reads a CSV file's rows through LectorCsv: the first row holding anything becomes the header via
 * LeoEncabezado, and each later row becomes a record through CamposDeCeldas. Number and date cells
 * are shown to PruebasArchivo. A row that could still be read two ways is copied into a queue,
 * together with every row after it, until the proof arrives, a limit is reached or the reader
 * ends. Queued rows are then handed out in file order. Each call to siguiente returns at most one
 * record, so the views it hands out stay valid only until the next call.
 */
#include "import/FuenteCsv.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "import/CamposDeCeldas.h"
#include "import/EncabezadoCsv.h"
#include "import/LectorCsv.h"
#include "import/LectorLineas.h"
#include "import/PruebasArchivo.h"
#include "import/TipoImportacion.h"

namespace {

// The start is clamped to the size, so a start past the last cell is an empty range and counts as
// blank; for example, {"a", " "} from 1 is blank.
bool enBlanco(const QVector<QStringView>& celdas, qsizetype desde = 0) {
    return std::all_of(celdas.cbegin() + std::min(desde, celdas.size()), celdas.cend(),
                       [](QStringView c) { return c.trimmed().isEmpty(); });
}

// A row as the sheet holds it: its cells are views into the reader or into a held-back copy.
struct Fila {
    qint64 linea = 0;
    qint64 numero = 0;
    const QVector<QStringView>* celdas = nullptr;  // the header's columns at least, when the row has them
    bool sobran = false;  // cells past the header's columns hold something
    bool comillasAbiertas = false;
    bool larga = false;
    // Non-empty refuses the row with this text ahead of any other refusal.
    const QString* mensajeCodificacion = nullptr;
};

using Dudas = PruebasArchivo::Dudas;

// A row held back until what it waits for is known, its cells copied.
struct Pendiente {
    qint64 linea = 0;
    qint64 numero = 0;
    Dudas dudas;
    QStringList celdas;  // the header's columns only
    bool sobran = false;
    bool comillasAbiertas = false;
    bool larga = false;
    QString mensajeCodificacion;
    qint64 bytes = 0;  // what its cells take
};

class FilasCsv : public RegistrosArchivo {
public:
    FilasCsv(const FormatosCampo& formatos, LectorLineas& lector, const TipoImportacion& tipo)
        : campos_(formatos, tipo), formatos_(campos_.formatos()), lector_(lector), csv_(lector) {}

    // The checks run in priority order: a pending mixed-dates warning comes first, then the front
    // of the queue once resolved, then, after the reader ends, only the empty-file warning.
    bool siguiente(Registro& r) override {
        for (;;) {
            if (pruebas_.mezclaPorAvisar()) return deArchivo(r, PruebasArchivo::mensajeFechasMezcladas());
            if (!pendientes_.empty() && resuelto(pendientes_.front().dudas)) return entregoPendiente(r);
            if (leido_) return avisoVacio(r);
            // At the end of the file, conventions are fixed without proof, and the loop continues
            // so queued rows drain, since resuelto is then always true.
            if (!leoConDatos(fila_)) {
                leido_ = true;
                decidoSinPruebas();
                continue;
            }
            if (!encabezado_) {
                if (refusoEncabezado(fila_, r)) return true;
                continue;
            }
            // Counted from 1 even for rows held back, so numbers follow the file's order.
            const qint64 numero = ++registros_;
            const Dudas dudas = observo(fila_.celdas);
            // A row goes out directly only when nothing waits before it; otherwise it would
            // overtake earlier rows.
            if (pendientes_.empty() && resuelto(dudas)) {
                armo({fila_.linea, numero, &fila_.celdas, sobran(fila_.celdas), fila_.comillasAbiertas, fila_.larga,
                      &fila_.mensajeCodificacion},
                     r);
                return true;
            }
            retengo(numero, dudas);
        }
    }

    // Nothing is noted when no record was read, as with a refused header or no rows.
    QStringList notas() const override {
        if (registros_ == 0) return {};
        const QChar s = csv_.separador();
        const QString separador = s == QLatin1Char('\t') ? QStringLiteral("TABULADOR") : QStringLiteral("\"%1\"").arg(s);
        return {QStringLiteral("EL ARCHIVO SE LEYO CON SEPARADOR %1 Y %2 DECIMAL.")
                    .arg(separador, pruebas_.decimal() == QLatin1Char(',') ? QStringLiteral("COMA") : QStringLiteral("PUNTO"))};
    }

private:
    // The next row holding anything: blank rows are skipped.
    bool leoConDatos(FilaCsv& fila) {
        // A blank row that has open quotes, is too long or carries a message is still returned, so
        // that it is refused rather than lost.
        while (csv_.siguiente(fila))
            if (fila.comillasAbiertas || fila.larga || !enBlanco(fila.celdas) || !fila.mensajeCodificacion.isEmpty())
                return true;
        return false;
    }

    // Reads the header from the first row; answers true when it is refused, as a record of its line.
    bool refusoEncabezado(const FilaCsv& fila, Registro& r) {
        // The later assignments overwrite the earlier ones: a codification message wins over open
        // quotes, which win over length, and any of them replaces the header's own messages.
        encabezado_ = LeoEncabezado(fila.celdas, formatos_);
        if (fila.larga) encabezado_->mensajes = QStringList{FuenteCsv::mensajeLarga()};
        if (fila.comillasAbiertas) encabezado_->mensajes = QStringList{FuenteCsv::mensajeComillas()};
        if (!fila.mensajeCodificacion.isEmpty()) encabezado_->mensajes = QStringList{fila.mensajeCodificacion};
        if (encabezado_->mensajes.isEmpty()) {
            // The usual mark: a "," separator implies a decimal point, and any other separator
            // implies a comma.
            pruebas_.usual(csv_.separador() == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
            for (int k = 0; k < formatos_.size(); ++k)
                if (formatos_.at(k).clase == FormatoCampo::Clase::Fecha) columnasFecha_ << encabezado_->columnaDeCampo.at(k);
                else if (formatos_.at(k).clase == FormatoCampo::Clase::Numero) columnasNumero_ << encabezado_->columnaDeCampo.at(k);
            return false;
        }
        // A refused header ends reading. avisoVacio then returns false because the header has
        // messages, so the refusal is the file's only record.
        leido_ = true;
        r.linea = fila.linea;
        r.numero = 0;
        r.mensajes = encabezado_->mensajes;
        r.completo = false;
        return true;
    }

    // A header without rows would replace the declaration's rows with none.
    bool avisoVacio(Registro& r) {
        // The empty-file warning is given once, and only for an accepted header with no rows and
        // no reader failure.
        if (avisoVacioDado_ || registros_ > 0 || !encabezado_ || !encabezado_->mensajes.isEmpty() || lector_.falla())
            return false;
        avisoVacioDado_ = true;
        return deArchivo(r, LectorLineas::mensajeVacio());
    }

    static bool deArchivo(Registro& r, const QString& mensaje) {
        r.linea = r.numero = 0;
        r.mensajes = QStringList{mensaje};
        r.completo = false;
        return true;
    }

    static QStringView celda(const QVector<QStringView>& celdas, int columna) {
        // A negative or missing column gives an empty view, as for a field the header has no
        // column for.
        return columna >= 0 && columna < celdas.size() ? celdas.at(columna) : QStringView();
    }

    // Takes what the row's numbers and dates tell of the file; answers what of the row could
    // still be read two ways.
    Dudas observo(const QVector<QStringView>& celdas) {
        Dudas dudas;
        for (const int columna : columnasNumero_) pruebas_.observoNumero(celda(celdas, columna), dudas);
        for (const int columna : columnasFecha_) pruebas_.observoFecha(celda(celdas, columna), dudas);
        return dudas;
    }

    bool resuelto(const Dudas& dudas) const { return leido_ || pruebas_.resuelto(dudas); }

    void decidoSinPruebas() { pruebas_.decidoSinPruebas(); }

    bool sobran(const QVector<QStringView>& celdas) const { return !enBlanco(celdas, encabezado_->columnas); }

    // Reached only after the header is accepted, so encabezado_ is set.
    void retengo(qint64 numero, const Dudas& dudas) {
        Pendiente p{fila_.linea, numero, dudas, {}, sobran(fila_.celdas), fila_.comillasAbiertas, fila_.larga,
                    fila_.mensajeCodificacion, 0};
        // The cells past the header's are never a field: only whether they hold something is kept.
        for (const QStringView c : fila_.celdas.mid(0, encabezado_->columnas)) {
            p.celdas << c.toString();
            // The estimate for a cell of 5 characters is 10 + sizeof(QString) + 16 bytes.
            p.bytes += 2 * c.size() + static_cast<qint64>(sizeof(QString)) + 16;
        }
        retenidos_ += p.bytes;
        pendientes_.push_back(std::move(p));
        // Reaching either limit makes PruebasArchivo decide without further proof, which bounds
        // the rows and bytes held back.
        if (pendientes_.size() >= PruebasArchivo::kPendientesMaximo || retenidos_ >= PruebasArchivo::kRetenidoMaximo)
            decidoSinPruebas();
    }

    bool entregoPendiente(Registro& r) {
        // The row is moved into a member so that the views in vistas_ keep pointing into live
        // strings until the next record.
        entregado_ = std::move(pendientes_.front());
        pendientes_.pop_front();
        retenidos_ -= entregado_.bytes;
        vistas_.resize(0);
        for (const QString& c : entregado_.celdas) vistas_.append(QStringView(c));
        armo({entregado_.linea, entregado_.numero, &vistas_, entregado_.sobran, entregado_.comillasAbiertas, entregado_.larga,
              &entregado_.mensajeCodificacion},
             r);
        return true;
    }

    // Only the first refusal applies, in this order: message, open quotes, length, extra cells,
    // missing cells.
    void armo(const Fila& fila, Registro& r) {
        r.linea = fila.linea;
        r.numero = fila.numero;
        r.mensajes.clear();
        r.completo = true;
        const QVector<QStringView>& celdas = *fila.celdas;
        if (!fila.mensajeCodificacion->isEmpty()) return CamposDeCeldas::incompleto(r, *fila.mensajeCodificacion);
        if (fila.comillasAbiertas) return CamposDeCeldas::incompleto(r, FuenteCsv::mensajeComillas());
        if (fila.larga) return CamposDeCeldas::incompleto(r, FuenteCsv::mensajeLarga());
        if (fila.sobran) return CamposDeCeldas::incompleto(r, FuenteCsv::mensajeColumnas());
        // A row shorter than the header is refused rather than padded with empty fields.
        if (celdas.size() < encabezado_->columnas) return CamposDeCeldas::incompleto(r, FuenteCsv::mensajeMenosColumnas());
        // Every cell of a CSV file is a text.
        textos_.resize(celdas.size());
        for (qsizetype c = 0; c < celdas.size(); ++c) textos_[c] = CeldaFuente{CeldaFuente::Tipo::Texto, celdas.at(c)};
        campos_.armo(textos_, encabezado_->columnaDeCampo, pruebas_.convenciones(), r);
    }

    CamposDeCeldas campos_;
    const FormatosCampo& formatos_;
    LectorLineas& lector_;
    LectorCsv csv_;
    FilaCsv fila_;
    std::optional<EncabezadoCsv> encabezado_;
    QVector<int> columnasNumero_, columnasFecha_;
    qint64 registros_ = 0;
    // Once set, every queued row counts as resolved.
    bool leido_ = false;  // the reader is done
    bool avisoVacioDado_ = false;
    PruebasArchivo pruebas_;
    QVector<CeldaFuente> textos_;
    std::deque<Pendiente> pendientes_;
    qint64 retenidos_ = 0;  // bytes of the rows held back
    // Owns the strings behind vistas_ while the record built from it is in use.
    Pendiente entregado_;
    QVector<QStringView> vistas_;
};

}  // namespace

FuenteCsv::FuenteCsv(FormatosCampo formatos) : formatos_(std::move(formatos)) {}

std::unique_ptr<RegistrosArchivo> FuenteCsv::registros(LectorLineas& lector, const TipoImportacion& tipo) const {
    return std::make_unique<FilasCsv>(formatos_, lector, tipo);
}

QString FuenteCsv::mensajeComillas() { return QStringLiteral("EL REGISTRO TIENE COMILLAS SIN CERRAR."); }

QString FuenteCsv::mensajeLarga() { return QStringLiteral("EL REGISTRO ES DEMASIADO LARGO PARA UNA PLANILLA."); }

QString FuenteCsv::mensajeColumnas() { return QStringLiteral("EL REGISTRO TIENE MAS COLUMNAS QUE EL ENCABEZADO."); }

QString FuenteCsv::mensajeMenosColumnas() { return QStringLiteral("EL REGISTRO TIENE MENOS COLUMNAS QUE EL ENCABEZADO."); }

