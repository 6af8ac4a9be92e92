#include "import/FuentePlanilla.h"

#include <deque>
#include <optional>

#include "import/CamposDeCeldas.h"
#include "import/EncabezadoCsv.h"
#include "import/FuenteCsv.h"
#include "import/LecturaHoja.h"
#include "import/LectorLineas.h"
#include "import/LibroPlanilla.h"
#include "import/NotasHoja.h"
#include "import/PruebasArchivo.h"
#include "import/TipoImportacion.h"

namespace {

QString nombres(const QStringList& hojas) {
    QStringList citadas;
    for (const QString& h : hojas) citadas << QLatin1Char('"') + h + QLatin1Char('"');
    return citadas.join(QStringLiteral(", "));
}

// The texts a row's cells give their fields, in memory kept from row to row.
class TextosDeFila {
public:
    const QVector<QStringView>& de(const FilaPlanilla& fila) {
        if (textos_.size() < fila.columnas) textos_.resize(fila.columnas);
        vistas_.resize(fila.columnas);
        for (int c = 0; c < fila.columnas; ++c) vistas_[c] = TextoDeCelda(fila.celdas.at(c), textos_[c]);
        return vistas_;
    }
    // The row's cells as ValorDeCelda reads them.
    const QVector<CeldaFuente>& celdas(const FilaPlanilla& fila) {
        if (textos_.size() < fila.columnas) textos_.resize(fila.columnas);
        celdas_.resize(fila.columnas);
        for (int c = 0; c < fila.columnas; ++c) celdas_[c] = CeldaFuenteDe(fila.celdas.at(c), textos_[c]);
        return celdas_;
    }

private:
    QVector<QString> textos_;
    QVector<QStringView> vistas_;
    QVector<CeldaFuente> celdas_;
};

// A row held back until the texts of the sheet prove how to read it.
struct Pendiente {
    FilaPlanilla fila;  // its own copy
    qint64 numero = 0;
    PruebasArchivo::Dudas dudas;
    qint64 bytes = 0;
};

// Reads into `fila` the first row holding anything of the sheet just entered, and the header it
// makes; nothing when the sheet has no such row or the workbook fails.
std::optional<EncabezadoCsv> encabezadoDeHoja(LibroPlanilla& libro, FilaPlanilla& fila, const FormatosCampo& formatos,
                                              TextosDeFila& textos) {
    if (!libro.siguienteFila(fila)) return std::nullopt;
    return LeoEncabezado(textos.de(fila), formatos);
}

class FilasPlanilla : public RegistrosArchivo {
public:
    FilasPlanilla(const FormatosCampo& formatos, const TipoImportacion& tipo, const QString& ruta, const QString& hoja)
        : campos_(formatos, tipo), ruta_(ruta), pedida_(hoja) {}

    bool siguiente(Registro& r) override {
        if (terminado_) return false;
        if (!libro_ && !abro(r)) return true;
        if (!encabezado_) return eligoHoja(r) ? siguiente(r) : true;
        for (;;) {
            if (pruebas_.mezclaPorAvisar()) return aviso(r, PruebasArchivo::mensajeFechasMezcladas());
            if (!pendientes_.empty() && (leida_ || pruebas_.resuelto(pendientes_.front().dudas))) return entregoPendiente(r);
            if (leida_) return termino(r);
            if (!lectura_) {
                retenida_ = libro_->memoriaRetenida();  // the thread owns the workbook from now on
                lectura_ = std::make_unique<LecturaHoja>(*libro_);
            }
            const FilaPlanilla* fila = lectura_->siguiente();
            if (!fila) {
                leida_ = true;
                lectura_.reset();  // the thread is done with the workbook
                pruebas_.decidoSinPruebas();
                continue;
            }
            const qint64 numero = ++registros_;
            if (fila->oculta) notas_.filaOculta(fila->numero);
            const PruebasArchivo::Dudas dudas = observo(*fila);
            if (pendientes_.empty() && pruebas_.resuelto(dudas)) {
                armo(*fila, numero, r);
                return true;
            }
            retengo(*fila, numero, dudas);
        }
    }

    QStringList notas() const override {
        if (hoja_.isEmpty()) return {};
        return QStringList{QStringLiteral("SE LEYO LA HOJA \"%1\" DE LA PLANILLA.").arg(hoja_.toUpper())} + notas_.textos();
    }

    std::optional<int> porcentaje() const override {
        return lectura_ ? lectura_->porcentaje() : 0;
    }

    qint64 memoriaRetenida() const override { return retenida_; }

private:
    static bool aviso(Registro& r, const QString& mensaje) {
        r.linea = r.numero = 0;
        r.mensajes = QStringList{mensaje};
        r.completo = false;
        return true;
    }

    bool deArchivo(Registro& r, const QString& mensaje) {
        terminado_ = true;
        return aviso(r, mensaje);
    }

    // Every row is handed out: the workbook is closed, its failure or its lack of rows told.
    bool termino(Registro& r) {
        terminado_ = true;
        // The rows handed out are kept only once their part proves whole.
        libro_->terminoLectura();
        const QString falla = libro_->falla();
        notas_.combinadas(libro_->combinadas(), encabezado_ ? filaEncabezado_ : 0);
        libro_.reset();  // its shared strings are no part of the commit's memory
        retenida_ = 0;
        if (!falla.isEmpty()) return deArchivo(r, falla);
        return registros_ == 0 && deArchivo(r, LectorLineas::mensajeVacio());
    }

    // Takes what the row's texts in number and date columns prove of the sheet's texts.
    PruebasArchivo::Dudas observo(const FilaPlanilla& fila) {
        PruebasArchivo::Dudas dudas;
        const FormatosCampo& formatos = campos_.formatos();
        for (int k = 0; k < formatos.size(); ++k) {
            const int columna = encabezado_->columnaDeCampo.at(k);
            if (columna < 0) continue;
            const CeldaPlanilla& c = fila.celda(columna);
            if (c.tipo != CeldaPlanilla::Tipo::Texto) continue;  // a typed cell is read one way only
            if (formatos.at(k).clase == FormatoCampo::Clase::Numero) pruebas_.observoNumero(c.texto, dudas);
            else if (formatos.at(k).clase == FormatoCampo::Clase::Fecha) pruebas_.observoFecha(c.texto, dudas);
        }
        return dudas;
    }

    void retengo(const FilaPlanilla& fila, qint64 numero, const PruebasArchivo::Dudas& dudas) {
        Pendiente p{fila, numero, dudas, 0};
        // Only the row's own cells: the rest of its memory belongs to the reading thread.
        p.fila.celdas = QVector<CeldaPlanilla>(fila.celdas.cbegin(), fila.celdas.cbegin() + fila.columnas);
        for (const CeldaPlanilla& c : p.fila.celdas) p.bytes += 2 * c.texto.size() + static_cast<qint64>(sizeof(CeldaPlanilla)) + 16;
        retenidos_ += p.bytes;
        pendientes_.push_back(std::move(p));
        if (pendientes_.size() >= PruebasArchivo::kPendientesMaximo || retenidos_ >= PruebasArchivo::kRetenidoMaximo)
            pruebas_.decidoSinPruebas();
    }

    bool entregoPendiente(Registro& r) {
        entregado_ = std::move(pendientes_.front());
        pendientes_.pop_front();
        retenidos_ -= entregado_.bytes;
        armo(entregado_.fila, entregado_.numero, r);
        return true;
    }

    bool abro(Registro& r) {
        QString falla;
        libro_ = LibroPlanilla::abro(ruta_, falla);
        if (!libro_) deArchivo(r, falla);
        return libro_ != nullptr;
    }

    // Finds the sheet and reads its header; false when the workbook is refused, with `r` saying why.
    bool eligoHoja(Registro& r) {
        QStringList vistas;
        for (QString nombre; libro_->siguienteHoja(nombre);) {
            vistas << nombre;
            if (!pedida_.isEmpty() && nombre.compare(pedida_, Qt::CaseInsensitive) != 0) continue;
            const std::optional<EncabezadoCsv> leido = encabezadoDeHoja(*libro_, fila_, campos_.formatos(), textos_);
            if (!leido) {
                if (!libro_->falla().isEmpty()) break;
                if (pedida_.isEmpty()) continue;
                return rechazo(r, 0, {LectorLineas::mensajeVacio()});
            }
            const EncabezadoCsv& encabezado = *leido;
            if (!encabezado.mensajes.isEmpty() && pedida_.isEmpty()) continue;
            hoja_ = nombre;
            // The sheet asked for: its header's faults at its row, as a CSV file's.
            if (!encabezado.mensajes.isEmpty()) return rechazo(r, fila_.numero, encabezado.mensajes);
            encabezado_ = encabezado;
            filaEncabezado_ = fila_.numero;
            libro_->limito(encabezado.columnas);
            return true;
        }
        return rechazo(r, 0, {pedida_.isEmpty() ? FuentePlanilla::mensajeSinColumnas(vistas)
                                                : FuentePlanilla::mensajeSinHoja(pedida_, vistas)});
    }

    // Refuses the workbook for what its sheets hold, once the part being read proves whole: the
    // failure of a damaged one (or any other) is told instead, since what was read from it
    // proves nothing. Always false.
    bool rechazo(Registro& r, qint64 linea, const QStringList& mensajes) {
        const bool entero = libro_->terminoLectura();
        deArchivo(r, entero ? QString() : libro_->falla());
        if (entero) {
            r.linea = linea;
            r.mensajes = mensajes;
        }
        return false;
    }

    void armo(const FilaPlanilla& fila, qint64 numero, Registro& r) {
        r.linea = fila.numero;
        r.numero = numero;
        r.mensajes.clear();
        r.completo = true;
        if (fila.masColumnas) return CamposDeCeldas::incompleto(r, FuenteCsv::mensajeColumnas());
        campos_.armo(textos_.celdas(fila), encabezado_->columnaDeCampo, pruebas_.convenciones(), r);
    }

    CamposDeCeldas campos_;
    QString ruta_;
    QString pedida_;
    QString hoja_;
    std::unique_ptr<LibroPlanilla> libro_;
    std::optional<EncabezadoCsv> encabezado_;
    FilaPlanilla fila_;  // the header row
    qint64 filaEncabezado_ = 0;
    std::unique_ptr<LecturaHoja> lectura_;  // the rows after the header
    TextosDeFila textos_;
    qint64 registros_ = 0;
    qint64 retenida_ = 0;
    bool leida_ = false;  // every row of the sheet is read
    bool terminado_ = false;
    // A workbook's texts are read as a person wrote them: its own numbers carry no marks.
    PruebasArchivo pruebas_{QLatin1Char('.')};
    std::deque<Pendiente> pendientes_;
    qint64 retenidos_ = 0;  // bytes of the rows held back
    Pendiente entregado_;
    NotasHoja notas_;
};

}  // namespace

FuentePlanilla::FuentePlanilla(FormatosCampo formatos, QString ruta, QString hoja)
    : formatos_(std::move(formatos)), ruta_(std::move(ruta)), hoja_(std::move(hoja)) {}

std::unique_ptr<RegistrosArchivo> FuentePlanilla::registros(LectorLineas&, const TipoImportacion& tipo) const {
    return std::make_unique<FilasPlanilla>(formatos_, tipo, ruta_, hoja_);
}

QString FuentePlanilla::mensajeSinHoja(const QString& hoja, const QStringList& hojas) {
    return QStringLiteral("La planilla no tiene la hoja \"%1\". Hojas: %2.").arg(hoja, nombres(hojas));
}

QString FuentePlanilla::mensajeSinColumnas(const QStringList& hojas) {
    return QStringLiteral("Ninguna hoja tiene las columnas de esta importación. Hojas: %1.")
        .arg(nombres(hojas));
}

HojasDeLibro HojasConColumnas(const QString& ruta, const FormatosCampo& formatos, QString& falla) {
    const auto libro = LibroPlanilla::abro(ruta, falla);
    if (!libro) return {};
    // Only a choice is offered from it: nothing read is kept, and the import checks what it reads.
    libro->verificoHojasPasadas(false);
    HojasDeLibro hojas;
    FilaPlanilla fila;
    TextosDeFila textos;
    for (QString nombre; libro->siguienteHoja(nombre);) {
        if (hojas.conColumnas < 0) {
            const std::optional<EncabezadoCsv> encabezado = encabezadoDeHoja(*libro, fila, formatos, textos);
            if (encabezado && encabezado->mensajes.isEmpty()) hojas.conColumnas = static_cast<int>(hojas.nombres.size());
        }
        hojas.nombres << nombre;
    }
    if (!libro->falla().isEmpty()) {
        falla = libro->falla();
        return {};
    }
    return hojas;
}
