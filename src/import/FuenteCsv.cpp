#include "import/FuenteCsv.h"

#include <algorithm>
#include <optional>
#include <vector>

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
    // A field whose digits were written into cifras_.
    struct Escrito {
        int campo;
        qsizetype desde;
        qsizetype largo;
    };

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
        cifras_.resize(0);
        escritos_.resize(0);
        r.campos.fill(QStringView(), cantidad_);
        for (int k = 0; k < formatos_.size(); ++k) {
            const int columna = encabezado_->columnaDeCampo.at(k);
            const QStringView celda = columna < fila.celdas.size() ? fila.celdas.at(columna) : QStringView();
            const qsizetype desde = cifras_.size();
            const CampoDeCelda campo = CampoDeCsv(celda, formatos_.at(k), separadores, cifras_);
            if (!campo.cabe) r.mensajes << MensajeExcede(formatos_.at(k));
            if (k >= cantidad_) continue;
            r.campos[k] = campo.texto;
            if (campo.escrito) escritos_.push_back({k, desde, cifras_.size() - desde});
        }
        // Only now: writing the digits may have moved them.
        for (const Escrito& e : escritos_) r.campos[e.campo] = QStringView(cifras_).mid(e.desde, e.largo);
    }

    const FormatosCampo& formatos_;
    LectorCsv csv_;
    FilaCsv fila_;
    int cantidad_;
    std::optional<EncabezadoCsv> encabezado_;
    QString cifras_;  // the digits of the record's numbers one after another
    std::vector<Escrito> escritos_;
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
