#pragma once

#include "import/LibroPlanilla.h"

// An OpenDocument spreadsheet: content.xml holds every sheet one after another, read in one
// pass. Repeated rows and cells (table:number-rows-repeated, -columns-repeated) are expanded
// only where they hold something: a suite writes thousands of repeated empty cells and rows
// after the data, which cost nothing; a repetition that holds something past the size of a
// sheet is refused.
class LibroOds : public LibroPlanilla {
public:
    bool siguienteHoja(QString& nombre) override;
    bool siguienteFila(FilaPlanilla& fila) override;

protected:
    std::optional<QString> preparo() override;

private:
    bool leoFila(FilaPlanilla& fila);
    bool leoCelda(FilaPlanilla& fila, int& columna);
    bool leoTexto(QString& texto);

    bool enHoja_ = false;
    qint64 fila_ = 0;          // the last row read
    FilaPlanilla repetida_;    // a row that holds something and is repeated
    qint64 pendientes_ = 0;    // times it is still to be handed out
    CeldaPlanilla celda_;
};
