#include "import/FuentePlanilla.h"

#include <optional>

#include "import/CamposDeCeldas.h"
#include "import/EncabezadoCsv.h"
#include "import/FuenteCsv.h"
#include "import/LecturaHoja.h"
#include "import/LectorLineas.h"
#include "import/LibroPlanilla.h"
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

private:
    QVector<QString> textos_;
    QVector<QStringView> vistas_;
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
        if (!lectura_) {
            retenida_ = libro_->memoriaRetenida();  // the thread owns the workbook from now on
            lectura_ = std::make_unique<LecturaHoja>(*libro_);
        }
        actual_ = lectura_->siguiente();
        if (!actual_) {
            terminado_ = true;
            lectura_.reset();  // the thread is done with the workbook
            // The rows handed out are kept only once their part proves whole.
            libro_->terminoLectura();
            const QString falla = libro_->falla();
            libro_.reset();  // its shared strings are no part of the commit's memory
            retenida_ = 0;
            if (!falla.isEmpty()) return deArchivo(r, falla);
            return registros_ == 0 && deArchivo(r, LectorLineas::mensajeVacio());
        }
        armo(r);
        return true;
    }

    QString nota() const override {
        return hoja_.isEmpty() ? QString() : QStringLiteral("SE LEYO LA HOJA \"%1\" DE LA PLANILLA.").arg(hoja_.toUpper());
    }

    std::optional<int> porcentaje() const override {
        return lectura_ ? lectura_->porcentaje() : 0;
    }

    qint64 memoriaRetenida() const override { return retenida_; }

private:
    bool deArchivo(Registro& r, const QString& mensaje) {
        terminado_ = true;
        r.linea = r.numero = 0;
        r.mensajes = QStringList{mensaje};
        r.completo = false;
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
            actual_ = &fila_;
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
            if (!encabezado.mensajes.isEmpty()) return rechazo(r, actual_->numero, encabezado.mensajes);
            encabezado_ = encabezado;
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

    void armo(Registro& r) {
        const FilaPlanilla& fila = *actual_;
        r.linea = fila.numero;
        r.numero = ++registros_;
        r.mensajes.clear();
        r.completo = true;
        if (fila.masColumnas) return CamposDeCeldas::incompleto(r, FuenteCsv::mensajeColumnas());
        const FormatosCampo& formatos = campos_.formatos();
        for (int k = 0; k < formatos.size(); ++k) {
            const int c = encabezado_->columnaDeCampo.at(k);
            if (fila.celda(c).tipo == CeldaPlanilla::Tipo::Error)
                CamposDeCeldas::incompleto(r, MensajeCeldaConError(formatos.at(k), fila.celda(c).texto));
        }
        if (!r.completo) return;
        campos_.armo(textos_.de(fila), encabezado_->columnaDeCampo, ConvencionesPlanilla(), r);
    }

    CamposDeCeldas campos_;
    QString ruta_;
    QString pedida_;
    QString hoja_;
    std::unique_ptr<LibroPlanilla> libro_;
    std::optional<EncabezadoCsv> encabezado_;
    FilaPlanilla fila_;  // the header row
    const FilaPlanilla* actual_ = nullptr;  // the row being made a record
    std::unique_ptr<LecturaHoja> lectura_;  // the rows after the header
    TextosDeFila textos_;
    qint64 registros_ = 0;
    qint64 retenida_ = 0;
    bool terminado_ = false;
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
