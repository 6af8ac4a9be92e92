#pragma once

#include <QFile>

#include "export/EscritorPlanilla.h"

namespace exportacion {

// A CSV file as a spreadsheet in a Spanish locale saves it, so the import reads it back without
// guessing: ";" between cells, Windows-1252, CR LF; whole numbers without separators, the
// percentage with a decimal comma and its two decimals ("16,96%", which proves the mark), dates
// aaaa-mm-dd (never read two ways); a cell holding ";", '"' or a line break in quotes.
class EscritorCsv : public EscritorPlanilla {
public:
    // `nombre`: the file as messages name it (`ruta` when empty).
    explicit EscritorCsv(const QString& ruta, const QString& nombre = {});
    void encabezado(const FormatosCampo& formatos) override;
    void fila(const QVector<Celda>& celdas) override;
    bool cierro() override;

    // A cell's text in the file.
    static QString TextoCelda(const Celda& celda);

private:
    void agrego(const QString& linea);
    void vuelco();
    // Keeps the failure of the file's last call, with its cause.
    void falloArchivo();

    QFile archivo_;
    QByteArray pendiente_;
    QString linea_;
    qint64 filas_ = 0;
};

}  // namespace exportacion
