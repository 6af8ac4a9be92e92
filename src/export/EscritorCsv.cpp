#include "export/EscritorCsv.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "db/MensajeFalla.h"
#include "db/TextoWindows1252.h"
#include "import/EncabezadoCsv.h"

namespace exportacion {

namespace {

constexpr qsizetype kVuelco = 1 << 20;  // bytes gathered before each write

bool entero(double valor) { return std::floor(valor) == valor && std::fabs(valor) < 1e15; }

QString conComa(QString numero) { return numero.replace(QLatin1Char('.'), QLatin1Char(',')); }

QString numero(double valor) {
    if (entero(valor)) return QString::number(static_cast<qint64>(valor));
    QString t = QString::number(valor, 'f', 6);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    return conComa(t);
}

QString citado(const QString& texto) {
    static const QString especiales = QStringLiteral(";\"\r\n");
    if (std::none_of(texto.begin(), texto.end(), [](QChar c) { return especiales.contains(c); })) return texto;
    return QLatin1Char('"') + QString(texto).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// A spreadsheet opening the file would take this text for a formula and run it.
bool pareceFormula(const QString& texto) {
    if (texto.isEmpty()) return false;
    const QChar primero = texto.front();
    if (primero == QLatin1Char('=') || primero == QLatin1Char('+') || primero == QLatin1Char('@')) return true;
    // A lone dash or a negative number stays what it is.
    return primero == QLatin1Char('-') && texto.size() > 1 && !texto.at(1).isDigit() && !texto.at(1).isSpace();
}

}  // namespace

// Unbuffered (the rows are gathered here), so that a failing write is the system call that
// failed and errno tells why.
EscritorCsv::EscritorCsv(const QString& ruta, const QString& nombre)
    : EscritorPlanilla(nombre.isEmpty() ? ruta : nombre), archivo_(ruta) {
    errno = 0;
    if (!archivo_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) falloArchivo();
}

void EscritorCsv::falloArchivo() {
    const int numero = errno;
    fallo(QStringLiteral("No se puede escribir el archivo %1: %2.").arg(nombre(), db::CausaArchivo(archivo_, numero)));
}

QString EscritorCsv::TextoCelda(const Celda& c) {
    switch (c.clase) {
    case Celda::Clase::Vacia:
        return {};
    case Celda::Clase::Texto:
        return citado(c.texto);
    case Celda::Clase::Numero:
        return numero(c.numero);
    case Celda::Clase::Porcentaje:
        return conComa(QString::number(c.numero * 100, 'f', 2)) + QLatin1Char('%');
    case Celda::Clase::Fecha:
        return c.fecha.toString(Qt::ISODate);
    }
    return {};
}

void EscritorCsv::encabezado(const FormatosCampo& formatos) { agrego(LineaEncabezado(formatos)); }

void EscritorCsv::fila(const QVector<Celda>& celdas) {
    ++filas_;
    linea_.clear();
    for (qsizetype i = 0; i < celdas.size(); ++i) {
        const Celda& c = celdas.at(i);
        if (c.clase == Celda::Clase::Texto && pareceFormula(c.texto)) {
            // Written as it is it would run when opened; written otherwise it would not come back as
            // it is stored. A workbook keeps it as text.
            fallo(QStringLiteral("La fila %1 tiene un texto que una planilla tomaría por una fórmula (%2): "
                                 "expórtela a una planilla .xlsx.")
                      .arg(filas_ + 1)
                      .arg(c.texto));
            return;
        }
        if (i > 0) linea_ += QLatin1Char(';');
        linea_ += TextoCelda(celdas.at(i));
    }
    agrego(linea_);
}

void EscritorCsv::agrego(const QString& linea) {
    if (fallo()) return;
    const std::optional<QByteArray> bytes = BytesExactosWindows1252(QString(linea + QStringLiteral("\r\n")));
    if (!bytes) {
        fallo(QStringLiteral("La fila %1 tiene caracteres que un archivo CSV en Windows-1252 no admite: "
                             "expórtela a una planilla .xlsx.")
                  .arg(filas_ + 1));
        return;
    }
    pendiente_ += *bytes;
    if (pendiente_.size() >= kVuelco) vuelco();
}

void EscritorCsv::vuelco() {
    errno = 0;
    if (!fallo() && archivo_.write(pendiente_) != pendiente_.size()) falloArchivo();
    pendiente_.clear();
}

bool EscritorCsv::cierro() {
    vuelco();
    archivo_.close();
    return !fallo();
}

}  // namespace exportacion
