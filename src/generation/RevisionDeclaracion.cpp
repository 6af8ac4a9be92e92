#include "generation/RevisionDeclaracion.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "db/Database.h"
#include "db/Rutinas.h"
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
const QString kTitularSinFondo =
    QStringLiteral("ifnull(NroFondo IN (SELECT Numero FROM Fondo WHERE CUIT = ?1 AND PeriodoInformado = ?2), 0) = 0");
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
            const Tramo tramo = tramoDe(SeccionFundaciones());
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
        std::vector<Tramo> tramos;
        qint64 filas = 0;
        for (const Seccion& seccion : s) {
            tramos.push_back(tramoDe(seccion));
            filas += tramos.back().filas;
        }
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
    Tramo tramoDe(const Seccion& s) { return BuscoTramo(base_, s.tabla, s.indiceOrden, d_.cuit, d_.periodo); }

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

    // The declaration's rows of a section's table in file order, each read once: first the
    // section's columns (its record is built from them), then whether the row holds a value the
    // generation refuses, then those of `columnas` and of the table's totals that the record does
    // not read already. `porFila` is given where each of `columnas` is and runs the row's checks,
    // only when checking; the record goes to the destination unless the row has a finding.
    template <typename PorFila>
    void recorro(const Seccion& s, const Tramo& tramo, const QString& proceso, const QStringList& columnas,
                 ResumenTabla& leido, const PorFila& porFila) {
        const QString negativo = proceso.isEmpty() || !revisando_ ? QStringLiteral("0") : CondicionNegativo(proceso);
        const QStringList& sumas = proceso.isEmpty() ? QStringList() : SumasDeProceso(proceso);
        QStringList todas = s.columnas + QStringList{negativo};
        const int columnaNegativo = static_cast<int>(s.columnas.size());
        const auto lugar = [&todas, &s](const QString& columna) {
            for (int i = 0; i < s.columnas.size(); ++i)
                if (s.columnas[i].compare(columna, Qt::CaseInsensitive) == 0) return i;
            todas << columna;
            return static_cast<int>(todas.size()) - 1;
        };
        std::vector<int> posiciones;
        if (revisando_)
            for (const QString& c : columnas) posiciones.push_back(lugar(c));
        std::vector<int> posicionesSuma;
        for (const QString& c : sumas) posicionesSuma.push_back(lugar(c));
        db::Statement st = LeoEnOrden(base_, s.tabla, tramo, s.orden, todas.join(QStringLiteral(", ")), d_.cuit, d_.periodo);
        const FilaSentencia fila(st);
        const QString avance = QStringLiteral("Verificando ") + s.tabla;
        std::vector<Suma> suma(posicionesSuma.size());
        qint64 filas = 0;
        while (st.next()) {
            ++filas;
            if (!pasada_.destino) shell::Progreso::paso(avance, filas);
            const RegistroArmado registro = ArmoRegistro(s, clave_, fila);
            for (size_t i = 0; i < suma.size(); ++i)
                if (!st.isNull(posicionesSuma[i])) suma[i].agrego(st.doubleValue(posicionesSuma[i]));
            Hallado h;
            h.registroInvalido = !registro.cabe;
            if (revisando_) {
                h.negativo = st.number(columnaNegativo) != 0;
                porFila(st, posiciones, h);
            }
            if (pasada_.destino && !(revisando_ && h.algo())) pasada_.destino->registro(s, registro);
        }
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

    // The documents that more than one row of the declaration holds.
    Repetidos repetidos(const QString& tabla, const QStringList& columnas) {
        const QString lista = columnas.join(QStringLiteral(", "));
        db::Statement st = base_.prepare(QStringLiteral("SELECT %1 FROM %2").arg(lista, db::Database::quoted(tabla)) +
                                         kDelPeriodo + QStringLiteral(" GROUP BY %1 HAVING count(*) > 1").arg(lista));
        st.bind(1, d_.cuit).bind(2, d_.periodo);
        Repetidos r;
        while (st.next()) {
            QList<double> valores;
            for (int c = 0; c < columnas.size(); ++c) valores << st.number(c);
            r.agrego(valores);
        }
        return r;
    }

    Repetidos repetidosSiReviso(const QString& tabla, const QStringList& columnas) {
        return revisando_ ? repetidos(tabla, columnas) : Repetidos();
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
        if (retenidos_)
            retenidos_->push_back(h);
        else
            pasada_.alHallar(h);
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
        const Repetidos rep = repetidosSiReviso(QStringLiteral("Titulares"), documento());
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
        recorro(s, tramo, proceso, ColumnasDe(campos), leido, [&](const db::Statement& st, const std::vector<int>& c, Hallado& h) {
            LeoFilaEn(campos, st, c, 0, f);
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
        const Repetidos rep = repetidosSiReviso(QStringLiteral("Directores"), documento());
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
                leido, [&](const db::Statement& st, const std::vector<int>& c, Hallado& h) {
                    LeoFilaEn(campos, st, c, 2, f);
                    ValoresRepresentante v = ValoresDeRepresentante(f, st.value(c[0]).toLongLong());
                    v.caracter = pasada_.referencias->listas.elegido(Listas::Directores, f.codigoCaracter);
                    v.provincia = provincia(f.provincia);
                    v.tipoDocumento = tipoDocumento(f.codigoDocumento);
                    h.rechazo = reglas.acepto(v);
                    anotoFila(textos, h, [&] { return entero(st.number(c[1])); }, f.apellidoyNombre);
                });
    }

    void globales(const Tramo& tramo, ResumenTabla& leido) {
        const QString proceso = QStringLiteral("DATOSGLOBAL");
        const CamposFila<FilaDatosGlobal>& campos = CamposDatosGlobal();
        const Seccion& s = SeccionesPartSoc()[1];
        const TextosTabla textos(QStringLiteral("Datos globales"), proceso, s);
        qint64 lugar = 0;
        recorro(s, tramo, proceso, ColumnasDe(campos), leido, [&](const db::Statement& st, const std::vector<int>& c, Hallado& h) {
            const qint64 fila = ++lugar;
            const ValoresDatosGlobal v = ValoresDeDatosGlobal(LeoFila(campos, st, c, 0), d_.separadorDecimal);
            h.rechazo = ReglasDatosGlobal(v, d_.marcaSociedad);
            // The screen stores one row: any other is one it would never have written.
            if (!h.rechazo && fila > 1) h.rechazo = Rechazo{kMensajeUnRegistroGlobal, QStringLiteral("ERROR"), QString()};
            anotoFila(textos, h, [&] { return QString::number(fila); }, QString());
        });
    }

    void fondos(const Tramo& tramo, ResumenTabla& leido) {
        const Seccion& s = SeccionesPartSoc()[3];
        const TextosTabla textos(QStringLiteral("Fondos"), QString(), s);
        recorro(s, tramo, QString(), {kFondoSinTitulares, QStringLiteral("Numero"), QStringLiteral("Nombre")},
                leido, [&](const db::Statement& st, const std::vector<int>& c, Hallado& h) {
                    const QString nombre = st.value(c[2]).toString();
                    h.sinFondo = st.number(c[0]) != 0;
                    h.rechazo = ReglaNombreFondo(nombre);
                    anotoFila(textos, h, [&] { return entero(st.number(c[1])); }, nombre);
                });
    }

    void cuotapartistas(const Tramo& tramo, ResumenTabla& leido) {
        const Repetidos rep = repetidosSiReviso(QStringLiteral("FonInvTitulares"), QStringList{QStringLiteral("NroFondo")} + documento());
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
        recorro(s, tramo, proceso, QStringList{kTitularSinFondo, QStringLiteral("NroFondo")} + ColumnasDe(campos),
                leido, [&](const db::Statement& st, const std::vector<int>& c, Hallado& h) {
                    fondo = st.number(c[1]);
                    LeoFilaEn(campos, st, c, 2, f);
                    ValoresCuotapartista v = ValoresDeFila(f);
                    v.provincia = provincia(f.provincia);
                    v.tipoDocumento = tipoDocumento(f.codigoDocumento);
                    h.sinFondo = st.number(c[0]) != 0;
                    h.rechazo = reglas.acepto(v);
                    anotoFila(textos, h, [&] { return entero(f.edit); }, f.apellidoyNombre);
                });
    }

    // The row that carries the declaration's amounts is asked for them as the screen asks it;
    // amounts of 0 are amounts, which the screen takes.
    void fundaciones(const Tramo& tramo, ResumenTabla& leido) {
        const Repetidos rep = repetidosSiReviso(QStringLiteral("Fundaciones"), documento());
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
        recorro(s, tramo, proceso, ColumnasDe(campos), leido, [&](const db::Statement& st, const std::vector<int>& c, Hallado& h) {
            LeoFilaEn(campos, st, c, 0, f);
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
