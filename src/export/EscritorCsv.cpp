#include "export/EscritorCsv.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

EscritorCsv::EscritorCsv(const QString& ruta) : archivo_(ruta), cp1252_("windows-1252") {
    if (!archivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fallo(QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, archivo_.errorString()));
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
        if (i > 0) linea_ += QLatin1Char(';');
        linea_ += TextoCelda(celdas.at(i));
    }
    agrego(linea_);
}

void EscritorCsv::agrego(const QString& linea) {
    if (fallo()) return;
    pendiente_ += cp1252_.encode(linea + QStringLiteral("\r\n"));
    if (cp1252_.hasError()) {
        fallo(QStringLiteral("La fila %1 tiene caracteres que un archivo CSV en Windows-1252 no admite: "
                             "expórtela a una planilla .xlsx.")
                  .arg(filas_ + 1));
        return;
    }
    if (pendiente_.size() >= kVuelco) vuelco();
}

void EscritorCsv::vuelco() {
    if (!fallo() && archivo_.write(pendiente_) != pendiente_.size())
        fallo(QStringLiteral("No se puede escribir el archivo %1: %2").arg(archivo_.fileName(), archivo_.errorString()));
    pendiente_.clear();
}

bool EscritorCsv::cierro() {
    vuelco();
    if (!fallo() && !archivo_.flush())
        fallo(QStringLiteral("No se puede escribir el archivo %1: %2").arg(archivo_.fileName(), archivo_.errorString()));
    archivo_.close();
    return !fallo();
}

}  // namespace exportacion
