#include "generation/RevisionDeclaracion.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

#include "db/Database.h"
#include "db/Rutinas.h"
#include "db/Statement.h"
#include "entry/Cuotapartistas.h"
#include "entry/DatosGlobal.h"
#include "entry/Fondos.h"
#include "entry/Fundaciones.h"
#include "entry/Representantes.h"
#include "entry/Titulares.h"
#include "generation/Fila.h"
#include "generation/Recorrido.h"
#include "generation/Registros.h"
#include "generation/Resumen.h"
#include "generation/Verificaciones.h"
#include "shell/Avance.h"

namespace generation {

namespace {

const QString kDelPeriodo = QStringLiteral(" WHERE CUIT = ?1 AND PeriodoInformado = ?2");
// A fund without unit holders (one seek in their index on the fund number), a unit holder without
// fund: the same comparisons as the groups the generation's fund check counts (Resumen).
const QString kFondoSinTitulares = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM FonInvTitulares t WHERE t.CUIT = ?1 AND t.PeriodoInformado = ?2 AND "
    "t.NroFondo = \"Fondo\".Numero)");
// Past it a sum of doubles is no longer exact whatever the order of its terms.
constexpr double kMayorExacto = 9007199254740992.0;

QString entero(double valor) { return QString::number(valor, 'f', 0); }

// A document's key among the repeated ones.
template <typename Valores>
QString clave(const Valores& valores) {
    QStringList partes;
    for (double v : valores) partes << QString::number(v, 'g', 17);
    return partes.join(QLatin1Char('|'));
}

// The documents of a table that appear more than once. Formatting a key costs more than the
// rules themselves, so the rows ask only when the declaration has a repeated document at all.
class Repetidos {
public:
    void agrego(const QList<double>& valores) { claves_.insert(clave(valores)); }
    bool contiene(std::initializer_list<double> valores) const { return !claves_.isEmpty() && claves_.contains(clave(valores)); }

private:
    QSet<QString> claves_;
};

bool cuitValida(const QString& cuit) { return CuitValida(cuit); }

// A row's findings, in the order they are listed: a value below zero, a unit holder's missing
// fund or a fund without holders, the screen's refusal, a record the writer refuses.
struct Hallado {
    bool negativo = false;
    bool sinFondo = false;
    ResultadoValidacion rechazo;
    bool registroInvalido = false;

    bool algo() const { return negativo || sinFondo || rechazo || registroInvalido; }
};

// The sum of one column over the rows read, and whether every term and partial sum was a whole
// number a double holds exactly: such a sum is the same in any order of the rows.
struct Suma {
    double valor = 0;
    bool exacta = true;

    void agrego(double v) {
        valor += v;
        if (exacta && (std::nearbyint(v) != v || std::fabs(v) > kMayorExacto || std::fabs(valor) > kMayorExacto))
            exacta = false;
    }
};

// Values of a row kept past it (its texts copied).
class ValoresGuardados {
public:
    void guardo(const FilaCapturada& fila, const std::vector<int>& columnas) {
        celdas_.resize(columnas.size());
        bytes_.resize(columnas.size());
        for (size_t i = 0; i < columnas.size(); ++i) {
            celdas_[i] = fila.celda(columnas[i]);
            if (celdas_[i].bytes.isNull()) continue;
            bytes_[i] = celdas_[i].bytes.toByteArray();
            celdas_[i].bytes = bytes_[i];
        }
    }
    const std::vector<db::Statement::Celda>& celdas() const { return celdas_; }

private:
    std::vector<db::Statement::Celda> celdas_;
    std::vector<QByteArray> bytes_;
};

// Whether the row's values come before those kept, in the engine's order of lists.
bool vieneAntes(const FilaCapturada& fila, const std::vector<int>& columnas, const ValoresGuardados& anterior) {
    for (size_t i = 0; i < columnas.size(); ++i)
        if (const int c = db::ComparoCeldas(fila.celda(columnas[i]), anterior.celdas()[i]); c != 0) return c < 0;
    return false;
}

// The fund numbers of the declaration, to find the unit holders whose number none of them is,
// as "NroFondo IN (SELECT Numero FROM Fondo ...)" finds them (a null number matches nothing).
class NumerosFondo {
public:
    NumerosFondo(db::Database& base, double cuit, double periodo) {
        db::Statement st = base.prepare(QStringLiteral("SELECT Numero FROM Fondo") + kDelPeriodo);
        st.bind(1, cuit).bind(2, periodo);
        FilaCapturada f(st);
        while (st.next()) {
            f.capturo();
            if (f.isNull(0)) continue;
            numeros_.emplace_back();
            numeros_.back().guardo(f, {0});
        }
    }
    bool contiene(const db::Statement::Celda& nroFondo) const {
        if (nroFondo.tipo == db::Statement::Type::Null) return false;
        return std::any_of(numeros_.begin(), numeros_.end(), [&nroFondo](const ValoresGuardados& n) {
            return db::ComparoCeldas(nroFondo, n.celdas()[0]) == 0;
        });
    }

private:
    std::vector<ValoresGuardados> numeros_;
};

// A section's rows read out of storage order: read again through its index.
struct Desordenada {};

// The columns of one read of a section: the section's own first (its record reads them by
// place), then whatever else the checks and sums ask for, each once.
class ColumnasLectura {
public:
    explicit ColumnasLectura(const QStringList& propias) : todas_(propias), propias_(static_cast<int>(propias.size())) {}

    int lugar(const QString& columna) {
        for (int i = 0; i < propias_; ++i)
            if (todas_[i].compare(columna, Qt::CaseInsensitive) == 0) return i;
        todas_ << columna;
        return static_cast<int>(todas_.size()) - 1;
    }
    std::vector<int> lugares(const QStringList& columnas) {
        std::vector<int> l;
        for (const QString& c : columnas) l.push_back(lugar(c));
        return l;
    }
    QString lista() const { return todas_.join(QStringLiteral(", ")); }

private:
    QStringList todas_;
    const int propias_;
};

// The columns a row's values below zero are looked for in, but CUIT and period: the rows read
// hold the declaration's own, which are never below zero.
QStringList columnasNegativo(const QString& proceso) {
    QStringList columnas = ColumnasNegativo(proceso);
    columnas.removeIf([](const QString& c) {
        return c.compare(QLatin1String("CUIT"), Qt::CaseInsensitive) == 0 ||
               c.compare(QLatin1String("PeriodoInformado"), Qt::CaseInsensitive) == 0;
    });
    return columnas;
}

// The columns of an ORDER BY list of a section but its final rowid.
QStringList columnasDeOrden(const QString& orden) {
    QStringList columnas;
    for (const QString& c : orden.split(QLatin1Char(','))) {
        const QString nombre = c.trimmed();
        if (nombre.compare(QLatin1String("rowid"), Qt::CaseInsensitive) != 0) columnas << nombre;
    }
    return columnas;
}

// The state of one pass.
class Revision {
public:
    Revision(db::Database& base, const DeclaracionARevisar& d, const Pasada& pasada)
        : base_(base), d_(d), pasada_(pasada), revisando_(bool(pasada.alHallar) && pasada.referencias),
          clave_(pasada.clave.isEmpty()
                     ? ClaveComun(d.cuit, entero(d.periodo), QStringLiteral("00"), QString::number(d.tipo))
                     : pasada.clave) {}

    Leido reviso() {
        if (d_.tipo == 3) {
            const Tramo tramo = tramoDe(SeccionFundaciones(), documento(), repetidos_[0]);
            ResumenFundaciones r;
            if (revisando_) {
                r.cabeceras = CuentoCabeceras(base_, d_.cuit, d_.periodo);
                r.fundaciones.filas = tramo.filas;
                declaracion(ProblemasFundaciones(r));
            }
            empiezo(tramo.filas);
            fundaciones(tramo, leido_.fundaciones.fundaciones);
            leido_.fundaciones.cabeceras = r.cabeceras;
            return leido_;
        }
        const std::vector<Seccion>& s = SeccionesPartSoc();
        const std::vector<Tramo> tramos{tramoDe(s[0], documento(), repetidos_[0]), tramoDe(s[1], {}, repetidos_[1]),
                                        tramoDe(s[2], documento(), repetidos_[2]), tramoDe(s[3], {}, repetidos_[3]),
                                        tramoDe(s[4], QStringList{QStringLiteral("NroFondo")} + documento(), repetidos_[4])};
        qint64 filas = 0;
        for (const Tramo& t : tramos) filas += t.filas;
        if (revisando_) declaracion(ProblemasPartSoc(resumenDeTramos(tramos)));
        empiezo(filas);
        ResumenPartSoc& r = leido_.partSoc;
        titulares(tramos[0], r.titulares);
        // Records in file order (global data before representatives), findings in the order
        // of the screens: the global data's wait for the representatives'.
        std::vector<Hallazgo> globales;
        retenidos_ = &globales;
        this->globales(tramos[1], r.globales);
        retenidos_ = nullptr;
        representantes(tramos[2], r.directores);
        for (const Hallazgo& h : globales) anoto(h);
        fondos(tramos[3], r.fondos);
        cuotapartistas(tramos[4], r.cuotapartistas);
        return leido_;
    }

private:
    // The span of a section's rows. With the check on and `documento` (the columns of a document
    // that must not repeat within the table) the one walk that finds it also finds the repeated
    // documents, into `rep`.
    Tramo tramoDe(const Seccion& s, const QStringList& documento, Repetidos& rep) {
        if (!revisando_ || documento.isEmpty()) return BuscoTramo(base_, s.tabla, QString(), d_.cuit, d_.periodo);
        const int n = static_cast<int>(documento.size());
        return RecorroPorValores(base_, s.tabla, documento, d_.cuit, d_.periodo, [&rep, n](const db::Statement& st) {
            QList<double> valores;
            for (int c = 0; c < n; ++c) valores << st.number(c);
            rep.agrego(valores);
        });
    }

    void empiezo(qint64 registros) {
        if (pasada_.destino) pasada_.destino->empiezo(registros);
    }

    // What the declaration's own checks need, from the counts of the rows' spans and a few seeks.
    ResumenPartSoc resumenDeTramos(const std::vector<Tramo>& t) {
        ResumenPartSoc r;
        r.cabeceras = CuentoCabeceras(base_, d_.cuit, d_.periodo);
        r.titulares.filas = t[0].filas;
        r.globales.filas = t[1].filas;
        r.directores.filas = t[2].filas;
        r.fondos.filas = t[3].filas;
        r.cuotapartistas.filas = t[4].filas;
        r.gruposFondo = ResumoGruposFondo(base_, d_.cuit, d_.periodo);
        sinFondoEnFilas_ = r.gruposFondo.sinFondo > 0;
        return r;
    }

    // The generation's own checks, from the aggregate it reads. Values below zero are named row
    // by row, and so is the funds' one when some fund or holder causes it.
    void declaracion(const std::vector<Problema>& lista) {
        for (const Problema& p : lista) {
            if (p.clase == ClaseProblema::Negativo) continue;
            if (p.clase == ClaseProblema::Fondos) {
                mensajeFondos_ = p.rechazo.mensaje;
                if (fondosEnFilas()) continue;
            }
            anoto(QStringLiteral("Declaración"), QString(), QString(), p.rechazo.mensaje);
        }
    }

    bool fondosEnFilas() {
        if (sinFondoEnFilas_) return true;
        const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM Fondo") + kDelPeriodo + QStringLiteral(" AND ") +
                            kFondoSinTitulares + QStringLiteral(")");
        return base_.scalar(sql, {d_.cuit, d_.periodo}).toLongLong() != 0;
    }

    // The declaration's rows of a section's table in file order, each read once (FilaCapturada):
    // its record is built from the section's columns, and with the check on `porFila` is given
    // where each of `columnas` is and runs the row's checks; the record goes to the destination
    // unless the row has a finding.
    //
    // A section ordered by an index is read in storage order, which is the file's when the rows
    // were entered in order (the usual case, and a read without the index's pages): each row's
    // place in the index order is compared with the row before it. A row out of that order takes
    // the section back to its start (its records too) and it is read again through the index.
    // A finding is told only once the storage order is known to be the file's: before the first
    // one the index is walked to see (anoto).
    template <typename PorFila>
    void recorro(const Seccion& s, const Tramo& tramo, const QString& proceso, const QStringList& columnas,
                 ResumenTabla& leido, const PorFila& porFila) {
        const std::optional<MarcaRegistros> marca =
            pasada_.destino ? std::optional<MarcaRegistros>(pasada_.destino->marca()) : std::nullopt;
        informadas_ = 0;
        try {
            leo(s, tramo, !s.indiceOrden.isEmpty(), proceso, columnas, leido, porFila);
            return;
        } catch (const Desordenada&) {
            porConfirmar_ = nullptr;
            if (marca) pasada_.destino->vuelvoA(*marca);
        }
        Tramo porIndice = tramo;
        porIndice.enOrden = false;
        leo(s, porIndice, false, proceso, columnas, leido, porFila);
    }

    // One read of a section (recorro): in storage order when tramo.enOrden, else through the
    // index; `vigilo`: storage order, not yet known to be the file's.
    template <typename PorFila>
    void leo(const Seccion& s, const Tramo& tramo, bool vigilo, const QString& proceso, const QStringList& columnas,
             ResumenTabla& leido, const PorFila& porFila) {
        ColumnasLectura lectura(s.columnas);
        const std::vector<int> posiciones = revisando_ ? lectura.lugares(columnas) : std::vector<int>();
        const std::vector<int> negativos =
            revisando_ && !proceso.isEmpty() ? lectura.lugares(columnasNegativo(proceso)) : std::vector<int>();
        const std::vector<int> posicionesSuma =
            lectura.lugares(proceso.isEmpty() ? QStringList() : SumasDeProceso(proceso));
        const std::vector<int> orden = vigilo ? lectura.lugares(columnasDeOrden(s.orden)) : std::vector<int>();
        db::Statement st = LeoEnOrden(base_, s.tabla, tramo, s.orden, lectura.lista(), d_.cuit, d_.periodo);
        FilaCapturada fila(st);
        const QString avance = QStringLiteral("Verificando ") + s.tabla;
        std::vector<Suma> suma(posicionesSuma.size());
        ValoresGuardados anterior;
        // Without a destination the record is only measured: whether it is fit is all the check asks.
        const Armado armado = pasada_.destino ? Armado::Entero : Armado::Medido;
        RegistroArmado registro;
        qint64 filas = 0;
        porConfirmar_ = vigilo ? &s : nullptr;
        while (st.next()) {
            fila.capturo();
            if (porConfirmar_) {
                if (filas > 0 && vieneAntes(fila, orden, anterior)) throw Desordenada{};
                anterior.guardo(fila, orden);
            }
            ++filas;
            // A section read again is not reported again: the count never goes back.
            if (!pasada_.destino && filas > informadas_) {
                informadas_ = filas;
                shell::Progreso::paso(avance, filas);
            }
            ArmoRegistro(s, clave_, fila, armado, registro);
            for (size_t i = 0; i < suma.size(); ++i)
                if (!fila.isNull(posicionesSuma[i])) suma[i].agrego(fila.doubleValue(posicionesSuma[i]));
            Hallado h;
            h.registroInvalido = !registro.cabe;
            if (revisando_) {
                h.negativo = std::any_of(negativos.begin(), negativos.end(), [&fila](int c) { return fila.bajoCero(c); });
                porFila(fila, posiciones, h);
            }
            if (pasada_.destino && !(revisando_ && h.algo())) pasada_.destino->registro(s, registro);
        }
        porConfirmar_ = nullptr;
        leido.filas = filas;
        sumasLeidas(tramo, proceso, suma, leido);
    }

    // The sums as the database's total() gives them: terms added in storage order. A section read
    // in another order gives the same sum only when it is exact; else the table is summed again.
    void sumasLeidas(const Tramo& tramo, const QString& proceso, const std::vector<Suma>& suma, ResumenTabla& leido) {
        const bool exactas = std::all_of(suma.begin(), suma.end(), [](const Suma& x) { return x.exacta; });
        if (!tramo.enOrden && !exactas) {
            leido.sumas = ResumoTabla(base_, proceso, SumasDeProceso(proceso), d_.cuit, d_.periodo).sumas;
            return;
        }
        for (const Suma& x : suma) leido.sumas << x.valor;
    }

    static QStringList documento() { return {QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")}; }

    VerificoCodPostFn codPost() const {
        const ReferenciasRevision* r = pasada_.referencias;
        return [r](const QString& provincia, const QString& cp) { return VerificoCodPost(r->provincias, provincia, cp); };
    }

    // The codes as the screen's lists show them: one a list does not offer is no choice.
    std::optional<int> provincia(double codigo) const { return pasada_.referencias->listas.elegido(Listas::Provincias, codigo); }
    std::optional<int> tipoDocumento(double codigo) const { return pasada_.referencias->listas.elegido(Listas::TiposDocumento, codigo); }

    void anoto(const QString& tabla, const QString& fila, const QString& nombre, const QString& detalle) {
        anoto(Hallazgo{tabla, fila, nombre, detalle});
    }

    void anoto(const Hallazgo& h) {
        if (porConfirmar_) confirmoOrden();
        if (retenidos_)
            retenidos_->push_back(h);
        else
            pasada_.alHallar(h);
    }

    // The section being read in storage order before its first finding: told only when that is
    // the file's order, else the section is read again (Desordenada).
    void confirmoOrden() {
        const Seccion& s = *porConfirmar_;
        porConfirmar_ = nullptr;
        if (!BuscoTramo(base_, s.tabla, s.indiceOrden, d_.cuit, d_.periodo).enOrden) throw Desordenada{};
    }

    // The texts a table's rows share, built once: a million findings hold one copy of each.
    struct TextosTabla {
        TextosTabla(const QString& tabla, const QString& proceso, const Seccion& s)
            : tabla(tabla), negativo(proceso.isEmpty() ? QString() : MensajeNegativo(proceso)),
              registro(MensajeRegistroInvalido(s)) {}
        QString tabla;
        QString negativo;
        QString registro;
    };

    // Most rows have no finding, so their key is formatted only when needed.
    template <typename Clave>
    void anotoFila(const TextosTabla& t, const Hallado& h, const Clave& clave, const QString& nombre) {
        if (!h.algo()) return;
        const QString fila = clave();
        if (h.negativo) anoto(t.tabla, fila, nombre, t.negativo);
        if (h.sinFondo && !mensajeFondos_.isEmpty()) anoto(t.tabla, fila, nombre, mensajeFondos_);
        if (h.rechazo) anoto(t.tabla, fila, nombre, h.rechazo->mensaje);
        if (h.registroInvalido) anoto(t.tabla, fila, nombre, t.registro);
    }

    void titulares(const Tramo& tramo, ResumenTabla& leido) {
        const Repetidos& rep = repetidos_[0];
        DependenciasTitular dep;
        dep.informanteCuit = d_.cuit;
        dep.verificoCodPost = codPost();
        dep.verificoCuit = cuitValida;
        dep.existeDocumento = [&rep](int tipo, double numero, std::optional<double>) {
            return rep.contiene({double(tipo), numero});
        };
        const ReglasTitulares reglas(dep);
        const QString proceso = QStringLiteral("TITULARES");
        const CamposFila<FilaTitular>& campos = CamposTitular();
        const Seccion& s = SeccionesPartSoc()[0];
        const TextosTabla textos(QStringLiteral("Titulares"), proceso, s);
        FilaTitular f;
        recorro(s, tramo, proceso, ColumnasDe(campos), leido, [&](const FilaCapturada& fila, const std::vector<int>& c, Hallado& h) {
            LeoFilaEn(campos, fila, c, 0, f);
            ValoresTitular v = ValoresDeFila(f, d_.separadorDecimal);
            if (v.tipoPersona == TipoPersona::Juridica) {
                v.caracter = pasada_.referencias->listas.elegido(Listas::Caracteres, f.caracter);
                v.entidad = v.caracter ? pasada_.referencias->listas.entidad(RelacionDeCaracter(*v.caracter), f.entidad) : std::nullopt;
            }
            v.provincia = provincia(f.provincia);
            v.tipoDocumento = tipoDocumento(f.codigoDocumento);
            h.rechazo = reglas.acepto(v);
            anotoFila(textos, h, [&] { return entero(f.edit); }, f.apellidoyNombre);
        });
    }

    void representantes(const Tramo& tramo, ResumenTabla& leido) {
        const Repetidos& rep = repetidos_[2];
        DependenciasRepresentante dep;
        dep.informanteCuit = d_.cuit;
        dep.periodo = static_cast<int>(d_.periodo);
        dep.hoy = d_.hoy;
        dep.verificoCodPost = codPost();
        dep.verificoCuit = cuitValida;
        dep.existeDocumento = [&rep](int tipo, double numero, std::optional<qint64>) {
            return rep.contiene({double(tipo), numero});
        };
        const ReglasRepresentante reglas(dep);
        const QString proceso = QStringLiteral("DIRECTORES");
        const CamposFila<FilaRepresentante>& campos = CamposRepresentante();
        const Seccion& s = SeccionesPartSoc()[2];
        const TextosTabla textos(QStringLiteral("Representantes"), proceso, s);
        FilaRepresentante f;
        recorro(s, tramo, proceso, QStringList{QStringLiteral("rowid"), QStringLiteral("Edit")} + ColumnasDe(campos),
                leido, [&](const FilaCapturada& fila, const std::vector<int>& c, Hallado& h) {
                    LeoFilaEn(campos, fila, c, 2, f);
                    ValoresRepresentante v = ValoresDeRepresentante(f, fila.value(c[0]).toLongLong());
                    v.caracter = pasada_.referencias->listas.elegido(Listas::Directores, f.codigoCaracter);
                    v.provincia = provincia(f.provincia);
                    v.tipoDocumento = tipoDocumento(f.codigoDocumento);
                    h.rechazo = reglas.acepto(v);
                    anotoFila(textos, h, [&] { return entero(fila.number(c[1])); }, f.apellidoyNombre);
                });
    }

    void globales(const Tramo& tramo, ResumenTabla& leido) {
        const QString proceso = QStringLiteral("DATOSGLOBAL");
        const CamposFila<FilaDatosGlobal>& campos = CamposDatosGlobal();
        const Seccion& s = SeccionesPartSoc()[1];
        const TextosTabla textos(QStringLiteral("Datos globales"), proceso, s);
        qint64 lugar = 0;
        FilaDatosGlobal f;
        recorro(s, tramo, proceso, ColumnasDe(campos), leido, [&](const FilaCapturada& fila, const std::vector<int>& c, Hallado& h) {
            const qint64 numero = ++lugar;
            LeoFilaEn(campos, fila, c, 0, f);
            const ValoresDatosGlobal v = ValoresDeDatosGlobal(f, d_.separadorDecimal);
            h.rechazo = ReglasDatosGlobal(v, d_.marcaSociedad);
            // The screen stores one row: any other is one it would never have written.
            if (!h.rechazo && numero > 1) h.rechazo = Rechazo{kMensajeUnRegistroGlobal, QStringLiteral("ERROR"), QString()};
            anotoFila(textos, h, [&] { return QString::number(numero); }, QString());
        });
    }

    void fondos(const Tramo& tramo, ResumenTabla& leido) {
        const Seccion& s = SeccionesPartSoc()[3];
        const TextosTabla textos(QStringLiteral("Fondos"), QString(), s);
        recorro(s, tramo, QString(), {kFondoSinTitulares, QStringLiteral("Numero"), QStringLiteral("Nombre")},
                leido, [&](const FilaCapturada& fila, const std::vector<int>& c, Hallado& h) {
                    const QString nombre = fila.value(c[2]).toString();
                    h.sinFondo = fila.number(c[0]) != 0;
                    h.rechazo = ReglaNombreFondo(nombre);
                    anotoFila(textos, h, [&] { return entero(fila.number(c[1])); }, nombre);
                });
    }

    void cuotapartistas(const Tramo& tramo, ResumenTabla& leido) {
        const Repetidos& rep = repetidos_[4];
        const NumerosFondo numeros(base_, d_.cuit, d_.periodo);
        double fondo = 0;
        DependenciasCuotapartista dep;
        dep.verificoCodPost = codPost();
        dep.verificoCuit = cuitValida;
        dep.existeDocumento = [&rep, &fondo](int tipo, double numero) {
            return rep.contiene({fondo, double(tipo), numero});
        };
        const ReglasCuotapartista reglas(dep);
        const QString proceso = QStringLiteral("FONINVTITULARES");
        const CamposFila<FilaCuotapartista>& campos = CamposCuotapartista();
        const Seccion& s = SeccionesPartSoc()[4];
        const TextosTabla textos(QStringLiteral("Cuotapartistas"), proceso, s);
        FilaCuotapartista f;
        recorro(s, tramo, proceso, QStringList{QStringLiteral("NroFondo")} + ColumnasDe(campos), leido,
                [&](const FilaCapturada& fila, const std::vector<int>& c, Hallado& h) {
                    fondo = fila.number(c[0]);
                    LeoFilaEn(campos, fila, c, 1, f);
                    ValoresCuotapartista v = ValoresDeFila(f);
                    v.provincia = provincia(f.provincia);
                    v.tipoDocumento = tipoDocumento(f.codigoDocumento);
                    h.sinFondo = !numeros.contiene(fila.celda(c[0]));
                    h.rechazo = reglas.acepto(v);
                    anotoFila(textos, h, [&] { return entero(f.edit); }, f.apellidoyNombre);
                });
    }

    // The row that carries the declaration's amounts is asked for them as the screen asks it;
    // amounts of 0 are amounts, which the screen takes.
    void fundaciones(const Tramo& tramo, ResumenTabla& leido) {
        const Repetidos& rep = repetidos_[0];
        DependenciasFundacion dep;
        dep.informanteCuit = d_.cuit;
        dep.periodo = static_cast<int>(d_.periodo);
        dep.hoy = d_.hoy;
        dep.verificoCuit = cuitValida;
        dep.existeDocumento = [&rep](int tipo, double numero) { return rep.contiene({double(tipo), numero}); };
        const ReglasFundacion reglas(dep);
        const QString proceso = QStringLiteral("FUNDACIONES");
        const CamposFila<FilaFundacion>& campos = CamposFundacion();
        const Seccion& s = SeccionFundaciones();
        const TextosTabla textos(QStringLiteral("Fundaciones"), proceso, s);
        FilaFundacion f;
        recorro(s, tramo, proceso, ColumnasDe(campos), leido, [&](const FilaCapturada& fila, const std::vector<int>& c, Hallado& h) {
            LeoFilaEn(campos, fila, c, 0, f);
            ValoresFundacion v = ValoresDeFila(f);
            v.tipoDocumento = tipoDocumento(f.codigoDocumento);
            v.cargo = pasada_.referencias->listas.elegido(Listas::Cargos, f.denominacionCargo);
            h.rechazo = reglas.acepto(v);
            anotoFila(textos, h, [&f] { return entero(f.codigoDocumento) + QLatin1Char(' ') + entero(f.numeroDocumento); },
                      f.apellidoyNombre);
        });
    }

    db::Database& base_;
    const DeclaracionARevisar& d_;
    const Pasada& pasada_;
    const bool revisando_;
    const QByteArray clave_;
    QString mensajeFondos_;  // the funds' check message, when it fails
    bool sinFondoEnFilas_ = false;
    std::vector<Hallazgo>* retenidos_ = nullptr;  // findings held back, in their order
    const Seccion* porConfirmar_ = nullptr;        // read in storage order, that order not yet known right
    qint64 informadas_ = 0;                        // the section's rows reported, over its reads
    Repetidos repetidos_[5];                       // each section's repeated documents, by place
    Leido leido_;
};

}  // namespace

ReferenciasRevision ReferenciasRevision::cargar(db::Database& referencia) {
    return {Provincias::cargar(referencia), CodigosListas::cargar(referencia)};
}

Rechazo RechazoDeHallazgo(const Hallazgo& h) {
    const QString mensaje = h.fila.isEmpty() && h.nombre.isEmpty()
                                ? h.detalle
                                : QStringLiteral("No puede GENERAR la presentación: %1, fila %2 (%3):\n%4\nVea \"Verificar "
                                                 "declaración\" para conocer todos los datos a corregir.")
                                      .arg(h.tabla, h.fila, h.nombre, h.detalle);
    return Rechazo{mensaje, QStringLiteral("ERROR"), QString(), shell::Icono::Error};
}

Leido RecorroDeclaracion(db::Database& base, const DeclaracionARevisar& d, const Pasada& pasada) {
    return Revision(base, d, pasada).reviso();
}

void RevisoDeclaracion(db::Database& base, const ReferenciasRevision& referencias, const DeclaracionARevisar& d,
                       const AlHallar& alHallar) {
    Pasada pasada;
    pasada.referencias = &referencias;
    pasada.alHallar = alHallar;
    RecorroDeclaracion(base, d, pasada);
}

std::vector<Hallazgo> RevisoDeclaracion(db::Database& base, const ReferenciasRevision& referencias,
                                        const DeclaracionARevisar& d) {
    std::vector<Hallazgo> todos;
    RevisoDeclaracion(base, referencias, d, [&todos](const Hallazgo& h) { todos.push_back(h); });
    return todos;
}

}  // namespace generation
