#include "generation/RevisionDeclaracion.h"

#include <QSet>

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
// A fund without unit holders, a unit holder without fund: the same IN tests as the aggregate
// the generation's fund check reads (Resumen), so both count the same rows.
const QString kFondoSinTitulares = QStringLiteral(
    "ifnull(Numero IN (SELECT NroFondo FROM FonInvTitulares WHERE CUIT = ?1 AND PeriodoInformado = ?2), 0) = 0");
const QString kTitularSinFondo =
    QStringLiteral("ifnull(NroFondo IN (SELECT Numero FROM Fondo WHERE CUIT = ?1 AND PeriodoInformado = ?2), 0) = 0");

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

// The state of one check.
class Revision {
public:
    Revision(db::Database& base, const ReferenciasRevision& ref, const DeclaracionARevisar& d, const AlHallar& alHallar)
        : base_(base), ref_(ref), d_(d), alHallar_(alHallar),
          clave_(ClaveComun(d.cuit, entero(d.periodo), QStringLiteral("00"), QString::number(d.tipo))) {}

    void reviso() {
        if (d_.tipo == 3) {
            declaracion(ProblemasFundaciones(ResumoFundaciones(base_, d_.cuit, d_.periodo)));
            fundaciones();
            return;
        }
        declaracion(ProblemasPartSoc(ResumoPartSoc(base_, d_.cuit, d_.periodo)));
        titulares();
        representantes();
        globales();
        fondos();
        cuotapartistas();
    }

private:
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
        const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM Fondo") + kDelPeriodo + QStringLiteral(" AND ") +
                            kFondoSinTitulares + QStringLiteral(") OR EXISTS (SELECT 1 FROM FonInvTitulares") +
                            kDelPeriodo + QStringLiteral(" AND ") + kTitularSinFondo + QStringLiteral(")");
        return base_.scalar(sql, {d_.cuit, d_.periodo}).toLongLong() != 0;
    }

    // The declaration's rows of a section's table in order of entry: first the section's columns
    // (its record is built from them), then whether the row holds a value the generation refuses,
    // then `columnas`, from the column answered to `porFila` on.
    template <typename PorFila>
    void recorro(const Seccion& s, const QString& proceso, const QStringList& columnas, const PorFila& porFila) {
        const QString negativo = proceso.isEmpty() ? QStringLiteral("0") : CondicionNegativo(proceso);
        const QStringList todas = s.columnas + QStringList{negativo} + columnas;
        db::Statement st = LeoEnOrden(base_, s.tabla, s.indiceOrden, s.orden, todas.join(QStringLiteral(", ")),
                                      d_.cuit, d_.periodo);
        const int desde = static_cast<int>(s.columnas.size()) + 1;
        const FilaSentencia fila(st);
        const QString avance = QStringLiteral("Verificando ") + s.tabla;
        qint64 filas = 0;
        while (st.next()) {
            shell::Progreso::paso(avance, ++filas);
            Hallado h;
            h.negativo = st.number(desde - 1) != 0;
            h.registroInvalido = !ArmoRegistro(s, clave_, fila).cabe;
            porFila(st, desde, h);
        }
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

    static QStringList documento() { return {QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")}; }

    VerificoCodPostFn codPost() const {
        const Provincias& p = ref_.provincias;
        return [&p](const QString& provincia, const QString& cp) { return VerificoCodPost(p, provincia, cp); };
    }

    // The codes as the screen's lists show them: one a list does not offer is no choice.
    std::optional<int> provincia(double codigo) const { return ref_.listas.elegido(Listas::Provincias, codigo); }
    std::optional<int> tipoDocumento(double codigo) const { return ref_.listas.elegido(Listas::TiposDocumento, codigo); }

    void anoto(const QString& tabla, const QString& fila, const QString& nombre, const QString& detalle) {
        alHallar_(Hallazgo{tabla, fila, nombre, detalle});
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

    void titulares() {
        const Repetidos rep = repetidos(QStringLiteral("Titulares"), documento());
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
        recorro(s, proceso, ColumnasDe(campos), [&](const db::Statement& st, int desde, Hallado& h) {
            const FilaTitular f = LeoFila(campos, st, desde);
            ValoresTitular v = ValoresDeFila(f, d_.separadorDecimal);
            if (v.tipoPersona == TipoPersona::Juridica) {
                v.caracter = ref_.listas.elegido(Listas::Caracteres, f.caracter);
                v.entidad = v.caracter ? ref_.listas.entidad(RelacionDeCaracter(*v.caracter), f.entidad) : std::nullopt;
            }
            v.provincia = provincia(f.provincia);
            v.tipoDocumento = tipoDocumento(f.codigoDocumento);
            h.rechazo = reglas.acepto(v);
            anotoFila(textos, h, [&] { return entero(f.edit); }, f.apellidoyNombre);
        });
    }

    void representantes() {
        const Repetidos rep = repetidos(QStringLiteral("Directores"), documento());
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
        recorro(s, proceso, QStringList{QStringLiteral("rowid"), QStringLiteral("Edit")} + ColumnasDe(campos),
                [&](const db::Statement& st, int desde, Hallado& h) {
                    const FilaRepresentante f = LeoFila(campos, st, desde + 2);
                    ValoresRepresentante v = ValoresDeRepresentante(f, st.value(desde).toLongLong());
                    v.caracter = ref_.listas.elegido(Listas::Directores, f.codigoCaracter);
                    v.provincia = provincia(f.provincia);
                    v.tipoDocumento = tipoDocumento(f.codigoDocumento);
                    h.rechazo = reglas.acepto(v);
                    anotoFila(textos, h, [&] { return entero(st.number(desde + 1)); }, f.apellidoyNombre);
                });
    }

    void globales() {
        const QString proceso = QStringLiteral("DATOSGLOBAL");
        const CamposFila<FilaDatosGlobal>& campos = CamposDatosGlobal();
        const Seccion& s = SeccionesPartSoc()[1];
        const TextosTabla textos(QStringLiteral("Datos globales"), proceso, s);
        qint64 lugar = 0;
        recorro(s, proceso, ColumnasDe(campos), [&](const db::Statement& st, int desde, Hallado& h) {
            const qint64 fila = ++lugar;
            const ValoresDatosGlobal v = ValoresDeDatosGlobal(LeoFila(campos, st, desde), d_.separadorDecimal);
            h.rechazo = ReglasDatosGlobal(v, d_.marcaSociedad);
            // The screen stores one row: any other is one it would never have written.
            if (!h.rechazo && fila > 1) h.rechazo = Rechazo{kMensajeUnRegistroGlobal, QStringLiteral("ERROR"), QString()};
            anotoFila(textos, h, [&] { return QString::number(fila); }, QString());
        });
    }

    void fondos() {
        const Seccion& s = SeccionesPartSoc()[3];
        const TextosTabla textos(QStringLiteral("Fondos"), QString(), s);
        recorro(s, QString(), {kFondoSinTitulares, QStringLiteral("Numero"), QStringLiteral("Nombre")},
                [&](const db::Statement& st, int desde, Hallado& h) {
                    const QString nombre = st.value(desde + 2).toString();
                    h.sinFondo = st.number(desde) != 0;
                    h.rechazo = ReglaNombreFondo(nombre);
                    anotoFila(textos, h, [&] { return entero(st.number(desde + 1)); }, nombre);
                });
    }

    void cuotapartistas() {
        const Repetidos rep = repetidos(QStringLiteral("FonInvTitulares"), QStringList{QStringLiteral("NroFondo")} + documento());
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
        recorro(s, proceso, QStringList{kTitularSinFondo, QStringLiteral("NroFondo")} + ColumnasDe(campos),
                [&](const db::Statement& st, int desde, Hallado& h) {
                    fondo = st.number(desde + 1);
                    const FilaCuotapartista f = LeoFila(campos, st, desde + 2);
                    ValoresCuotapartista v = ValoresDeFila(f);
                    v.provincia = provincia(f.provincia);
                    v.tipoDocumento = tipoDocumento(f.codigoDocumento);
                    h.sinFondo = st.number(desde) != 0;
                    h.rechazo = reglas.acepto(v);
                    anotoFila(textos, h, [&] { return entero(f.edit); }, f.apellidoyNombre);
                });
    }

    // The row that carries the declaration's amounts is asked for them as the screen asks it;
    // amounts of 0 are amounts, which the screen takes.
    void fundaciones() {
        const Repetidos rep = repetidos(QStringLiteral("Fundaciones"), documento());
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
        recorro(s, proceso, ColumnasDe(campos), [&](const db::Statement& st, int desde, Hallado& h) {
            const FilaFundacion f = LeoFila(campos, st, desde);
            ValoresFundacion v = ValoresDeFila(f);
            v.tipoDocumento = tipoDocumento(f.codigoDocumento);
            v.cargo = ref_.listas.elegido(Listas::Cargos, f.denominacionCargo);
            h.rechazo = reglas.acepto(v);
            anotoFila(textos, h, [&f] { return entero(f.codigoDocumento) + QLatin1Char(' ') + entero(f.numeroDocumento); },
                      f.apellidoyNombre);
        });
    }

    db::Database& base_;
    const ReferenciasRevision& ref_;
    const DeclaracionARevisar& d_;
    const AlHallar& alHallar_;
    const QByteArray clave_;
    QString mensajeFondos_;  // the funds' check message, when it fails
};

}  // namespace

ReferenciasRevision ReferenciasRevision::cargar(db::Database& referencia) {
    return {Provincias::cargar(referencia), CodigosListas::cargar(referencia)};
}

void RevisoDeclaracion(db::Database& base, const ReferenciasRevision& referencias, const DeclaracionARevisar& d,
                       const AlHallar& alHallar) {
    Revision(base, referencias, d, alHallar).reviso();
}

std::vector<Hallazgo> RevisoDeclaracion(db::Database& base, const ReferenciasRevision& referencias,
                                        const DeclaracionARevisar& d) {
    std::vector<Hallazgo> todos;
    RevisoDeclaracion(base, referencias, d, [&todos](const Hallazgo& h) { todos.push_back(h); });
    return todos;
}

}  // namespace generation
