#include "import/FuenteCsv.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "import/CamposDeCeldas.h"
#include "import/EncabezadoCsv.h"
#include "import/LectorCsv.h"
#include "import/LectorLineas.h"
#include "import/NumerosCsv.h"
#include "import/TipoImportacion.h"

namespace {

// Rows held back at most while the file has not told its decimal mark or the order of its
// dates, and the bytes their cells may take; past either both are decided as at the end of a
// file without evidence.
constexpr size_t kPendientesMaximo = 10000;
constexpr qint64 kRetenidoMaximo = 64 << 20;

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
    const QString* mensajeCodificacion = nullptr;
};

// What a row could be read two ways by.
struct Dudas {
    bool decimal = false;
    bool fecha = false;
};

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

    bool siguiente(Registro& r) override {
        for (;;) {
            if (avisoMezcla_) {
                avisoMezcla_ = false;
                return deArchivo(r, FuenteCsv::mensajeFechasMezcladas());
            }
            if (!pendientes_.empty() && resuelto(pendientes_.front().dudas)) return entregoPendiente(r);
            if (leido_) return avisoVacio(r);
            if (!leoConDatos(fila_)) {
                leido_ = true;
                decidoSinPruebas();
                continue;
            }
            if (!encabezado_) {
                if (refusoEncabezado(fila_, r)) return true;
                continue;
            }
            const qint64 numero = ++registros_;
            const Dudas dudas = observo(fila_.celdas);
            if (pendientes_.empty() && resuelto(dudas)) {
                armo({fila_.linea, numero, &fila_.celdas, sobran(fila_.celdas), fila_.comillasAbiertas, fila_.larga,
                      &fila_.mensajeCodificacion},
                     r);
                return true;
            }
            retengo(numero, dudas);
        }
    }

    QString nota() const override {
        if (registros_ == 0) return {};
        const QChar s = csv_.separador();
        const QString separador = s == QLatin1Char('\t') ? QStringLiteral("TABULADOR") : QStringLiteral("\"%1\"").arg(s);
        return QStringLiteral("EL ARCHIVO SE LEYO CON SEPARADOR %1 Y %2 DECIMAL.")
            .arg(separador, decimal() == QLatin1Char(',') ? QStringLiteral("COMA") : QStringLiteral("PUNTO"));
    }

private:
    // The next row holding anything: blank rows are skipped.
    bool leoConDatos(FilaCsv& fila) {
        while (csv_.siguiente(fila))
            if (fila.comillasAbiertas || fila.larga || !enBlanco(fila.celdas) || !fila.mensajeCodificacion.isEmpty())
                return true;
        return false;
    }

    // Reads the header from the first row; answers true when it is refused, as a record of its line.
    bool refusoEncabezado(const FilaCsv& fila, Registro& r) {
        encabezado_ = LeoEncabezado(fila.celdas, formatos_);
        if (fila.larga) encabezado_->mensajes = QStringList{FuenteCsv::mensajeLarga()};
        if (fila.comillasAbiertas) encabezado_->mensajes = QStringList{FuenteCsv::mensajeComillas()};
        if (!fila.mensajeCodificacion.isEmpty()) encabezado_->mensajes = QStringList{fila.mensajeCodificacion};
        if (encabezado_->mensajes.isEmpty()) {
            for (int k = 0; k < formatos_.size(); ++k)
                if (formatos_.at(k).clase == FormatoCampo::Clase::Fecha) columnasFecha_ << encabezado_->columnaDeCampo.at(k);
                else if (formatos_.at(k).clase == FormatoCampo::Clase::Numero) columnasNumero_ << encabezado_->columnaDeCampo.at(k);
            return false;
        }
        leido_ = true;
        r.linea = fila.linea;
        r.numero = 0;
        r.mensajes = encabezado_->mensajes;
        r.completo = false;
        return true;
    }

    // A header without rows would replace the declaration's rows with none.
    bool avisoVacio(Registro& r) {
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

    QChar decimal() const {
        if (decimal_) return *decimal_;
        return csv_.separador() == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    }

    static QStringView celda(const QVector<QStringView>& celdas, int columna) {
        return columna >= 0 && columna < celdas.size() ? celdas.at(columna) : QStringView();
    }

    // Takes what the row's numbers and dates tell of the file; answers what of the row could
    // still be read two ways.
    Dudas observo(const QVector<QStringView>& celdas) {
        Dudas dudas;
        for (int c = 0; !decimal_ && c < columnasNumero_.size(); ++c) {
            const PruebaDecimal p = PruebaDecimalDe(celda(celdas, columnasNumero_.at(c)));
            if (p == PruebaDecimal::Coma || p == PruebaDecimal::Punto)
                decimal_ = p == PruebaDecimal::Coma ? QLatin1Char(',') : QLatin1Char('.');
            dudas.decimal = dudas.decimal || p == PruebaDecimal::Ambigua;
        }
        for (const int columna : columnasFecha_) {
            const PruebaFecha p = PruebaFechaDe(celda(celdas, columna));
            dudas.fecha = dudas.fecha || p == PruebaFecha::Ambigua;
            if (p == PruebaFecha::DiaMes || p == PruebaFecha::MesDia)
                pruebo(p == PruebaFecha::DiaMes ? OrdenFecha::DiaMes : OrdenFecha::MesDia);
        }
        return dudas;
    }

    bool resuelto(const Dudas& dudas) const {
        return leido_ || ((!dudas.decimal || decimal_) && (!dudas.fecha || ordenDecidido_));
    }

    void pruebo(OrdenFecha orden) {
        if (!ordenDecidido_ || orden_ == OrdenFecha::Desconocido) {
            orden_ = orden;
            ordenDecidido_ = true;
        } else if (orden != orden_ && !mezcla_) {
            mezcla_ = avisoMezcla_ = true;  // both orders in one file: refused with one message
        }
    }

    // No evidence (the end of the file, or too many rows held back): the separator's usual
    // decimal mark (a wrong one can only refuse numbers, never change them); a file read with the
    // decimal comma is day first, with the decimal point an ambiguous date is refused.
    void decidoSinPruebas() {
        if (!decimal_) decimal_ = decimal();
        if (ordenDecidido_) return;
        orden_ = decimal() == QLatin1Char(',') ? OrdenFecha::DiaMes : OrdenFecha::Desconocido;
        ordenDecidido_ = true;
    }

    bool sobran(const QVector<QStringView>& celdas) const { return !enBlanco(celdas, encabezado_->columnas); }

    void retengo(qint64 numero, const Dudas& dudas) {
        Pendiente p{fila_.linea, numero, dudas, {}, sobran(fila_.celdas), fila_.comillasAbiertas, fila_.larga,
                    fila_.mensajeCodificacion, 0};
        // The cells past the header's are never a field: only whether they hold something is kept.
        for (const QStringView c : fila_.celdas.mid(0, encabezado_->columnas)) {
            p.celdas << c.toString();
            p.bytes += 2 * c.size() + static_cast<qint64>(sizeof(QString)) + 16;
        }
        retenidos_ += p.bytes;
        pendientes_.push_back(std::move(p));
        if (pendientes_.size() >= kPendientesMaximo || retenidos_ >= kRetenidoMaximo) decidoSinPruebas();
    }

    bool entregoPendiente(Registro& r) {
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
        if (celdas.size() < encabezado_->columnas) return CamposDeCeldas::incompleto(r, FuenteCsv::mensajeMenosColumnas());
        campos_.armo(celdas, encabezado_->columnaDeCampo, ConvencionesDeDecimal(decimal(), orden_), r);
    }

    CamposDeCeldas campos_;
    const FormatosCampo& formatos_;
    LectorLineas& lector_;
    LectorCsv csv_;
    FilaCsv fila_;
    std::optional<EncabezadoCsv> encabezado_;
    QVector<int> columnasNumero_, columnasFecha_;
    qint64 registros_ = 0;
    bool leido_ = false;  // the reader is done
    bool avisoVacioDado_ = false;
    std::optional<QChar> decimal_;
    OrdenFecha orden_ = OrdenFecha::Desconocido;
    bool ordenDecidido_ = false;
    bool mezcla_ = false, avisoMezcla_ = false;
    std::deque<Pendiente> pendientes_;
    qint64 retenidos_ = 0;  // bytes of the rows held back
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

QString FuenteCsv::mensajeFechasMezcladas() {
    return QStringLiteral("EL ARCHIVO TIENE FECHAS DIA/MES Y OTRAS MES/DIA: ESCRIBALAS AAAA-MM-DD.");
}
