/*
 * Builds and runs the modal dialog that the generation screens share. The constructor lays out the
 * informant frame, the empty data frame and the two buttons. The subclass constructor then calls
 * `cargo`, which has the subclass add its totals, adds the signer's fields, reads the previous
 * signature, and lets the subclass show its totals. "Gener." runs `genero`: it checks the signer's
 * values, merges them into a copy of `totales_`, runs the presentation writer, and passes the
 * result to the output step or announces it before accepting. A `shell::Detenido` from the writer
 * leaves the dialog open.
 */
#include "generation/ui/PantallaGeneracion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/DbError.h"
#include "shell/ui/FiltrosTeclado.h"
#include "generation/Firmante.h"
#include "generation/EscritorPresentacion.h"
#include "platform/Verificador.h"
#include "shell/Arranque.h"
#include "shell/Avance.h"
#include "shell/Mensajes.h"
#include "shell/Seams.h"
#include "shell/ui/Pantallas.h"

namespace {

QPushButton* boton(const char* nombre, const QString& texto, const QString& ayuda, QWidget* parent) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(ayuda);
    b->setMinimumSize(64, 48);
    b->setIconSize(QSize(32, 32));
    return b;
}

// `largo` caps the number of characters the field accepts.
QLineEdit* firma(const char* nombre, int largo, const char* ayuda, QWidget* parent) {
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(QLatin1String(nombre));
    campo->setMaxLength(largo);
    campo->setToolTip(QString::fromUtf8(ayuda));
    filtros::SeleccionoAlEntrar(campo);
    return campo;
}

// With sequence "00" the line reads "Período: <period> - 00-Original   "; with "01" it reads
// "Período: <period> - 01-Rectificativa".
QString textoPeriodo(const AppContext& ctx) {
    const QString secuencia = ctx.SecuenciaActiva == QLatin1String("00")
                                  ? QStringLiteral("00-Original   ")
                                  : ctx.SecuenciaActiva + QStringLiteral("-Rectificativa");
    return QStringLiteral("Período: ") + ctx.PeriodoActivo + QStringLiteral(" - ") + secuencia;
}

// The value the user sees is the object that the checks name for the focus.
void enfoco(QWidget* pantalla, const QString& nombre) {
    // A name that matches no child is ignored, so the message is still shown but focus stays where
    // it was.
    if (QWidget* w = pantalla->findChild<QWidget*>(nombre)) w->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// `verificador_` may point at `propio_` because `propio_` is declared, and so initialised, before
// it; the dialog owns a verifier only when none was passed in.
PantallaGeneracion::PantallaGeneracion(AppContext& ctx, const QString& titulo, Verificador* verificador,
                                       PasoSalida salida, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ctx_(ctx),
      propio_(verificador ? nullptr : std::make_unique<VerificadorLocal>()),
      verificador_(verificador ? verificador : propio_.get()),
      salida_(std::move(salida)) {
    setModal(true);
    // Only the fixed frame is built here: the virtual `construyoTotales` cannot reach the subclass
    // during the base constructor, so the subclass must call `cargo` itself.
    construyo(titulo);
}

PantallaGeneracion::~PantallaGeneracion() = default;

void PantallaGeneracion::construyo(const QString& titulo) {
    setWindowTitle(titulo);
    auto* principal = new QVBoxLayout(this);

    auto* informante = new QGroupBox(QStringLiteral("Informante Activo:"), this);
    auto* il = new QVBoxLayout(informante);
    // The CUIT goes through `FormatoCuit`, and the name is cut to its first 25 characters.
    label5_ = new QLabel(FormatoCuit(ctx_.InformanteCuit) + ' ' + ctx_.InformanteNombre.left(25), informante);
    label5_->setObjectName(QStringLiteral("Label5"));
    label6_ = new QLabel(textoPeriodo(ctx_), informante);
    label6_->setObjectName(QStringLiteral("Label6"));
    QFont negrita = label5_->font();
    negrita.setBold(true);
    for (QLabel* l : {label5_, label6_}) {
        l->setFont(negrita);
        il->addWidget(l);
    }
    principal->addWidget(informante);

    auto* medio = new QHBoxLayout();
    datos_ = new QGroupBox(QStringLiteral("Datos para la generación:"), this);
    // `cargo` later fills this layout, with the subclass totals first and the signer rows after
    // them.
    dentro_ = new QVBoxLayout(datos_);
    medio->addWidget(datos_, 1);
    auto* botones = new QVBoxLayout();
    btnSi_ = boton("BtnSi", QStringLiteral("Gener."), QStringLiteral("Generar el Archivo"), this);
    btnNo_ = boton("BtnNo", QStringLiteral("Salir"), QStringLiteral("Salir"), this);
    botones->addWidget(btnSi_);
    botones->addStretch();
    botones->addWidget(btnNo_);
    medio->addLayout(botones);
    principal->addLayout(medio);

    connect(btnSi_, &QPushButton::clicked, this, &PantallaGeneracion::genero);
    // "Salir" rejects without touching `presentacion_`, so `presentacion()` keeps whatever an
    // earlier run left.
    connect(btnNo_, &QPushButton::clicked, this, &QDialog::reject);
}

void PantallaGeneracion::muestro(std::initializer_list<std::pair<const char*, QString>> valores) {
    // Each name must belong to a `QLineEdit` under this dialog, as built by `total`; the lookup
    // result is used directly.
    for (const auto& [control, valor] : valores) findChild<QLineEdit*>(QLatin1String(control))->setText(valor);
}

QLineEdit* PantallaGeneracion::total(const char* nombre, QWidget* parent) {
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(QLatin1String(nombre));
    campo->setReadOnly(true);
    // With no focus policy, Tab moves straight to the signer's fields.
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setAlignment(Qt::AlignRight);
    campo->setMinimumWidth(150);
    return campo;
}

void PantallaGeneracion::cargo() {
    // `MuestroEstado(1)` here and `MuestroEstado(2)` at the end bracket the whole load, including
    // a failed read.
    MuestroEstado(1);
    // The totals are added before the signer grid, so they sit above it in `dentro_`.
    construyoTotales(datos_, dentro_);

    auto* firmante = new QGridLayout();
    firmante->setHorizontalSpacing(10);
    txtLugar_ = firma("TxtLugar", 50, "Completar con el Lugar y Fecha de Generación.", datos_);
    txtApellido_ = firma("TxtApellido", 50, "Completar con el Apellido y Nombres del que suscribe la presente.", datos_);
    txtCaracter_ = firma("TxtCaracter", 30, "Completar con el carácter del que suscribe la presente.", datos_);
    combo1_ = new QComboBox(datos_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(false);
    combo1_->setToolTip(QStringLiteral("Seleccione la Dependencia en la que se halla inscripto."));
    combo1_->setMinimumContentsLength(40);
    combo1_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    const std::pair<const char*, QWidget*> filas[] = {
        {"Lugar y Fecha:", txtLugar_},
        {"Apellido y Nombre  del que suscribe:", txtApellido_},
        {"Carácter del que suscribe:", txtCaracter_},
        {"Dependencia:", combo1_},
    };
    int fila = 0;
    for (const auto& [rotulo, campo] : filas) {
        firmante->addWidget(new QLabel(QString::fromUtf8(rotulo), datos_), fila, 0);
        firmante->addWidget(campo, fila++, 1);
    }
    firmante->setColumnStretch(1, 1);
    dentro_->addSpacing(6);
    dentro_->addLayout(firmante);

    // Runs only once every field exists, so it sees the complete screen.
    InicializoPantalla(this);
    try {
        // `muestroFirmaAnterior` reports whether a stored header exists, and that decides whether
        // totals are shown. A `DbError` from either read is shown, and loading goes on with
        // whatever was filled.
        muestroTotales(muestroFirmaAnterior());
    } catch (const db::DbError& e) {
        MensajeError(e.description());
    }
    MuestroEstado(2);
    txtLugar_->setFocus();
}

bool PantallaGeneracion::muestroFirmaAnterior() {
    // The lookup is by informant CUIT, period as a number, sequence and report type, all taken
    // from the context.
    const std::optional<generation::FirmaAnterior> anterior = generation::LeoFirmaAnterior(
        ctx_.BaseDeclaraciones, ctx_.InformanteCuit, ctx_.PeriodoActivo.toDouble(), ctx_.SecuenciaActiva,
        ctx_.TipoInformeActivo);
    // Clearing first means a missing header leaves an empty dependency list with nothing chosen.
    combo1_->clear();
    combo1_->setCurrentIndex(-1);
    if (!anterior) return false;
    txtLugar_->setText(anterior->lugar);
    txtApellido_->setText(anterior->apellido);
    txtCaracter_->setText(anterior->caracter);
    // The dependencies are read only when a header exists, so without one the combo stays empty
    // and any check on it fails.
    const QStringList dependencias = generation::LeoDependencias(ctx_.BaseReferencia);
    combo1_->addItems(dependencias);
    // Without a stored dependency, index -1 leaves the choice empty; otherwise `IndiceDependencia`
    // gives its position in the list just read.
    combo1_->setCurrentIndex(anterior->dependencia ? generation::IndiceDependencia(dependencias, *anterior->dependencia)
                                                   : -1);
    return true;
}

void PantallaGeneracion::genero() {
    // `currentIndex()` is -1 when no dependency is chosen, and the checks receive it as it is.
    const generation::ValoresFirmante valores{txtLugar_->text(), txtApellido_->text(), txtCaracter_->text(),
                                              combo1_->currentIndex()};
    // A non-empty result means a check failed: its message is shown, focus goes to the field it
    // names, and nothing is written.
    if (const ResultadoValidacion r = generation::VerificoFirmante(valores)) {
        shell::Mensaje(r->icono, r->titulo, r->mensaje);
        enfoco(this, r->foco);
        return;
    }
    // A copy is used so that `totales_` keeps only the figures shown. The dependency is stored as
    // its text, not its index.
    generation::DatosGeneracion datos = totales_;
    datos.lugar = valores.lugar;
    datos.apellido = valores.apellido;
    datos.caracter = valores.caracter;
    datos.dependencia = combo1_->currentText();
    try {
        // The result is kept in `presentacion_` for the output step, the message and the
        // `presentacion()` accessor.
        presentacion_ = generation::EscritorPresentacion(ctx_, *verificador_).escribo(datos);
    } catch (const shell::Detenido& d) {
        // The screen stays, as before the click: the person may generate again or leave.
        MensajeInformacion(d.texto);
        // After a stop, focus returns to "Gener." so the user can run it again.
        btnSi_->setFocus();
        return;
    }
    // A failure reported by the run is shown before the output step gets the result.
    if (presentacion_->falla) generation::MuestroFalla(*presentacion_->falla);
    // An output step receives every result, including failed ones; without one, a message appears
    // only when the presentation was generated.
    if (salida_) {
        salida_(this, *presentacion_);
    } else if (presentacion_->generada()) {
        MensajeInformacion(QStringLiteral("Se ha generado la presentación %1.\nNúmero de verificación: %2")
                               .arg(presentacion_->ruta, presentacion_->nroVerificador));
    }
    // Every path that reaches here closes the dialog as accepted, including a run that reported a
    // failure.
    accept();
}
