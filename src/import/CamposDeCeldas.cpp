/*
 * Turns the cells of a row into a record's fields. The constructor marks the quantity fields so
 * that a blank cell reads as 0. armo finds each field's column, converts the cell with
 * ValorDeCelda into the shared digit buffer cifras_, and collects messages. Fields that point into
 * cifras_ hold only until the next armo.
 */
#include "import/CamposDeCeldas.h"

#include "import/TipoImportacion.h"

namespace {

// Document types 80, 86 and 87 are a CUIT; text that is not a number reads as 0 and matches none
// of them.
bool esCuit(QStringView tipoDocumento) {
    const int tipo = tipoDocumento.trimmed().toInt();
    return tipo == 80 || tipo == 86 || tipo == 87;
}

CeldaFuente celda(const QVector<CeldaFuente>& celdas, int columna) {
    return columna >= 0 && columna < celdas.size() ? celdas.at(columna) : CeldaFuente{CeldaFuente::Tipo::Vacia, {}};
}

int columnaDe(const QVector<int>& columnaDeCampo, int campo) {
    return campo >= 0 && campo < columnaDeCampo.size() ? columnaDeCampo.at(campo) : -1;
}

}  // namespace

CamposDeCeldas::CamposDeCeldas(FormatosCampo formatos, const TipoImportacion& tipo)
    : formatos_(std::move(formatos)), cantidad_(tipo.cantidadCampos()), tipoDocumento_(tipo.campoTipoDocumento() - 1) {
    for (int n : tipo.camposCantidad())
        if (n >= 1 && n <= formatos_.size()) formatos_[n - 1].vacioEsCero = true;
}

void CamposDeCeldas::incompleto(Registro& r, const QString& mensaje) {
    r.mensajes << mensaje;
    r.completo = false;
}

void CamposDeCeldas::armo(const QVector<CeldaFuente>& celdas, const QVector<int>& columnaDeCampo,
                          const ConvencionesCsv& convenciones, Registro& r) {
    cifras_.resize(0);
    escritos_.resize(0);
    r.campos.fill(QStringView(), cantidad_);
    const bool cuit = esCuit(celda(celdas, columnaDe(columnaDeCampo, tipoDocumento_)).texto);
    for (int k = 0; k < formatos_.size(); ++k) {
        const CeldaFuente c = celda(celdas, columnaDe(columnaDeCampo, k));
        const qsizetype desde = cifras_.size();
        // When the document type is a CUIT, the field right after it takes the CUIT's digits from
        // a text cell that DigitosDeCuitConGuiones accepts, bypassing ValorDeCelda.
        if (k == tipoDocumento_ + 1 && cuit && c.tipo == CeldaFuente::Tipo::Texto && DigitosDeCuitConGuiones(c.texto, cifras_)) {
            escritos_.push_back({k, desde, cifras_.size() - desde});
            continue;
        }
        const CampoDeCelda campo = ValorDeCelda::campo(c, formatos_.at(k), convenciones, cifras_);
        if (!campo.cabe) r.mensajes << MensajeExcede(formatos_.at(k));
        if (!campo.mensaje.isEmpty()) incompleto(r, campo.mensaje);
        // Formats past cantidad_ are still checked and can add messages, but they fill no field.
        if (k >= cantidad_) continue;
        r.campos[k] = campo.texto;
        if (campo.escrito) escritos_.push_back({k, desde, cifras_.size() - desde});
    }
    // Only now: writing the digits may have moved them.
    for (const Escrito& e : escritos_) r.campos[e.campo] = QStringView(cifras_).mid(e.desde, e.largo);
}
