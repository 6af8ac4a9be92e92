/*
 * Chooses how a file's lines become fields. A workbook or a CSV is read by its named columns
 * through the kind's layout formats; any other file is read by fixed positions from the working
 * copy. For fixed positions, LineasPorPosiciones wraps a LectorLineas and hands each line to
 * CortePorPosiciones. Each line becomes a numbered Registro, marked incomplete when its length
 * does not fit or the reader reports a problem.
 */
#include "import/FuenteCampos.h"

#include <algorithm>

#include "import/FuenteCsv.h"
#include "import/FuentePlanilla.h"
#include "import/LibroPlanilla.h"
#include "import/LectorLineas.h"
#include "import/TipoImportacion.h"

namespace {

class LineasPorPosiciones : public RegistrosArchivo {
public:
    LineasPorPosiciones(const CortePorPosiciones& corte, LectorLineas& lector, const TipoImportacion& tipo)
        : corte_(corte), lector_(lector), tipo_(tipo) {}

    bool siguiente(Registro& r) override {
        if (!lector_.siguiente(linea_)) return false;
        // Line and record numbers both count the lines read, starting at 1.
        r.linea = r.numero = ++leidas_;
        r.mensajes.clear();
        r.completo = corte_.corto(linea_, tipo_.cantidadCampos(), r.campos);
        if (!r.completo) r.mensajes << tipo_.mensajeLongitud();
        // A message from the reader also marks the line incomplete, even when its cut fits.
        if (!lector_.mensajeLinea().isEmpty()) {
            r.mensajes << lector_.mensajeLinea();
            r.completo = false;
        }
        return true;
    }

private:
    const CortePorPosiciones& corte_;
    LectorLineas& lector_;
    const TipoImportacion& tipo_;
    QString linea_;
    qint64 leidas_ = 0;
};

}  // namespace

CortePorPosiciones::CortePorPosiciones(Posiciones posiciones, qint64 longitudRegistro)
    : posiciones_(std::move(posiciones)), longitudRegistro_(longitudRegistro) {}

bool CortePorPosiciones::corto(const QString& linea, int cantidad, Campos& campos) const {
    campos.resize(cantidad);
    // A line shorter than the record length is incomplete and its fields are not cut.
    if (linea.size() < longitudRegistro_) return false;
    const QStringView texto(linea);
    qint64 suma = 0;
    for (int k = 0; k < cantidad; ++k) {
        // A field past the position table gets an empty position, and so an empty view.
        const PosicionCampo p = k < posiciones_.size() ? posiciones_.at(k) : PosicionCampo{};
        const qint64 desde = p.desde - 1;
        const bool dentro = p.desde > 0 && p.longitud > 0 && desde < texto.size();
        // A field running past the end of the line is cut short there: start 10, length 5 on a
        // 12-character line gives 3 characters.
        campos[k] = dentro ? texto.mid(desde, std::min(p.longitud, texto.size() - desde)) : QStringView();
        suma += campos[k].size();
    }
    // Complete only when the lengths of the cut fields add up exactly to the record length: fields
    // 1–5 and 6–10 fit a record of 10.
    return suma == longitudRegistro_;
}

std::unique_ptr<RegistrosArchivo> CortePorPosiciones::registros(LectorLineas& lector, const TipoImportacion& tipo) const {
    return std::make_unique<LineasPorPosiciones>(*this, lector, tipo);
}

bool EsArchivoCsv(const QString& ruta) { return ruta.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive); }

bool NombraColumnas(const QString& ruta) { return EsArchivoCsv(ruta) || EsPlanilla(ruta); }

std::unique_ptr<FuenteCampos> CreoFuenteCampos(db::Database& declaraciones, const TipoImportacion& tipo,
                                               const QString& ruta, const QString& hoja) {
    // A workbook is tested before a CSV, and the path alone decides the source.
    if (EsPlanilla(ruta))
        return std::make_unique<FuentePlanilla>(FormatosDeDisenio(LeoDisenio(declaraciones, tipo.tipo())), ruta, hoja);
    if (EsArchivoCsv(ruta)) return std::make_unique<FuenteCsv>(FormatosDeDisenio(LeoDisenio(declaraciones, tipo.tipo())));
    return std::make_unique<CortePorPosiciones>(LeoPosiciones(declaraciones), tipo.longitudRegistro());
}
