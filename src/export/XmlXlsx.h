#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVector>
#include <optional>
#include <string>
#include <utility>

#include "import/FormatosCampo.h"

// The pieces of an .xlsx package written by hand: the fixed parts, the sheet's opening and
// closing, and the text of each value inside the sheet.
namespace exportacion::xlsx {

// Cell styles of styles.xml, by their index.
enum Estilo { Normal = 0, Negrita = 1, Texto = 2, Entero = 3, Decimal = 4, Porcentaje = 5, Fecha = 6 };

// Appends a text as XML content (or as an attribute's value, quotes escaped too), in UTF-8.
// Characters XML 1.0 does not allow (controls but tab and line feed, U+FFFE, U+FFFF) are written
// _xHHHH_, as the suites write them, and so is the "_" of a text that already looks like such
// an escape, so that a suite shows the text as it is.
void AgregoTexto(std::string& xml, QStringView texto, bool atributo = false);
// Whether a text needs xml:space="preserve" for its blanks at either end to stay.
bool ConEspaciosEnBorde(QStringView texto);

// Appends a number in the C locale with the fewest digits that read back to the same double.
void AgregoNumero(std::string& xml, double valor);

// The serial day number of the 1900 base, as the suites count it (with their 29/02/1900);
// nullopt before 01/01/1900, which has none.
std::optional<qint64> SerieDeFecha(const QDate& dia);

// "A", "B", ... "Z", "AA" for column 0, 1, ... 25, 26.
std::string LetrasDeColumna(int columna);

// The width of a column, in characters, from what the layout says of its field: its header
// and the widest value it can hold as the sheet shows it.
int AnchoColumna(const FormatoCampo& formato);

// Whether the sheet of a layout could pass 4 GB at the most rows a sheet holds, each cell as
// long as its field: its zip entry then needs zip64. Without it, an entry that passes 4 GB all
// the same must be stopped (ZipEscritura::kMaximoSinZip64).
bool HojaNecesitaZip64(const FormatosCampo& formatos, qint64 filasMaximas);

// Every part of the package but the sheet, by its name in the archive.
QVector<std::pair<const char*, std::string>> PartesFijas(const QString& nombreHoja);
extern const char* const kEntradaHoja;

// The sheet up to its first row: the header row frozen in view, the columns' widths.
std::string InicioHoja(const QVector<int>& anchos);
// The sheet from its last row on.
std::string FinHoja();

}  // namespace exportacion::xlsx
