/*
 * Declares the unit-holder kind as a TipoImportacion. The constructor copies the declaration,
 * preparo fills the reference data and the fund set, and the const hooks then read them while a
 * run validates and writes lines. Unlike foundations, these rows are numbered with Edit.
 */
#pragma once

#include <QSet>

#include "import/ReferenciaImportacion.h"
#include "import/TipoImportacion.h"

// Fund unit-holder files (kind "2") into FonInvTitulares. A line's fund must be one of the
// declaration's funds; holders are told apart per fund.
class ImportacionCuotapartistas : public TipoImportacion {
public:
    explicit ImportacionCuotapartistas(const DeclaracionImportada& declaracion) : declaracion_(declaracion) {}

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
    bool numeraEdit() const override { return true; }
    double ultimoEdit(db::Database& declaraciones, const DeclaracionImportada& declaracion) const override;
    QStringList columnasDocumento() const override;
    QString separadorDuplicado() const override;
    // Field numbers, counted from 1, of CuotaParte and ValorNominal.
    QVector<int> camposCantidad() const override { return {16, 17}; }
    // Field 2 is CodigoDocumento.
    int campoTipoDocumento() const override { return 2; }

private:
    DeclaracionImportada declaracion_;
    ReferenciaImportacion referencia_;
    QSet<double> fondos_;
};
