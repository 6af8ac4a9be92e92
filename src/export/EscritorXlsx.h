#pragma once

#include <QByteArray>
#include <QVector>

#include "export/EscritorPlanilla.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace exportacion {

// An .xlsx workbook of one sheet, written row by row in the library's constant-memory mode (each
// row goes to a temporary file as soon as the next one starts), so a million rows take no more
// memory than one. Texts are text cells (codes keep their zeros, and the sheet does not flag
// them as numbers stored as text), amounts numbers, the percentage "0.00%", dates "dd/mm/aaaa";
// the header row is bold and stays in view; each column as wide as its widest cell.
class EscritorXlsx : public EscritorPlanilla {
public:
    // The most data rows a sheet holds below its header.
    static constexpr qint64 kFilasMaximas = 1048575;

    EscritorXlsx(const QString& ruta, const QString& carpetaTemporal, const QString& hoja);
    ~EscritorXlsx() override;
    void encabezado(const FormatosCampo& formatos) override;
    void fila(const QVector<Celda>& celdas) override;
    bool cierro() override;

    // The width a cell takes, in characters, as its format shows it.
    static int AnchoCelda(const Celda& celda);

private:
    void escribo(int columna, const Celda& celda);
    void reviso(int error);
    void anchos();

    QByteArray ruta_;
    QByteArray temporal_;
    lxw_workbook* libro_ = nullptr;
    lxw_worksheet* hoja_ = nullptr;
    lxw_format* negrita_ = nullptr;
    lxw_format* texto_ = nullptr;
    lxw_format* entero_ = nullptr;
    lxw_format* decimal_ = nullptr;
    lxw_format* porcentaje_ = nullptr;
    lxw_format* fecha_ = nullptr;
    QVector<int> anchos_;
    QByteArray utf8_;
    quint32 fila_ = 0;
};

}  // namespace exportacion
