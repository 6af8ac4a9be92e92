/*
 * Nested Progreso objects form a chain through a file-level pointer: each new one links to the one
 * already running, and only the outermost asks the installed ServicioAvance for a box. All reports
 * and stop checks walk up to that root. Avance::informo drops reports until a timer deadline
 * passes, while anuncio shows at once and sets a new deadline. A stop request counts only while
 * the box is stoppable, and SQLite's progress handler feeds the same path.
 */
#include "shell/Avance.h"

#include <QLocale>
#include <algorithm>
#include <sqlite3.h>

#include "db/Database.h"

namespace shell {

namespace {

class AvanceMudo : public Avance {
protected:
    void muestro(const Informe&) override {}
};

class ServicioMudo : public ServicioAvance {
public:
    std::unique_ptr<Avance> empiezo(const QString&) override { return std::make_unique<AvanceMudo>(); }
};

ServicioMudo servicioMudo;
// Never null: instalo replaces a null service with servicioMudo.
ServicioAvance* servicioActual = &servicioMudo;
// Innermost live Progreso: each constructor pushes itself and each destructor pops back to
// exterior_, so Progreso objects must die in reverse order of creation, as scoped locals do.
Progreso* enCurso = nullptr;

// The engine runs this many of its own steps between two reports.
constexpr int kPasosBase = 20000;
// The SQLite handler gets no context pointer, so escuchoBase leaves the text here for it.
QString textoBase;

// A nonzero answer makes SQLite interrupt the running statement; hecho and total are 0, so the box
// shows the text alone.
int alPasoDeBase(void*) { return Progreso::sigue(textoBase, 0, 0) ? 0 : 1; }

}  // namespace

void Avance::informo(const Informe& informe) {
    // proximo_ starts at -1, so the first report always shows; later ones are dropped until
    // intervaloMs() (50 ms by default) has passed since the last one shown.
    if (proximo_ >= 0 && reloj_.elapsed() < proximo_) return;
    anuncio(informe);
}

void Avance::anuncio(const Informe& informe) {
    proximo_ = reloj_.elapsed() + intervaloMs();
    muestro(informe);
}

void Avance::permitoDetener(bool si) {
    if (si == detenible_) return;
    detenible_ = si;
    alPermitir(si);
}

QString TextoAvance(const Informe& i) {
    const QLocale local(QLocale::Spanish, QLocale::Argentina);
    if (i.total > 0) return QStringLiteral("%1 %2 de %3").arg(i.texto, local.toString(i.hecho), local.toString(i.total));
    const QString porcentaje = i.porcentaje >= 0 ? QStringLiteral(" (%1 %)").arg(i.porcentaje) : QString();
    if (i.hecho > 0) return QStringLiteral("%1: %2%3").arg(i.texto, local.toString(i.hecho), porcentaje);
    return i.texto + porcentaje;
}

std::optional<int> MilesimasAvance(const Informe& i) {
    // Example: hecho 35 of total 70 gives 35*1000/70 = 500; a count past its total is clamped to
    // 1000.
    if (i.total > 0) return static_cast<int>(std::clamp<qint64>(i.hecho * 1000 / i.total, 0, 1000));
    // A percentage of 13 becomes 130 thousandths.
    if (i.porcentaje >= 0) return std::clamp(i.porcentaje, 0, 100) * 10;
    return std::nullopt;
}

ServicioAvance& ServicioAvance::actual() { return *servicioActual; }
void ServicioAvance::instalo(ServicioAvance* servicio) { servicioActual = servicio ? servicio : &servicioMudo; }

Progreso::Progreso(const QString& titulo, QString textoDetenido)
    : textoDetenido_(std::move(textoDetenido)), exterior_(enCurso) {
    // Only the outermost command gets a box; nested ones leave avance_ null and report through
    // raiz().
    if (!exterior_) avance_ = ServicioAvance::actual().empiezo(titulo);
    enCurso = this;
}

Progreso::~Progreso() { enCurso = exterior_; }

// The outermost command: its box and its stop.
Progreso* Progreso::raiz() {
    Progreso* p = enCurso;
    while (p && p->exterior_) p = p->exterior_;
    return p;
}

bool Progreso::sigue(const QString& texto, qint64 hecho, qint64 total) { return sigue(Informe{texto, hecho, total}); }

bool Progreso::sigue(const Informe& informe) {
    Progreso* p = raiz();
    if (!p) return true;
    p->avance_->informo(informe);
    // A stop asked while SinDetener holds answers true (go on); it counts at the first report
    // after the box is stoppable again.
    return !(p->avance_->pedido() && p->avance_->detenible());
}

void Progreso::etapa(const QString& texto) {
    if (Progreso* p = raiz()) p->avance_->anuncio(Informe{texto});
}

bool Progreso::hay() { return enCurso != nullptr; }

void Progreso::paso(const QString& texto, qint64 hecho, qint64 total) {
    if (!sigue(texto, hecho, total)) reviso();
}

void Progreso::reviso() {
    Progreso* p = raiz();
    if (p && p->avance_->pedido() && p->avance_->detenible()) throw Detenido{p->textoDetenido_};
}

Progreso::SinDetener::SinDetener() {
    Progreso* p = raiz();
    if (!p) return;
    // Keeps the earlier state, so nested SinDetener scopes restore it in turn.
    antes_ = p->avance_->detenible();
    p->avance_->permitoDetener(false);
}

Progreso::SinDetener::~SinDetener() {
    Progreso* p = raiz();
    if (p) p->avance_->permitoDetener(antes_);
}

std::function<bool(qint64, qint64)> Progreso::avisoDeCopia(const QString& texto) {
    return [texto](qint64 hecho, qint64 total) { return sigue(texto, hecho, total); };
}

void Progreso::escuchoBase(db::Database& base, const QString& texto) {
    textoBase = texto;
    // SQLite calls alPasoDeBase every kPasosBase engine steps until dejoBase removes the handler
    // from this connection.
    if (base.isOpen()) sqlite3_progress_handler(base.handle(), kPasosBase, &alPasoDeBase, nullptr);
}

void Progreso::dejoBase(db::Database& base) {
    if (base.isOpen()) sqlite3_progress_handler(base.handle(), 0, nullptr, nullptr);
}

}  // namespace shell
