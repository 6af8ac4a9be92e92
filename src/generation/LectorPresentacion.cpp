#include "generation/LectorPresentacion.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>
#include <optional>

#include "db/MensajeFalla.h"

namespace generation {

namespace {

const QByteArray kCabeceraTransferencia = "HEAD10 01 01 ";
constexpr int kDigitosTransferencia = 6;
constexpr int kFinDeLinea = 2;  // CR LF
// What a record of ours may pass its layout's width by: one field holding a number written whole
// past its width (a 64-bit count, 20 characters with its sign) or a longer verification number.
constexpr int kDesborde = 32;
// The transfer component writes Base64 in lines of 76 characters.
constexpr int kLineaBase64 = 76 + kFinDeLinea;

QString nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

[[noreturn]] void rechazo(const QString& texto) { throw PresentacionRechazada{texto}; }

[[noreturn]] void noDecodifica(const QString& ruta) {
    rechazo(QStringLiteral("El archivo %1 no es una presentación de este sistema ni un archivo de transferencia que "
                           "pueda decodificarse.")
                .arg(nombre(ruta)));
}

QByteArray sinFinDeLinea(QByteArray linea) {
    while (linea.endsWith('\n') || linea.endsWith('\r')) linea.chop(1);
    return linea;
}

}  // namespace

int LineaMasLarga() {
    int mayor = 0;
    for (const int tipo : {1, 3})
        for (const char* registro : {"01", "02", "03", "04", "06", "07", "08", "09", "10", "11"})
            if (const DisenioRegistro* d = DisenioDeTipo(tipo, registro)) mayor = std::max(mayor, d->ancho());
    return mayor + kDesborde + kFinDeLinea;
}

namespace {

// The file's lines, decoded first when the file is in Base64. No line longer than the widest a
// presentation holds is ever read whole: reading stops at its first byte past that width and the
// line is handed over cut there, marked larga(), for the caller's refusal.
class Lineas {
public:
    explicit Lineas(const QString& ruta) : ruta_(ruta), archivo_(ruta), maximo_(LineaMasLarga()) {
        errno = 0;
        if (!archivo_.open(QIODevice::ReadOnly))
            rechazo(QStringLiteral("No se puede abrir el archivo %1: %2.").arg(ruta, db::CausaArchivo(archivo_, errno)));
        QByteArray primera;
        const Leida leida = crudo(primera, maximo_);
        if (leida == Leida::Fin || primera.startsWith(kCabeceraTransferencia) || primera.startsWith("01")) {
            primera_ = primera;
            larga_ = leida == Leida::Larga;
            return;
        }
        base64_ = true;
        if (leida == Leida::Larga || primera.size() > kLineaBase64) noDecodifica(ruta_);
        decodifico(sinFinDeLinea(primera));
    }

    bool siguiente(QByteArray& linea) {
        const bool hay = base64_ ? siguienteDecodificada(linea) : siguienteTexto(linea);
        if (hay) ++numero_;
        return hay;
    }

    qint64 numero() const { return numero_; }
    // The last line handed over is longer than any record: only its first bytes were read.
    bool larga() const { return larga_; }

private:
    enum class Leida { Linea, Larga, Fin };

    // One line as it is in the file, of at most `maximo` bytes with its end; a longer one is cut
    // at its first byte past them.
    Leida crudo(QByteArray& linea, qsizetype maximo) {
        linea.resize(maximo + 2);  // readLine keeps one byte for its terminating zero
        errno = 0;
        const qint64 leidos = archivo_.readLine(linea.data(), linea.size());
        if (leidos <= 0) {
            if (archivo_.error() != QFileDevice::NoError)
                rechazo(QStringLiteral("No se puede leer el archivo %1: %2.")
                            .arg(nombre(ruta_), db::CausaArchivo(archivo_, errno)));
            linea.clear();
            return Leida::Fin;
        }
        linea.resize(leidos);
        return leidos > maximo ? Leida::Larga : Leida::Linea;
    }

    bool siguienteTexto(QByteArray& linea) {
        if (primera_) {
            linea = sinFinDeLinea(*primera_);
            primera_.reset();
            return !linea.isEmpty() || larga_;
        }
        const Leida leida = crudo(linea, maximo_);
        larga_ = leida == Leida::Larga;
        if (leida == Leida::Fin) return false;
        linea = sinFinDeLinea(linea);
        return true;
    }

    bool siguienteDecodificada(QByteArray& linea) {
        for (;;) {
            const qsizetype fin = pendiente_.indexOf('\n');
            if ((fin < 0 ? pendiente_.size() : fin + 1) > maximo_) {
                linea = pendiente_.left(maximo_ + 1);
                larga_ = true;
                return true;
            }
            if (fin >= 0) {
                linea = sinFinDeLinea(pendiente_.left(fin));
                pendiente_.remove(0, fin + 1);
                return true;
            }
            QByteArray cruda;
            const Leida leida = crudo(cruda, kLineaBase64);
            if (leida == Leida::Larga) noDecodifica(ruta_);
            if (leida == Leida::Fin) {
                if (pendiente_.isEmpty()) return false;
                linea = sinFinDeLinea(pendiente_);
                pendiente_.clear();
                return true;
            }
            decodifico(sinFinDeLinea(cruda));
        }
    }

    void decodifico(const QByteArray& linea) {
        const auto r = QByteArray::fromBase64Encoding(linea, QByteArray::AbortOnBase64DecodingErrors);
        if (!r || linea.size() % 4 != 0) noDecodifica(ruta_);
        pendiente_ += *r;
    }

    QString ruta_;
    QFile archivo_;
    const qsizetype maximo_;
    std::optional<QByteArray> primera_;  // the first line of a text file, read to tell its form
    QByteArray pendiente_;  // decoded bytes not yet handed over: less than a line and a Base64 line
    bool base64_ = false;
    bool larga_ = false;
    qint64 numero_ = 0;
};

// A counting field of a record: its number, or nothing when it holds none that fits 64 bits.
std::optional<qint64> numeroCampo(const DisenioRegistro& d, const QByteArray& registro, const char* columna) {
    bool ok = false;
    const qint64 n = PartoRegistro(d, registro)->at(d.campo(QString::fromLatin1(columna))).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The field's text as the messages show it.
QString textoCampo(const DisenioRegistro& d, const QByteArray& registro, const char* columna) {
    const int i = d.campo(QString::fromLatin1(columna));
    return TextoCampo(d.campos[i], PartoRegistro(d, registro)->at(i));
}

bool soloDigitos(QByteArrayView texto) {
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads and checks one file.
class Lectura {
public:
    Lectura(const QString& ruta, const CadaRegistro& cada) : ruta_(ruta), lineas_(ruta), cada_(cada) {}

    int leo() {
        QByteArray linea;
        if (!siguiente(linea)) ajeno();
        std::optional<qint64> anunciados;
        if (linea.startsWith(kCabeceraTransferencia)) {
            anunciados = transferencia(linea);
            if (!siguiente(linea)) incompleto(QStringLiteral("01"));
        }
        cabecera(linea);
        qint64 registros = 1;
        while (siguiente(linea)) {
            detalle(linea);
            ++registros;
        }
        if (anunciados && *anunciados != registros)
            cuenta(QStringLiteral("la línea de transferencia anuncia %1 registros").arg(*anunciados), registros);
        verificoCuentas();
        return tipo_;
    }

private:
    bool siguiente(QByteArray& linea) {
        if (!lineas_.siguiente(linea)) return false;
        if (lineas_.larga()) demasiadoLarga(linea);
        return true;
    }

    [[noreturn]] void ajeno() const {
        rechazo(QStringLiteral("El archivo %1 no es una presentación de este sistema (línea %2).")
                    .arg(nombre(ruta_))
                    .arg(std::max<qint64>(lineas_.numero(), 1)));
    }
    [[noreturn]] void incompleto(const QString& tipo) const {
        rechazo(QStringLiteral("El archivo %1 está incompleto: le falta el registro %2.").arg(nombre(ruta_), tipo));
    }
    [[noreturn]] void cuenta(const QString& anuncio, qint64 tiene) const {
        rechazo(QStringLiteral("El archivo %1 no es una presentación válida: %2 y el archivo tiene %3.")
                    .arg(nombre(ruta_), anuncio)
                    .arg(tiene));
    }
    [[noreturn]] void sinDisenio(const DisenioRegistro& d) const {
        rechazo(QStringLiteral("El archivo %1 no es una presentación válida: el registro %2 de la línea %3 no tiene "
                               "el diseño de su tipo.")
                    .arg(nombre(ruta_), QString::fromLatin1(d.tipo))
                    .arg(lineas_.numero()));
    }
    // A line wider than any record: refused as a record of the wrong width when it starts as one.
    [[noreturn]] void demasiadoLarga(const QByteArray& inicio) const {
        const DisenioRegistro* d = DisenioDeTipo(tipo_, QByteArrayView(inicio).first(std::min<qsizetype>(2, inicio.size())));
        if (!cabecera_.isEmpty() && d && d != &Disenio01()) sinDisenio(*d);
        ajeno();
    }

    qint64 transferencia(const QByteArray& linea) const {
        const QByteArray digitos = linea.mid(kCabeceraTransferencia.size());
        bool ok = false;
        const qint64 n = digitos.toLongLong(&ok);
        // A bigger count is written whole.
        if (!ok || !soloDigitos(digitos) || digitos.size() < kDigitosTransferencia) ajeno();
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
        if (!PartoRegistro(*d, linea)) sinDisenio(*d);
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

    // The detail records of the file: each count is at most the lines read, so the sum is too.
    qint64 detalles() const {
        qint64 suma = 0;
        for (const char* tipo : tipo_ == 3 ? std::vector<const char*>{"10"}
                                           : std::vector<const char*>{"02", "03", "04", "06", "07"})
            if (__builtin_add_overflow(suma, cantidad(tipo), &suma)) return std::numeric_limits<qint64>::max();
        return suma;
    }

    void verificoCuentas() const {
        const QString cierre = tipo_ == 3 ? QStringLiteral("11") : QStringLiteral("08");
        if (!cierre_) incompleto(cierre);
        if (tipo_ == 3 && cantidad("09") != 1) incompleto(QStringLiteral("09"));
        comparo(Disenio01(), cabecera_, "CantidadRegistros", detalles(), QStringLiteral("la cabecera anuncia %1 registros de detalle"));
        if (tipo_ == 3) {
            comparoTotal("CantTitulares", "10", QStringLiteral("autoridades"));
            return;
        }
        comparoTotal("CantTitulares", "02", QStringLiteral("titulares"));
        comparoTotal("CantDirectores", "04", QStringLiteral("representantes"));
        comparoTotal("CantCuotapartistas", "07", QStringLiteral("cuotapartistas"));
        // Without unit holders the fund part of the totals is zeros.
        if (cantidad("07") > 0) comparoTotal("CantFondos", "06", QStringLiteral("fondos"));
    }

    // `anuncio` has a %1 for the count the record announces, as it is written.
    void comparo(const DisenioRegistro& d, const QByteArray& registro, const char* columna, qint64 tiene,
                 const QString& anuncio) const {
        const std::optional<qint64> anunciados = numeroCampo(d, registro, columna);
        if (!anunciados || *anunciados != tiene) cuenta(anuncio.arg(textoCampo(d, registro, columna)), tiene);
    }

    void comparoTotal(const char* columna, const char* tipo, const QString& que) const {
        const DisenioRegistro& d = tipo_ == 3 ? Disenio11() : Disenio08();
        comparo(d, totales_, columna, cantidad(tipo),
                QStringLiteral("el registro %1 anuncia %2 %3").arg(QString::fromLatin1(d.tipo), QStringLiteral("%1"), que));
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
