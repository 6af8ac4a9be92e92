#include "export/EscritorXlsx.h"

#include <QFile>
#include <cmath>
#include <xlsxwriter.h>

#include "export/EscritorCsv.h"

namespace exportacion {

namespace {

constexpr int kAnchoMaximo = 80;

lxw_format* formato(lxw_workbook* libro, const char* numero) {
    lxw_format* f = workbook_add_format(libro);
    format_set_num_format(f, numero);
    return f;
}

int digitos(double valor) {
    const double entero = std::floor(std::fabs(valor));
    return entero < 1 ? 1 : static_cast<int>(std::floor(std::log10(entero))) + 1;
}

}  // namespace

EscritorXlsx::EscritorXlsx(const QString& ruta, const QString& carpetaTemporal, const QString& hoja)
    : ruta_(QFile::encodeName(ruta)), temporal_(QFile::encodeName(carpetaTemporal)) {
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    opciones.tmpdir = temporal_.data();
    libro_ = workbook_new_opt(ruta_.constData(), &opciones);
    if (libro_) hoja_ = workbook_add_worksheet(libro_, hoja.toUtf8().constData());
    if (!libro_ || !hoja_) {
        fallo(QStringLiteral("No se puede crear la planilla %1.").arg(ruta));
        return;
    }
    negrita_ = workbook_add_format(libro_);
    format_set_bold(negrita_);
    texto_ = formato(libro_, "@");
    entero_ = formato(libro_, "#,##0");
    decimal_ = formato(libro_, "#,##0.00");
    porcentaje_ = formato(libro_, "0.00%");
    fecha_ = formato(libro_, "dd/mm/yyyy");
}

EscritorXlsx::~EscritorXlsx() {
    // A workbook left unfinished after a failure: closing frees it; the file is scratch.
    if (libro_) workbook_close(libro_);
}

int EscritorXlsx::AnchoCelda(const Celda& c) {
    switch (c.clase) {
    case Celda::Clase::Vacia:
        return 0;
    case Celda::Clase::Texto:
        return static_cast<int>(c.texto.size());
    case Celda::Clase::Numero: {
        const int d = digitos(c.numero);
        const int ancho = d + (d - 1) / 3 + (c.numero < 0 ? 1 : 0);
        return std::floor(c.numero) == c.numero ? ancho : ancho + 3;
    }
    case Celda::Clase::Porcentaje:
        return static_cast<int>(EscritorCsv::TextoCelda(c).size());
    case Celda::Clase::Fecha:
        return 10;
    }
    return 0;
}

void EscritorXlsx::reviso(int error) {
    if (error != LXW_NO_ERROR)
        fallo(QStringLiteral("No se puede escribir la planilla %1: %2")
                  .arg(QFile::decodeName(ruta_), QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)))));
}

void EscritorXlsx::encabezado(const FormatosCampo& formatos) {
    if (fallo()) return;
    anchos_.fill(0, formatos.size());
    for (int c = 0; c < formatos.size(); ++c) {
        Celda celda;
        celda.clase = Celda::Clase::Texto;
        celda.texto = formatos.at(c).descripcion;
        utf8_ = celda.texto.toUtf8();
        reviso(worksheet_write_string(hoja_, 0, static_cast<lxw_col_t>(c), utf8_.constData(), negrita_));
        anchos_[c] = AnchoCelda(celda);
    }
    worksheet_freeze_panes(hoja_, 1, 0);
}

void EscritorXlsx::fila(const QVector<Celda>& celdas) {
    if (fallo()) return;
    if (++fila_ > kFilasMaximas) {
        fallo(QStringLiteral("La declaración tiene más filas de las %1 que admite una hoja .xlsx: expórtela a un "
                             "archivo .csv.")
                  .arg(kFilasMaximas));
        return;
    }
    for (int c = 0; c < celdas.size() && !fallo(); ++c) escribo(c, celdas.at(c));
}

void EscritorXlsx::escribo(int columna, const Celda& celda) {
    const auto col = static_cast<lxw_col_t>(columna);
    switch (celda.clase) {
    case Celda::Clase::Vacia:
        return;
    case Celda::Clase::Texto:
        utf8_ = celda.texto.toUtf8();
        reviso(worksheet_write_string(hoja_, fila_, col, utf8_.constData(), texto_));
        break;
    case Celda::Clase::Numero:
        reviso(worksheet_write_number(hoja_, fila_, col, celda.numero,
                                      std::floor(celda.numero) == celda.numero ? entero_ : decimal_));
        break;
    case Celda::Clase::Porcentaje:
        reviso(worksheet_write_number(hoja_, fila_, col, celda.numero, porcentaje_));
        break;
    case Celda::Clase::Fecha: {
        lxw_datetime d{celda.fecha.year(), celda.fecha.month(), celda.fecha.day(), 0, 0, 0.0};
        reviso(worksheet_write_datetime(hoja_, fila_, col, &d, fecha_));
        break;
    }
    }
    if (columna < anchos_.size()) anchos_[columna] = std::max(anchos_.at(columna), AnchoCelda(celda));
}

void EscritorXlsx::anchos() {
    for (int c = 0; c < anchos_.size(); ++c)
        worksheet_set_column(hoja_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             std::min(anchos_.at(c) + 2, kAnchoMaximo), nullptr);
    if (!anchos_.isEmpty())
        worksheet_ignore_errors(hoja_, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:XFD1048576");
}

bool EscritorXlsx::cierro() {
    if (!libro_) return false;
    if (!fallo()) anchos();
    const lxw_error error = workbook_close(libro_);
    libro_ = nullptr;
    reviso(error);
    return !fallo();
}

}  // namespace exportacion
