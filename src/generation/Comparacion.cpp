#include "generation/Comparacion.h"

#include <QDir>
#include <QFileInfo>
#include <QHashFunctions>
#include <QRandomGenerator>

#include "db/Database.h"
#include "db/Rutinas.h"
#include "db/ScratchFile.h"
#include "generation/EscritorPresentacion.h"
#include "generation/Preparacion.h"
#include "generation/Recorrido.h"
#include "shell/Avance.h"

namespace generation {

namespace {

enum Lado { Presentado = 0, Actual = 1 };

// The row's key: its key fields one after the other (their widths are fixed).
QByteArray claveDe(const DisenioRegistro& d, const std::vector<QByteArrayView>& campos) {
    QByteArray clave;
    for (const QString& columna : d.clave) clave += campos.at(d.campo(columna)).toByteArray();
    return clave;
}

QString claveAlAzar() {
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

// A record's fingerprint: two 64-bit hashes of its bytes. Records with the same key and the same
// fingerprint are taken as equal without reading them back.
QByteArray huellaDe(const QByteArray& registro) {
    const size_t h[2] = {qHashBits(registro.constData(), registro.size(), 0x5bd1e995u),
                         qHashBits(registro.constData(), registro.size(), 0x9e3779b9u)};
    return QByteArray(reinterpret_cast<const char*>(h), sizeof h);
}

// The scratch database both sides are written to. The records go to a table in the order they
// come, each page written once; their keys and fingerprints to a small table kept in key order,
// which the page cache holds whole, so rows given in no particular order cost no page reads.
// Reading a side in key order then needs no sort (temporary storage is memory in this engine's
// build) and a record is read back only when it differs. The file is one of the program's
// scratch files in the temporary folder: a run killed halfway leaves it to the next start.
class Borrador {
public:
    explicit Borrador(const QString& carpetaPrograma)
        : archivo_(carpetaPrograma, QDir(QDir::tempPath()).filePath(QStringLiteral("comparacion.db")),
                   QStringLiteral("tmp")) {
        // The rows are the declaration's: encrypted, as there, with a key of this run only.
        base_ = db::Database::create(archivo_.path(), claveAlAzar());
        // Large pages: the cipher's cost is mostly per page.
        base_.execute(QStringLiteral("PRAGMA cipher_page_size = 65536"));
        base_.execute(QStringLiteral("PRAGMA journal_mode = OFF"));
        base_.execute(QStringLiteral("PRAGMA synchronous = OFF"));
        base_.execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheKb));
        base_.execute(QStringLiteral("CREATE TABLE Registros (Orden INTEGER PRIMARY KEY, Registro BLOB)"));
        base_.execute(QStringLiteral("CREATE TABLE Claves (Lado INTEGER, Tipo BLOB, Clave BLOB, Orden INTEGER, "
                                     "Huella BLOB, PRIMARY KEY (Lado, Tipo, Clave, Orden)) WITHOUT ROWID"));
        base_.begin();
        registro_ = base_.prepare(QStringLiteral("INSERT INTO Registros VALUES (?1, ?2)"));
        clave_ = base_.prepare(QStringLiteral("INSERT INTO Claves VALUES (?1, ?2, ?3, ?4, ?5)"));
    }

    void anoto(Lado lado, const DisenioRegistro& d, const QByteArray& registro) {
        shell::Progreso::paso(lado == Presentado ? QStringLiteral("Leyendo la presentación")
                                                 : QStringLiteral("Leyendo la declaración"),
                              ++leidos_[lado]);
        const auto campos = PartoRegistro(d, registro);
        const QByteArray clave = campos ? claveDe(d, *campos) : registro;
        ++orden_;
        registro_.bind(1, orden_).bind(2, registro);
        registro_.run();
        registro_.reset();
        clave_.bind(1, static_cast<int>(lado)).bind(2, d.tipo).bind(3, clave).bind(4, orden_).bind(5, huellaDe(registro));
        clave_.run();
        clave_.reset();
    }

    // Both sides written.
    void cierro() {
        registro_ = db::Statement();
        clave_ = db::Statement();
        base_.commit();
        leo_ = base_.prepare(QStringLiteral("SELECT Registro FROM Registros WHERE Orden = ?1"));
    }

    db::Statement lado(Lado lado) {
        db::Statement st = base_.prepare(QStringLiteral(
            "SELECT Tipo, Clave, Huella, Orden FROM Claves WHERE Lado = ?1 ORDER BY Tipo, Clave, Orden"));
        st.bind(1, static_cast<int>(lado));
        return st;
    }

    QByteArray registro(qint64 orden) {
        leo_.reset();
        leo_.bind(1, orden);
        if (!leo_.next()) return {};
        return leo_.value(0).toByteArray();
    }

private:
    // Holds the keys of a million rows a side.
    static constexpr int kCacheKb = 160 * 1024;

    db::ScratchFile archivo_;  // removed after the database is closed
    db::Database base_;
    db::Statement registro_;
    db::Statement clave_;
    db::Statement leo_;
    qint64 orden_ = 0;
    qint64 leidos_[2] = {0, 0};
};

// The records the writer would write now for the open declaration, without the time and
// verification number of a run.
class Declarada {
public:
    Declarada(AppContext& ctx, int tipo, Borrador& borrador) : ctx_(ctx), tipo_(tipo), borrador_(borrador) {}

    void anoto() {
        db::Database& base = ctx_.BaseDeclaraciones;
        const double periodo = ctx_.PeriodoActivo.toDouble();
        const Preparacion preparada = PreparoGeneracion(base, tipo_, ctx_.InformanteCuit, periodo);
        if (preparada.rechazo)
            throw PresentacionRechazada{QStringLiteral("La declaración no puede compararse: ") + preparada.rechazo->mensaje};
        const DatosGeneracion& d = preparada.datos;
        CabeceraLeida c;
        try {
            c = LeoCabeceraAbierta(ctx_, base);
        } catch (const FallaGeneracion& f) {
            throw PresentacionRechazada{f.descripcion};
        }
        clave_ = ClaveComun(c.cuit, c.periodo, c.secuencia, c.tipo);
        anoto(Disenio01(), Registro01({ctx_.InformanteNombre, c.cuit, c.periodo, c.secuencia, c.tipo, QString(),
                                       c.marcaSociedad, c.patrimonioNeto, RegistrosDetalle(d, tipo_), QString(),
                                       QStringLiteral("000000")}));
        if (tipo_ == 3) {
            anoto(Disenio09(), Registro09(clave_, LeoSumasFundaciones(base, ctx_.InformanteCuit, periodo)));
            seccion(SeccionFundaciones());
            anoto(Disenio11(), Registro11(clave_, static_cast<qint64>(leadingNumber(d.cantFundaciones))));
            return;
        }
        const std::vector<Seccion>& s = SeccionesPartSoc();
        std::vector<qint64> n;
        for (const Seccion& seccionPartSoc : s) n.push_back(seccion(seccionPartSoc));
        anoto(Disenio08(), Registro08(clave_, {d.totalCuotaParte, d.totalValorNominalFondos, n[3], n[4], d.totalAcciones,
                                               d.totalValorNominal, d.totalSaldoAcreedores, d.totalValuacion, n[0], n[2]}));
    }

private:
    void anoto(const DisenioRegistro& d, const QByteArray& registro) { borrador_.anoto(Lado::Actual, d, registro); }

    qint64 seccion(const Seccion& s) {
        db::Statement st = LeoSeccion(ctx_.BaseDeclaraciones, s, ctx_.InformanteCuit, ctx_.PeriodoActivo.toDouble());
        const FilaSentencia fila(st);
        qint64 n = 0;
        for (; st.next(); ++n) anoto(s.disenio, s.armo(clave_, fila));
        return n;
    }

    AppContext& ctx_;
    const int tipo_;
    Borrador& borrador_;
    QByteArray clave_;
};

// One side's keys in sorted order; its records read back on demand.
class Cursor {
public:
    Cursor(Borrador& borrador, Lado lado) : borrador_(borrador), st_(borrador.lado(lado)) { avanzo(); }
    bool hay() const { return hay_; }
    const QByteArray& tipo() const { return tipo_; }
    const QByteArray& clave() const { return clave_; }
    const QByteArray& huella() const { return huella_; }
    QByteArray registro() const { return borrador_.registro(orden_); }
    void avanzo() {
        hay_ = st_.next();
        if (!hay_) return;
        tipo_ = st_.value(0).toByteArray();
        clave_ = st_.value(1).toByteArray();
        huella_ = st_.value(2).toByteArray();
        orden_ = st_.int64Value(3);
    }
    // Before the other side's record in the sorted order.
    bool antesDe(const Cursor& otro) const {
        if (!otro.hay_) return true;
        return tipo_ != otro.tipo_ ? tipo_ < otro.tipo_ : clave_ < otro.clave_;
    }

private:
    Borrador& borrador_;
    db::Statement st_;
    bool hay_ = false;
    QByteArray tipo_;
    QByteArray clave_;
    QByteArray huella_;
    qint64 orden_ = 0;
};

class Pareo {
public:
    Pareo(int tipo, const std::function<void(const Diferencia&)>& cada) : tipo_(tipo), cada_(cada) {}

    void recorro(Cursor& presentado, Cursor& actual) {
        while (presentado.hay() || actual.hay()) {
            shell::Progreso::paso(QStringLiteral("Comparando filas"), ++par_);
            if (presentado.hay() && presentado.antesDe(actual)) {
                solo(presentado, ClaseDiferencia::Quitado);
            } else if (actual.hay() && (!presentado.hay() || actual.antesDe(presentado))) {
                solo(actual, ClaseDiferencia::Agregado);
            } else {
                // The header records are always read: their amounts are listed either way.
                if (presentado.huella() != actual.huella() || disenio(actual).tabla == QLatin1String("Cabecera"))
                    comparo(presentado.registro(), actual.registro(), disenio(actual));
                presentado.avanzo();
                actual.avanzo();
            }
        }
    }

private:
    const DisenioRegistro& disenio(const Cursor& c) const { return *DisenioDeTipo(tipo_, c.tipo()); }

    void solo(Cursor& c, ClaseDiferencia clase) {
        const DisenioRegistro& d = disenio(c);
        cada_(fila(d, c.registro(), clase == ClaseDiferencia::Quitado ? QStringLiteral("QUITADO") : QStringLiteral("AGREGADO"),
                   clase));
        c.avanzo();
    }

    Diferencia fila(const DisenioRegistro& d, const QByteArray& registro, const QString& que,
                    ClaseDiferencia clase = ClaseDiferencia::Cambio) const {
        Diferencia dif{d.tabla, QString(), QString(), que, clase, par_};
        const auto campos = PartoRegistro(d, registro);
        if (!campos) return dif;
        QStringList documento;
        for (const QString& columna : d.clave) documento << TextoCampo(d.campos.at(d.campo(columna)), campos->at(d.campo(columna)));
        dif.documento = documento.join(QLatin1Char(' '));
        if (!d.columnaNombre.isEmpty()) {
            const int i = d.campo(d.columnaNombre);
            dif.nombre = TextoCampo(d.campos.at(i), campos->at(i));
        }
        return dif;
    }

    void comparo(const QByteArray& presentado, const QByteArray& actual, const DisenioRegistro& d) {
        const auto antes = PartoRegistro(d, presentado);
        const auto ahora = PartoRegistro(d, actual);
        if (!ahora) {
            // A value now too long for its field: the record cannot be split as the layout says.
            cada_(fila(d, actual, QStringLiteral("El registro actual no cabe en el diseño de su tipo.")));
            return;
        }
        for (size_t i = 0; i < d.campos.size(); ++i) {
            if (!d.campos[i].comparado) continue;
            if (esTotal(d, d.campos[i]))
                totales_.push_back({d.campos[i].descripcion, TextoCampo(d.campos[i], antes->at(i)),
                                    TextoCampo(d.campos[i], ahora->at(i))});
            if (antes->at(i) == ahora->at(i)) continue;
            cada_(fila(d, actual,
                       QStringLiteral("%1: presentado \"%2\", ahora \"%3\"")
                           .arg(d.campos[i].descripcion, TextoCampo(d.campos[i], antes->at(i)),
                                TextoCampo(d.campos[i], ahora->at(i)))));
        }
    }

public:
    std::vector<TotalComparado> totales() const { return totales_; }

private:
    // The header's amounts and counts: every field of the totals records, and of the first
    // header record the net worth and the count of records.
    static bool esTotal(const DisenioRegistro& d, const CampoRegistro& c) {
        if (d.tabla != QLatin1String("Cabecera")) return false;
        if (&d != &Disenio01()) return true;
        return c.columna == QLatin1String("PatrimonioNeto") || c.columna == QLatin1String("CantidadRegistros");
    }

    const int tipo_;
    const std::function<void(const Diferencia&)>& cada_;
    qint64 par_ = 0;
    std::vector<TotalComparado> totales_;
};

// Compares with the kind it is given in TipoInformeActivo, restoring the open one after.
class TipoTemporal {
public:
    TipoTemporal(AppContext& ctx, int tipo) : ctx_(ctx), anterior_(ctx.TipoInformeActivo) {
        ctx.TipoInformeActivo = QString::number(tipo);
    }
    ~TipoTemporal() { ctx_.TipoInformeActivo = anterior_; }
    TipoTemporal(const TipoTemporal&) = delete;
    TipoTemporal& operator=(const TipoTemporal&) = delete;

private:
    AppContext& ctx_;
    const QString anterior_;
};

}  // namespace

std::vector<TotalComparado> ComparoConPresentacion(AppContext& ctx, const QString& ruta,
                                                   const std::function<void(const Diferencia&)>& cada,
                                                   TipoComparado tipoComparado) {
    const shell::Progreso progreso(QStringLiteral("Comparar con una presentación"),
                                   QStringLiteral("Se detuvo la comparación: no se muestra ninguna diferencia."));
    Borrador borrador(ctx.AppFolder);
    const int tipoArchivo = LeoPresentacion(ruta, [&](const DisenioRegistro& d, const QByteArray& registro) {
        borrador.anoto(Presentado, d, registro);
    });
    const int tipo = tipoComparado == TipoComparado::DelArchivo ? tipoArchivo
                     : ctx.TipoInformeActivo == QLatin1String("3") ? 3
                                                                    : 1;
    if (tipoArchivo != tipo)
        throw PresentacionRechazada{QStringLiteral("El archivo %1 es la presentación de otro tipo de declaración.")
                                        .arg(QFileInfo(ruta).fileName())};
    {
        const TipoTemporal comparado(ctx, tipo);
        Declarada(ctx, tipo, borrador).anoto();
    }
    borrador.cierro();
    Cursor presentado(borrador, Presentado);
    Cursor actual(borrador, Lado::Actual);
    Pareo pareo(tipo, cada);
    pareo.recorro(presentado, actual);
    return pareo.totales();
}

}  // namespace generation
