#include "generation/RevisionDeclaracion.h"

#include <QHash>
#include <QSet>

#include "db/Database.h"
#include "db/Provincias.h"
#include "db/Rutinas.h"
#include "entry/Cuotapartistas.h"
#include "entry/DatosGlobal.h"
#include "entry/Fondos.h"
#include "entry/Fundaciones.h"
#include "entry/Representantes.h"
#include "entry/Titulares.h"
#include "generation/Recorrido.h"
#include "generation/Registros.h"
#include "generation/Verificaciones.h"

namespace generation {

namespace {

const QString kDelPeriodo = QStringLiteral(" WHERE CUIT = ?1 AND PeriodoInformado = ?2");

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

// The state of one check: what has been read and found so far.
class Revision {
public:
    Revision(db::Database& base, const Provincias& provincias, const DeclaracionARevisar& d)
        : base_(base), provincias_(provincias), d_(d) {}

    std::vector<Hallazgo> reviso() {
        resumen_.cabeceras = base_.scalar(QStringLiteral("SELECT count(*) FROM Cabecera") + kDelPeriodo,
                                          {d_.cuit, d_.periodo})
                                 .toLongLong();
        if (d_.tipo == 3) {
            fundaciones();
            ResumenFundaciones r;
            r.cabeceras = resumen_.cabeceras;
            r.fundaciones = fundaciones_;
            problemas(ProblemasFundaciones(r));
            return junto({&declaracion_, &hallazgosFundaciones_});
        }
        titulares();
        representantes();
        globales();
        fondos();
        cuotapartistas();
        problemas(ProblemasPartSoc(resumen_));
        return junto({&declaracion_, &hallazgosTitulares_, &hallazgosRepresentantes_, &hallazgosGlobales_,
                      &hallazgosFondos_, &hallazgosCuotapartistas_});
    }

private:
    // The declaration's rows of a section's table in order of entry: column 0 tells whether the
    // row holds a value the generation refuses, `columnas` follow.
    template <typename PorFila>
    void recorro(const Seccion& s, const QString& proceso, const QStringList& columnas, const PorFila& porFila) {
        db::Statement st = LeoEnOrden(base_, s.tabla, s.indiceOrden, s.orden,
                                      CondicionNegativo(proceso) + QStringLiteral(", ") + columnas.join(QStringLiteral(", ")),
                                      d_.cuit, d_.periodo);
        while (st.next()) porFila(st, st.number(0) != 0);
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

    VerificoCodPostFn codPost() const {
        const Provincias& p = provincias_;
        return [&p](const QString& provincia, const QString& cp) { return VerificoCodPost(p, provincia, cp); };
    }

    void anoto(std::vector<Hallazgo>& en, const QString& tabla, const QString& fila, const QString& nombre,
               const QString& detalle) {
        en.push_back({tabla, fila, nombre, detalle});
    }

    static void cuento(ResumenTabla& r, bool negativo) {
        ++r.filas;
        r.negativo = r.negativo || negativo;
    }

    // A row's findings: a value below zero, a unit holder's missing fund (its message is the fund
    // check's, known once every row is read), the screen's refusal. Most rows have none, so their
    // key is formatted only when needed.
    struct Hallado {
        bool negativo = false;
        bool sinFondo = false;
        ResultadoValidacion rechazo;
    };
    template <typename Clave>
    void anotoFila(std::vector<Hallazgo>& en, const QString& tabla, const QString& proceso, const Hallado& h,
                   const Clave& clave, const QString& nombre) {
        if (!h.negativo && !h.sinFondo && !h.rechazo) return;
        const QString fila = clave();
        if (h.negativo) anoto(en, tabla, fila, nombre, MensajeNegativo(proceso));
        if (h.sinFondo) {
            sinFondo_.push_back(en.size());
            anoto(en, tabla, fila, nombre, QString());
        }
        if (h.rechazo) anoto(en, tabla, fila, nombre, h.rechazo->mensaje);
    }

    void titulares() {
        const Repetidos rep = repetidos(QStringLiteral("Titulares"), {QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")});
        DependenciasTitular dep;
        dep.informanteCuit = d_.cuit;
        dep.verificoCodPost = codPost();
        dep.verificoCuit = [](const QString& cuit) { return VerificoCuit(cuit); };
        dep.existeDocumento = [&rep](int tipo, double numero, std::optional<double>) {
            return rep.contiene({double(tipo), numero});
        };
        const ReglasTitulares reglas(dep);
        const QString tabla = QStringLiteral("Titulares");
        const QString proceso = QStringLiteral("TITULARES");
        const CamposFila<FilaTitular>& campos = CamposTitular();
        recorro(SeccionesPartSoc()[0], proceso, ColumnasDe(campos), [&](const db::Statement& st, bool hay) {
            const FilaTitular f = LeoFila(campos, st, 1);
            cuento(resumen_.titulares, hay);
            ValoresTitular v = ValoresDeFila(f, d_.separadorDecimal);
            anotoFila(hallazgosTitulares_, tabla, proceso, {hay, false, reglas.acepto(v)}, [&] { return entero(f.edit); },
                      f.apellidoyNombre);
        });
    }

    void representantes() {
        const Repetidos rep = repetidos(QStringLiteral("Directores"), {QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")});
        DependenciasRepresentante dep;
        dep.informanteCuit = d_.cuit;
        dep.periodo = static_cast<int>(d_.periodo);
        dep.hoy = d_.hoy;
        dep.verificoCodPost = codPost();
        dep.existeDocumento = [&rep](int tipo, double numero, std::optional<qint64>) {
            return rep.contiene({double(tipo), numero});
        };
        const ReglasRepresentante reglas(dep);
        const QString tabla = QStringLiteral("Representantes");
        const QString proceso = QStringLiteral("DIRECTORES");
        const CamposFila<FilaRepresentante>& campos = CamposRepresentante();
        recorro(SeccionesPartSoc()[2], proceso, QStringList{QStringLiteral("rowid"), QStringLiteral("Edit")} + ColumnasDe(campos),
                [&](const db::Statement& st, bool hay) {
                    const FilaRepresentante f = LeoFila(campos, st, 3);
                    cuento(resumen_.directores, hay);
                    ValoresRepresentante v = ValoresDeRepresentante(f, st.value(1).toLongLong());
                    anotoFila(hallazgosRepresentantes_, tabla, proceso, {hay, false, reglas.acepto(v)},
                              [&] { return entero(st.number(2)); }, f.apellidoyNombre);
                });
    }

    void globales() {
        const QString tabla = QStringLiteral("Datos globales");
        const QString proceso = QStringLiteral("DATOSGLOBAL");
        const CamposFila<FilaDatosGlobal>& campos = CamposDatosGlobal();
        qint64 lugar = 0;
        recorro(SeccionesPartSoc()[1], proceso, ColumnasDe(campos), [&](const db::Statement& st, bool hay) {
            const qint64 fila = ++lugar;
            cuento(resumen_.globales, hay);
            const ValoresDatosGlobal v = ValoresDeDatosGlobal(LeoFila(campos, st, 1), d_.separadorDecimal);
            anotoFila(hallazgosGlobales_, tabla, proceso, {hay, false, ReglasDatosGlobal(v, d_.marcaSociedad)},
                      [&] { return QString::number(fila); }, QString());
        });
    }

    void fondos() {
        db::Statement st = base_.prepare(QStringLiteral("SELECT Numero, Nombre FROM Fondo") + kDelPeriodo +
                                         QStringLiteral(" ORDER BY rowid"));
        st.bind(1, d_.cuit).bind(2, d_.periodo);
        while (st.next()) {
            listaFondos_.push_back({st.value(1).toString(), st.value(0).toDouble()});
            numerosFondo_.insert(st.value(0).toDouble());
        }
        resumen_.fondos.filas = static_cast<qint64>(listaFondos_.size());
    }

    void cuotapartistas() {
        const Repetidos rep =
            repetidos(QStringLiteral("FonInvTitulares"),
                      {QStringLiteral("NroFondo"), QStringLiteral("CodigoDocumento"), QStringLiteral("NumeroDocumento")});
        double fondo = 0;
        DependenciasCuotapartista dep;
        dep.verificoCodPost = codPost();
        dep.existeDocumento = [&rep, &fondo](int tipo, double numero) {
            return rep.contiene({fondo, double(tipo), numero});
        };
        const ReglasCuotapartista reglas(dep);
        const QString tabla = QStringLiteral("Cuotapartistas");
        const QString proceso = QStringLiteral("FONINVTITULARES");
        const CamposFila<FilaCuotapartista>& campos = CamposCuotapartista();
        QSet<double> conTitulares;
        bool sinNumero = false;
        recorro(SeccionesPartSoc()[4], proceso, QStringList{QStringLiteral("NroFondo")} + ColumnasDe(campos),
                [&](const db::Statement& st, bool hay) {
                    const bool nulo = st.isNull(1);
                    fondo = st.number(1);
                    const FilaCuotapartista f = LeoFila(campos, st, 2);
                    cuento(resumen_.cuotapartistas, hay);
                    if (nulo) sinNumero = true;
                    else conTitulares.insert(fondo);
                    ValoresCuotapartista v = ValoresDeFila(f);
                    anotoFila(hallazgosCuotapartistas_, tabla, proceso,
                              {hay, nulo || !numerosFondo_.contains(fondo), reglas.acepto(v)},
                              [&] { return entero(f.edit); }, f.apellidoyNombre);
                });
        resumen_.gruposFondo.grupos = conTitulares.size() + (sinNumero ? 1 : 0);
        resumen_.gruposFondo.sinFondo = sinNumero ? 1 : 0;
        for (double n : conTitulares)
            if (!numerosFondo_.contains(n)) ++resumen_.gruposFondo.sinFondo;
        conTitulares_ = conTitulares;
    }

    void fundaciones() {
        const Repetidos rep = repetidos(QStringLiteral("Fundaciones"), {QStringLiteral("codigoDocumento"), QStringLiteral("NumeroDocumento")});
        DependenciasFundacion dep;
        dep.informanteCuit = d_.cuit;
        dep.periodo = static_cast<int>(d_.periodo);
        dep.hoy = d_.hoy;
        dep.existeDocumento = [&rep](int tipo, double numero) { return rep.contiene({double(tipo), numero}); };
        const ReglasFundacion reglas(dep);
        const QString tabla = QStringLiteral("Fundaciones");
        const QString proceso = QStringLiteral("FUNDACIONES");
        const CamposFila<FilaFundacion>& campos = CamposFundacion();
        bool conImportes = false;
        std::optional<std::pair<Hallazgo, ValoresFundacion>> primera;
        recorro(SeccionFundaciones(), proceso, ColumnasDe(campos), [&](const db::Statement& st, bool hay) {
            const FilaFundacion f = LeoFila(campos, st, 1);
            const auto fila = [&f] { return entero(f.codigoDocumento) + QLatin1Char(' ') + entero(f.numeroDocumento); };
            cuento(fundaciones_, hay);
            conImportes = conImportes || f.llevaImportes();
            ValoresFundacion v = ValoresDeFila(f);
            if (!primera) primera.emplace(Hallazgo{tabla, fila(), f.apellidoyNombre, QString()}, v);
            anotoFila(hallazgosFundaciones_, tabla, proceso, {hay, false, reglas.acepto(v)}, fila, f.apellidoyNombre);
        });
        // No row carries the declaration's amounts: the first row is asked for them, as the
        // screen asks the row that will carry them.
        if (conImportes || !primera) return;
        ValoresFundacion v = primera->second;
        v.importesPendientes = true;
        v.totalesAnuales.clear();
        v.taActividadExenta.clear();
        if (const ResultadoValidacion r = reglas.acepto(v)) {
            Hallazgo h = primera->first;
            h.detalle = r->mensaje;
            hallazgosFundaciones_.insert(hallazgosFundaciones_.begin(), h);
        }
    }

    // The generation's own checks: those about the whole declaration, and the funds' one on the
    // rows that cause it; values below zero were named row by row.
    void problemas(const std::vector<Problema>& lista) {
        for (const Problema& p : lista) {
            if (p.clase == ClaseProblema::Negativo) continue;
            if (p.clase == ClaseProblema::Declaracion) {
                anoto(declaracion_, QStringLiteral("Declaración"), QString(), QString(), p.rechazo.mensaje);
                continue;
            }
            bool enFilas = false;
            for (const Fondo& f : listaFondos_) {
                if (conTitulares_.contains(f.numero)) continue;
                anoto(hallazgosFondos_, QStringLiteral("Fondos"), entero(f.numero), f.nombre, p.rechazo.mensaje);
                enFilas = true;
            }
            for (size_t i : sinFondo_) {
                hallazgosCuotapartistas_[i].detalle = p.rechazo.mensaje;
                enFilas = true;
            }
            if (!enFilas) anoto(declaracion_, QStringLiteral("Declaración"), QString(), QString(), p.rechazo.mensaje);
        }
        // Holders flagged without a fund problem (never expected) leave no empty line behind.
        for (auto it = sinFondo_.rbegin(); it != sinFondo_.rend(); ++it)
            if (hallazgosCuotapartistas_[*it].detalle.isEmpty())
                hallazgosCuotapartistas_.erase(hallazgosCuotapartistas_.begin() + static_cast<std::ptrdiff_t>(*it));
    }

    static std::vector<Hallazgo> junto(std::initializer_list<const std::vector<Hallazgo>*> partes) {
        std::vector<Hallazgo> todos;
        for (const std::vector<Hallazgo>* p : partes) todos.insert(todos.end(), p->begin(), p->end());
        return todos;
    }

    db::Database& base_;
    const Provincias& provincias_;
    const DeclaracionARevisar& d_;
    ResumenPartSoc resumen_;
    ResumenTabla fundaciones_;
    std::vector<Fondo> listaFondos_;
    QSet<double> numerosFondo_;
    QSet<double> conTitulares_;
    std::vector<size_t> sinFondo_;
    std::vector<Hallazgo> declaracion_, hallazgosTitulares_, hallazgosRepresentantes_, hallazgosGlobales_,
        hallazgosFondos_, hallazgosCuotapartistas_, hallazgosFundaciones_;
};

}  // namespace

std::vector<Hallazgo> RevisoDeclaracion(db::Database& base, const Provincias& provincias, const DeclaracionARevisar& d) {
    return Revision(base, provincias, d).reviso();
}

}  // namespace generation
