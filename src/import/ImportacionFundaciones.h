#pragma once

#include "import/ReferenciaImportacion.h"
#include "import/ReglasImportacionFundaciones.h"
#include "import/TipoImportacion.h"

// The declaration's four amounts, which a foundation file does not carry.
struct ImportesDeclaracion {
    double patrimonioNeto = 0;
    double pnActividadExenta = 0;
    double totalesAnuales = 0;
    double taActividadExenta = 0;
};

// Foundation files (kind "3") into Fundaciones. When the declaration's rows are replaced, or it
// has none, the first line's row carries the amounts; every other row carries zeros, so adding
// to existing rows keeps the existing amounts row.
class ImportacionFundaciones : public TipoImportacion {
public:
    ImportacionFundaciones(const DeclaracionImportada& declaracion, const ImportesDeclaracion& importes)
        : declaracion_(declaracion), importes_(importes) {}

    QString tipo() const override;
    int cantidadCampos() const override;
    int longitudRegistro() const override;
    QString mensajeLongitud() const override;
    void preparo(db::Database& referencia, db::Database& declaraciones, bool reemplaza) override;
    QStringList valido(const Campos& campos) const override;
    QStringList columnasStaging() const override;
    void valores(const Campos& campos, const FilaStaging& fila, ValoresStaging& valores) const override;
    QString tablaFinal() const override;
    QStringList columnasFinal() const override;
    bool numeraEdit() const override { return false; }
    QStringList columnasDocumento() const override;
    QString separadorDuplicado() const override;
    QVector<int> camposCantidad() const override { return {}; }
    int campoTipoDocumento() const override { return 1; }

private:
    DeclaracionImportada declaracion_;
    ImportesDeclaracion importes_;
    bool conImportes_ = false;
    ContextoFundacion contexto_;
    ReferenciaImportacion referencia_;
};
