#include "import/FuenteCsv.h"

#include <algorithm>
#include <optional>

#include "import/EncabezadoCsv.h"
#include "import/LectorCsv.h"
#include "import/NumerosCsv.h"
#include "import/TipoImportacion.h"

namespace {

bool enBlanco(const QVector<QStringView>& celdas, qsizetype desde = 0) {
    return std::all_of(celdas.cbegin() + std::min(desde, celdas.size()), celdas.cend(),
                       [](QStringView c) { return c.trimmed().isEmpty(); });
}

class FilasCsv : public RegistrosArchivo {
public:
    FilasCsv(const FormatosCampo& formatos, LectorLineas& lector, const TipoImportacion& tipo)
        : formatos_(formatos), csv_(lector), cantidad_(tipo.cantidadCampos()) {}

    bool siguiente(Registro& r) override {
        if (terminado_) return false;
        FilaCsv& fila = fila_;
        if (!leoConDatos(fila)) return false;
        r.linea = fila.linea;
        r.mensajes.clear();
        r.completo = true;
        if (!encabezado_) return refusoEncabezado(fila, r) || siguiente(r);
        r.numero = ++registros_;
        if (fila.comillasAbiertas) return incompleto(r, FuenteCsv::mensajeComillas());
        if (!enBlanco(fila.celdas, encabezado_->columnas)) return incompleto(r, FuenteCsv::mensajeColumnas());
        armo(fila, r);
        return true;
    }

private:
    // The next row holding anything: blank rows are skipped.
    bool leoConDatos(FilaCsv& fila) {
        while (csv_.siguiente(fila))
            if (fila.comillasAbiertas || !enBlanco(fila.celdas)) return true;
        return false;
    }

    // Reads the header from the first row; answers true when it is refused, as a record of its line.
    bool refusoEncabezado(const FilaCsv& fila, Registro& r) {
        encabezado_ = LeoEncabezado(fila.celdas, formatos_);
        if (fila.comillasAbiertas) encabezado_->mensajes = QStringList{FuenteCsv::mensajeComillas()};
        if (encabezado_->mensajes.isEmpty()) return false;
        terminado_ = true;
        r.numero = 0;
        r.mensajes = encabezado_->mensajes;
        r.completo = false;
        return true;
    }

    bool incompleto(Registro& r, const QString& mensaje) {
        r.mensajes << mensaje;
        r.completo = false;
        terminado_ = terminado_ || mensaje == FuenteCsv::mensajeComillas();
        return true;
    }

    void armo(const FilaCsv& fila, Registro& r) {
        const SeparadoresNumero separadores = SeparadoresDeCsv(csv_.separador());
        texto_.resize(0);
        limites_.resize(0);
        for (int k = 0; k < formatos_.size(); ++k) {
            const int columna = encabezado_->columnaDeCampo.at(k);
            const QStringView celda = columna < fila.celdas.size() ? fila.celdas.at(columna) : QStringView();
            if (!AgregoCampo(celda, formatos_.at(k), separadores, texto_)) r.mensajes << MensajeExcede(formatos_.at(k));
            limites_ << texto_.size();
        }
        r.campos.resize(cantidad_);
        qsizetype desde = 0;
        for (int k = 0; k < cantidad_; ++k) {
            const qsizetype hasta = k < limites_.size() ? limites_.at(k) : desde;
            r.campos[k] = QStringView(texto_).mid(desde, hasta - desde);
            desde = hasta;
        }
    }

    const FormatosCampo& formatos_;
    LectorCsv csv_;
    FilaCsv fila_;
    int cantidad_;
    std::optional<EncabezadoCsv> encabezado_;
    QString texto_;  // the record's fields one after another
    QVector<qsizetype> limites_;
    qint64 registros_ = 0;
    bool terminado_ = false;
};

}  // namespace

FuenteCsv::FuenteCsv(FormatosCampo formatos) : formatos_(std::move(formatos)) {}

std::unique_ptr<RegistrosArchivo> FuenteCsv::registros(LectorLineas& lector, const TipoImportacion& tipo) const {
    return std::make_unique<FilasCsv>(formatos_, lector, tipo);
}

QString FuenteCsv::mensajeComillas() { return QStringLiteral("EL REGISTRO TIENE COMILLAS SIN CERRAR."); }

QString FuenteCsv::mensajeColumnas() { return QStringLiteral("EL REGISTRO TIENE MAS COLUMNAS QUE EL ENCABEZADO."); }
