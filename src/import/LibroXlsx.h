#pragma once

#include <QHash>
#include <vector>

#include "import/LibroPlanilla.h"

// An Office Open XML workbook: xl/workbook.xml names the sheets and their order, its
// relationships where each sheet is; the shared strings are held in one buffer; the cell
// styles tell percentages and dates apart from plain numbers.
class LibroXlsx : public LibroPlanilla {
public:
    bool siguienteHoja(QString& nombre) override;
    bool siguienteFila(FilaPlanilla& fila) override;

protected:
    std::optional<QString> preparo() override;

private:
    enum class Formato : char { General, Porcentaje, Fecha };
    struct Hoja {
        QString nombre;
        QString entrada;
    };

    std::optional<QString> leoLibro(QHash<QString, QString>& destinos);
    std::optional<QString> leoRelaciones(QHash<QString, QString>& destinos, QString& compartidas);
    std::optional<QString> leoEstilos();
    std::optional<QString> leoCompartidas(const QString& entrada);
    bool leoCelda(FilaPlanilla& fila, int& columna);
    void tipoCelda(QStringView tipo, int estilo, const QString& valor, CeldaPlanilla& celda) const;

    std::vector<Hoja> hojas_;
    size_t siguiente_ = 0;
    bool base1904_ = false;
    std::vector<Formato> estilos_;
    QString compartidas_;                // every shared string one after another
    std::vector<qsizetype> inicios_;     // where each begins in compartidas_, and the end
    qint64 fila_ = 0;                    // the last row read
    bool enDatos_ = false;
    CeldaPlanilla celda_;
    QString valor_;
};
