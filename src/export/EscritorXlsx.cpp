/*
 * Streams a one-sheet workbook into a zip archive. The constructor opens the ZipEscritura and
 * writes the fixed package parts; the sheet entry opens on encabezado, or on the first fila when
 * there is no header. Each row's cells are appended to xml_, and vuelco deflates that buffer once
 * it reaches kVuelco bytes. cierro ends the sheet, flushes and closes the zip. Every failure goes
 * through fallo or reviso, and the public calls return early once one is kept, so nothing more
 * reaches the zip.
 */
#include "export/EscritorXlsx.h"

#include <cmath>

#include "export/XmlXlsx.h"
#include "export/ZipEscritura.h"

namespace exportacion {

namespace {

constexpr size_t kVuelco = 256 * 1024;  // bytes of XML gathered before each deflate

}  // namespace

EscritorXlsx::EscritorXlsx(const QString& ruta, const QString& hoja, const QString& nombre)
    : EscritorPlanilla(nombre.isEmpty() ? ruta : nombre), zip_(std::make_unique<ZipEscritura>(ruta)) {
    if (zip_->fallo()) {
        fallo(QStringLiteral("No se puede crear la planilla %1: %2").arg(this->nombre(), zip_->causa()));
        return;
    }
    for (const auto& [nombre, contenido] : xlsx::PartesFijas(hoja)) reviso(zip_->entrada(nombre, contenido));
    // A row can push the buffer past kVuelco before fila checks it, so the headroom spares most
    // reallocations.
    xml_.reserve(kVuelco + 64 * 1024);
}

EscritorXlsx::~EscritorXlsx() = default;

void EscritorXlsx::reviso(bool bien) {
    if (!bien) fallo(QStringLiteral("No se puede escribir la planilla %1: %2").arg(nombre(), zip_->causa()));
}

void EscritorXlsx::abroHoja(const QVector<int>& anchos, bool zip64) {
    zip64_ = zip64;
    enHoja_ = true;
    reviso(zip_->abroEntrada(xlsx::kEntradaHoja, zip64));
    xml_ += xlsx::InicioHoja(anchos);
}

void EscritorXlsx::encabezado(const FormatosCampo& formatos) {
    // A second header, or a header after rows, is ignored because the sheet is already open.
    if (fallo() || enHoja_) return;
    QVector<int> anchos;
    for (const FormatoCampo& f : formatos) anchos << xlsx::AnchoColumna(f);
    // The entry's zip64 choice is made here, when it opens, from the worst case of kFilasMaximas
    // rows of this layout.
    abroHoja(anchos, xlsx::HojaNecesitaZip64(formatos, kFilasMaximas));
    fila_ = "1";
    xml_ += "<row r=\"1\">";
    for (int c = 0; c < formatos.size(); ++c) {
        inicioCelda(c, xlsx::Negrita);
        celdaTexto(formatos.at(c).descripcion);
    }
    xml_ += "</row>";
}

void EscritorXlsx::fila(const QVector<Celda>& celdas) {
    if (fallo()) return;
    // The rejected row is still counted, but the kept failure stops every later call.
    if (++filas_ > kFilasMaximas) {
        fallo(QStringLiteral("La declaración tiene más filas de las %1 que admite una hoja .xlsx: expórtela a un "
                             "archivo .csv.")
                  .arg(kFilasMaximas));
        return;
    }
    // Rows without a header above: nothing tells how long they are, so the entry takes zip64.
    if (!enHoja_) abroHoja({}, true);
    // The header is row 1, so data row n is "n+1": the first row (filas_ = 1) is "2", with or
    // without a header.
    fila_ = std::to_string(filas_ + 1);
    xml_ += "<row r=\"" + fila_ + "\">";
    for (int c = 0; c < celdas.size(); ++c) celda(c, celdas.at(c));
    xml_ += "</row>";
    if (xml_.size() >= kVuelco) vuelco();
}

void EscritorXlsx::inicioCelda(int columna, int estilo) {
    // The letters are cached and grown only as far as needed: column 27 adds "AB".
    while (static_cast<size_t>(columna) >= columnas_.size())
        columnas_.push_back(xlsx::LetrasDeColumna(static_cast<int>(columnas_.size())));
    xml_ += "<c r=\"";
    xml_ += columnas_[static_cast<size_t>(columna)];
    xml_ += fila_;
    xml_ += "\" s=\"";
    // One digit only, which covers the Estilo values 0 to 6.
    xml_ += static_cast<char>('0' + estilo);
    xml_ += '"';
}

void EscritorXlsx::celdaTexto(QStringView texto) {
    // inicioCelda leaves the tag open; this closes it and makes the cell an inline string.
    xml_ += xlsx::ConEspaciosEnBorde(texto) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
    xlsx::AgregoTexto(xml_, texto);
    xml_ += "</t></is></c>";
}

void EscritorXlsx::celdaNumero(int columna, double valor, int estilo) {
    if (!std::isfinite(valor)) {
        // No cell holds it as a number; its text keeps what was stored.
        inicioCelda(columna, xlsx::Texto);
        celdaTexto(QString::number(valor));
        return;
    }
    inicioCelda(columna, estilo);
    xml_ += "><v>";
    xlsx::AgregoNumero(xml_, valor);
    xml_ += "</v></c>";
}

void EscritorXlsx::celda(int columna, const Celda& c) {
    switch (c.clase) {
    case Celda::Clase::Vacia:
        return;
    case Celda::Clase::Texto:
        inicioCelda(columna, xlsx::Texto);
        celdaTexto(c.texto);
        return;
    case Celda::Clase::Numero:
        // A value with no fraction takes the Entero style and any other the Decimal style: 3.0 is
        // Entero, 3.5 is Decimal.
        celdaNumero(columna, c.numero, std::floor(c.numero) == c.numero ? xlsx::Entero : xlsx::Decimal);
        return;
    case Celda::Clase::Porcentaje:
        celdaNumero(columna, c.numero, xlsx::Porcentaje);
        return;
    case Celda::Clase::Fecha:
        if (const auto serie = xlsx::SerieDeFecha(c.fecha)) {
            celdaNumero(columna, static_cast<double>(*serie), xlsx::Fecha);
        } else {
            // Before 1900 a sheet has no day number: the date as a text the import reads back.
            inicioCelda(columna, xlsx::Texto);
            celdaTexto(c.fecha.toString(Qt::ISODate));
        }
        return;
    }
}

void EscritorXlsx::vuelco() {
    if (fallo()) return;
    // Checked before the chunk is written, so an entry without zip64 never passes kMaximoSinZip64.
    if (!zip64_ && zip_->escritosEntrada() + static_cast<qint64>(xml_.size()) > ZipEscritura::kMaximoSinZip64) {
        fallo(QStringLiteral("La hoja pasa de los 4 GB que admite la planilla %1: expórtela a un archivo .csv.").arg(nombre()));
        return;
    }
    reviso(zip_->escribo(xml_));
    xml_.clear();
}

bool EscritorXlsx::cierro() {
    if (fallo()) return false;
    // With neither header nor rows the sheet is still opened so the package is complete, and its
    // tiny size needs no zip64.
    if (!enHoja_) abroHoja({}, false);
    xml_ += xlsx::FinHoja();
    vuelco();
    // The zip is closed only when the last flush worked.
    if (!fallo()) reviso(zip_->cierro());
    return !fallo();
}

}  // namespace exportacion
