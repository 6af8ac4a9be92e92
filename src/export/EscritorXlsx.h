#pragma once

#include <QVector>
#include <memory>
#include <string>

#include "export/EscritorPlanilla.h"

namespace exportacion {

class ZipEscritura;

// An .xlsx workbook of one sheet, its XML written straight into its zip entry row by row, so a
// million rows take no more memory than one and no temporary file. Texts are inline text cells
// (codes keep their zeros, and the sheet does not flag them as numbers stored as text), amounts
// numbers, the percentage "0.00%", dates "dd/mm/yyyy"; the header row is bold and stays in view;
// each column as wide as its field can be, decided from the layout before the first row.
class EscritorXlsx : public EscritorPlanilla {
public:
    // The most data rows a sheet holds below its header.
    static constexpr qint64 kFilasMaximas = 1048575;

    // `nombre`: the file as messages name it (`ruta` when empty).
    EscritorXlsx(const QString& ruta, const QString& hoja, const QString& nombre = {});
    ~EscritorXlsx() override;
    void encabezado(const FormatosCampo& formatos) override;
    void fila(const QVector<Celda>& celdas) override;
    bool cierro() override;

private:
    void abroHoja(const QVector<int>& anchos, bool zip64);
    void empiezoFila();
    void celda(int columna, const Celda& celda);
    void celdaTexto(QStringView texto);
    void celdaNumero(int columna, double valor, int estilo);
    void inicioCelda(int columna, int estilo);
    void vuelco();
    void reviso(bool bien);

    std::unique_ptr<ZipEscritura> zip_;
    bool enHoja_ = false;
    bool zip64_ = false;
    std::string xml_;
    std::string fila_;  // the current row's number
    std::vector<std::string> columnas_;  // each column's letters
    qint64 filas_ = 0;
};

}  // namespace exportacion
