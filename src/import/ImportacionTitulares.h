/*
 * Declares the share-holder kind as a TipoImportacion. The constructor copies the declaration, and
 * preparo fills the reference data that valido then reads. Rows get an Edit number, and the
 * document separator is " - ", wider than the "-" of the other kinds.
 */
#pragma once

#include "import/ReferenciaImportacion.h"
#include "import/TipoImportacion.h"

// Share-holder files (kind "1") into Titulares.
class ImportacionTitulares : public TipoImportacion {
public:
    explicit ImportacionTitulares(const DeclaracionImportada& declaracion) : declaracion_(declaracion) {}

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
    QStringList columnasDocumento() const override;
    QString separadorDuplicado() const override;
    // Field numbers, counted from 1, of CantidadAcciones through SaldoAcreedores.
    QVector<int> camposCantidad() const override { return {18, 19, 20, 21, 22}; }
    // Field 4 is CodigoDocumento.
    int campoTipoDocumento() const override { return 4; }

private:
    DeclaracionImportada declaracion_;
    ReferenciaImportacion referencia_;
};
