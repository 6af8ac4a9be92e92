#include "generation/LectorPresentacion.h"

#include <QFile>
#include <QFileInfo>
#include <map>

namespace generation {

namespace {

const QByteArray kCabeceraTransferencia = "HEAD10 01 01 ";
constexpr int kDigitosTransferencia = 6;

QString nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

[[noreturn]] void rechazo(const QString& texto) { throw PresentacionRechazada{texto}; }

QByteArray sinFinDeLinea(QByteArray linea) {
    while (linea.endsWith('\n') || linea.endsWith('\r')) linea.chop(1);
    return linea;
}

// The file's lines, decoded first when the file is in Base64.
class Lineas {
public:
    explicit Lineas(const QString& ruta) : ruta_(ruta), archivo_(ruta) {
        if (!archivo_.open(QIODevice::ReadOnly))
            rechazo(QStringLiteral("No se puede abrir el archivo %1: %2").arg(ruta, archivo_.errorString()));
        const QByteArray primera = sinFinDeLinea(archivo_.readLine());
        if (primera.startsWith(kCabeceraTransferencia) || primera.startsWith("01")) {
            pendiente_ = primera + "\n";
            return;
        }
        base64_ = true;
        decodifico(primera);
    }

    bool siguiente(QByteArray& linea) {
        qsizetype fin = pendiente_.indexOf('\n');
        while (fin < 0 && !archivo_.atEnd()) {
            const QByteArray leida = archivo_.readLine();
            if (base64_)
                decodifico(sinFinDeLinea(leida));
            else
                pendiente_ += leida;
            fin = pendiente_.indexOf('\n');
        }
        if (fin < 0 && pendiente_.isEmpty()) return false;
        if (fin < 0) fin = pendiente_.size();
        linea = sinFinDeLinea(pendiente_.left(fin));
        pendiente_.remove(0, fin + 1);
        ++numero_;
        return true;
    }

    qint64 numero() const { return numero_; }

private:
    void decodifico(const QByteArray& linea) {
        const auto r = QByteArray::fromBase64Encoding(linea, QByteArray::AbortOnBase64DecodingErrors);
        if (!r || linea.size() % 4 != 0)
            rechazo(QStringLiteral("El archivo %1 no es una presentación de este sistema ni un archivo de transferencia "
                                   "que pueda decodificarse.")
                        .arg(nombre(ruta_)));
        pendiente_ += *r;
    }

    QString ruta_;
    QFile archivo_;
    QByteArray pendiente_;
    bool base64_ = false;
    qint64 numero_ = 0;
};

// The number a counting field of a record holds.
qint64 numeroCampo(const DisenioRegistro& d, const QByteArray& registro, const char* columna) {
    return PartoRegistro(d, registro)->at(d.campo(QString::fromLatin1(columna))).toLongLong();
}

// Reads and checks one file.
class Lectura {
public:
    Lectura(const QString& ruta, const CadaRegistro& cada) : ruta_(ruta), lineas_(ruta), cada_(cada) {}

    int leo() {
        QByteArray linea;
        if (!lineas_.siguiente(linea)) ajeno();
        std::optional<qint64> anunciados;
        if (linea.startsWith(kCabeceraTransferencia)) {
            anunciados = transferencia(linea);
            if (!lineas_.siguiente(linea)) incompleto(QStringLiteral("01"));
        }
        cabecera(linea);
        qint64 registros = 1;
        while (lineas_.siguiente(linea)) {
            detalle(linea);
            ++registros;
        }
        if (anunciados && *anunciados != registros)
            cuenta(QStringLiteral("la línea de transferencia anuncia %1 registros").arg(*anunciados), registros);
        verificoCuentas();
        return tipo_;
    }

private:
    [[noreturn]] void ajeno() const {
        rechazo(QStringLiteral("El archivo %1 no es una presentación de este sistema (línea %2).")
                    .arg(nombre(ruta_))
                    .arg(std::max<qint64>(lineas_.numero(), 1)));
    }
    [[noreturn]] void incompleto(const QString& tipo) const {
        rechazo(QStringLiteral("El archivo %1 está incompleto: le falta el registro %2.").arg(nombre(ruta_), tipo));
    }
    void cuenta(const QString& anuncio, qint64 tiene) const {
        rechazo(QStringLiteral("El archivo %1 no es una presentación válida: %2 y el archivo tiene %3.")
                    .arg(nombre(ruta_), anuncio)
                    .arg(tiene));
    }

    qint64 transferencia(const QByteArray& linea) const {
        const QByteArray digitos = linea.mid(kCabeceraTransferencia.size());
        bool ok = false;
        const qint64 n = digitos.toLongLong(&ok);
        if (!ok || digitos.size() < kDigitosTransferencia) ajeno();  // a bigger count is written whole
        return n;
    }

    void cabecera(const QByteArray& linea) {
        const DisenioRegistro& d = Disenio01();
        const auto campos = PartoRegistro(d, linea);
        if (!campos) ajeno();
        const QByteArrayView tipo = campos->at(d.campo(QStringLiteral("TipoInforme")));
        if (tipo != "1" && tipo != "3") ajeno();
        tipo_ = tipo == "3" ? 3 : 1;
        for (const char* columna : {"CUIT", "PeriodoInformado", "Secuencia", "TipoInforme"})
            clave_ += campos->at(d.campo(QString::fromLatin1(columna)));
        cabecera_ = linea;
        cada_(d, linea);
    }

    // Types in file order, each total record once and last.
    void detalle(const QByteArray& linea) {
        const DisenioRegistro* d = DisenioDeTipo(tipo_, QByteArrayView(linea).first(std::min<qsizetype>(2, linea.size())));
        if (!d || d == &Disenio01() || d->tipo < ultimo_ || cierre_) ajeno();
        if (linea.mid(2, clave_.size()) != clave_)
            rechazo(QStringLiteral("El archivo %1 no es una presentación válida: el registro de la línea %2 es de otra "
                                   "declaración que su cabecera.")
                        .arg(nombre(ruta_))
                        .arg(lineas_.numero()));
        if (!PartoRegistro(*d, linea))
            rechazo(QStringLiteral("El archivo %1 no es una presentación válida: el registro %2 de la línea %3 no tiene "
                                   "el diseño de su tipo.")
                        .arg(nombre(ruta_), QString::fromLatin1(d->tipo))
                        .arg(lineas_.numero()));
        if (d->tipo == ultimo_ && (d == &Disenio09() || d == &Disenio08())) ajeno();
        ultimo_ = d->tipo;
        ++cantidad_[d->tipo];
        if (d == &Disenio08() || d == &Disenio11()) {
            cierre_ = true;
            totales_ = linea;
        }
        cada_(*d, linea);
    }

    qint64 cantidad(const char* tipo) const {
        const auto it = cantidad_.find(QByteArray(tipo));
        return it == cantidad_.end() ? 0 : it->second;
    }

    void verificoCuentas() const {
        const QString cierre = tipo_ == 3 ? QStringLiteral("11") : QStringLiteral("08");
        if (!cierre_) incompleto(cierre);
        if (tipo_ == 3 && cantidad("09") != 1) incompleto(QStringLiteral("09"));
        const qint64 detalles =
            tipo_ == 3 ? cantidad("10") : cantidad("02") + cantidad("03") + cantidad("04") + cantidad("06") + cantidad("07");
        const qint64 anunciados = numeroCampo(Disenio01(), cabecera_, "CantidadRegistros");
        if (anunciados != detalles)
            cuenta(QStringLiteral("la cabecera anuncia %1 registros de detalle").arg(anunciados), detalles);
        if (tipo_ == 3) {
            comparo("CantTitulares", "10", QStringLiteral("autoridades"));
            return;
        }
        comparo("CantTitulares", "02", QStringLiteral("titulares"));
        comparo("CantDirectores", "04", QStringLiteral("representantes"));
        comparo("CantCuotapartistas", "07", QStringLiteral("cuotapartistas"));
        // Without unit holders the fund part of the totals is zeros.
        if (cantidad("07") > 0) comparo("CantFondos", "06", QStringLiteral("fondos"));
    }

    void comparo(const char* columna, const char* tipo, const QString& que) const {
        const DisenioRegistro& d = tipo_ == 3 ? Disenio11() : Disenio08();
        const qint64 anunciados = numeroCampo(d, totales_, columna);
        if (anunciados != cantidad(tipo))
            cuenta(QStringLiteral("el registro %1 anuncia %2 %3").arg(QString::fromLatin1(d.tipo)).arg(anunciados).arg(que),
                   cantidad(tipo));
    }

    QString ruta_;
    Lineas lineas_;
    const CadaRegistro& cada_;
    int tipo_ = 1;
    QByteArray clave_;
    QByteArray cabecera_;
    QByteArray totales_;
    QByteArray ultimo_;
    bool cierre_ = false;
    std::map<QByteArray, qint64> cantidad_;
};

}  // namespace

int LeoPresentacion(const QString& ruta, const CadaRegistro& cada) { return Lectura(ruta, cada).leo(); }

}  // namespace generation
