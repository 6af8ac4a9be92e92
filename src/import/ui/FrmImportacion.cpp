/*
 * Implements the modal import screen for one import kind: the layout grid, the foundation amounts,
 * the replace option, and a run over a chosen file. A click on the search button runs busco, which
 * checks the amounts, the file, the sheet and the confirmation. It saves the grid for files that
 * do not name their columns, then calls importo. importo builds the TipoImportacion and runs
 * Importacion under two guards: Lectura disables the controls for the run and restores them, and
 * Observador shows the line count and progress. The dialog ends with ConErrores after a run with
 * errors, or with Salio when the user leaves.
 */
#include "import/ui/FrmImportacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "db/Database.h"
#include "entry/AvisoGenerada.h"
#include "shell/Filtros.h"
#include "shell/ui/FiltrosTeclado.h"
#include "import/Disenio.h"
#include "import/AvanceImportacion.h"
#include "import/Importacion.h"
#include "import/ModeloDisenio.h"
#include "import/PlantillaCsv.h"
#include "import/ReglasDisenio.h"
#include "import/RegistroErrores.h"
#include "import/ReglasPantallaImportacion.h"
#include "import/TiposImportacion.h"
#include "shell/ComandoProtegido.h"
#include "shell/Mensajes.h"
#include "shell/Seams.h"
#include "import/FuentePlanilla.h"
#include "import/LibroPlanilla.h"
#include "shell/ui/DialogoAbrirArchivo.h"
#include "shell/ui/DialogoEleccion.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/Pantallas.h"

namespace {

// The layout grid: an edit of "Desde" opens only when the model agrees.
class GrillaDisenio : public QTableView {
public:
    using QTableView::QTableView;

protected:
    // Edits started by code (AllEditTriggers), and edits already open, pass straight through. A
    // user edit also needs an enabled trigger, an editable column and the model's consent in
    // comienzoEdicion, so a refused edit never opens an editor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (trigger == QAbstractItemView::AllEditTriggers || state() == QAbstractItemView::EditingState)
            return QTableView::edit(index, trigger, event);
        auto* modelo = static_cast<ModeloDisenio*>(model());
        if (!(editTriggers() & trigger) || !ColumnaEditable(index.column())) return false;
        if (!modelo->comienzoEdicion(index)) return false;
        return QTableView::edit(index, trigger, event);
    }
};

QLineEdit* importe(const char* nombre, const char* ayuda) {
    auto* campo = new QLineEdit;
    campo->setObjectName(QLatin1String(nombre));
    campo->setAlignment(Qt::AlignRight);
    // Amounts are right-aligned and limited to 12 characters.
    campo->setMaxLength(12);
    campo->setToolTip(QString::fromUtf8(ayuda));
    return campo;
}

}  // namespace

// The run's progress box (the one of every long command) with "Cancelar", and the line counter
// on the screen's button.
class FrmImportacion::Observador : public AvanceImportacion {
public:
    explicit Observador(FrmImportacion& pantalla) : p_(pantalla) {}
    // repaint draws the counter at once, without waiting for the event loop. The base class's
    // answer is passed back unchanged.
    bool avance(qint64 linea, int porcentaje) override {
        p_.btnBuscar_->setText(TextoContador(linea));
        p_.btnBuscar_->repaint();
        return AvanceImportacion::avance(linea, porcentaje);
    }
    // The commit is one short transaction: from here on it cannot be stopped.
    void alGrabar() override {
        // The wait cursor is pushed once here, and cursor_ makes the destructor pop it only then,
        // keeping the override stack balanced.
        AvanceImportacion::alGrabar();
        MuestroEstado(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursor_ = true;
    }
    ~Observador() override {
        if (cursor_) QApplication::restoreOverrideCursor();
    }

private:
    FrmImportacion& p_;
    bool cursor_ = false;
};

// The screen as the user left it before a file was read, given back however the reading ends.
class FrmImportacion::Lectura {
public:
    // Construction disables the controls and destruction re-enables them. The destructor also puts
    // back the button caption that Observador replaced with the line counter.
    explicit Lectura(FrmImportacion& pantalla) : p_(pantalla) { p_.leyendo(true); }
    ~Lectura() {
        p_.leyendo(false);
        p_.btnBuscar_->setText(p_.captionBuscar_);
    }
    Lectura(const Lectura&) = delete;
    Lectura& operator=(const Lectura&) = delete;

private:
    FrmImportacion& p_;
};

FrmImportacion::FrmImportacion(AppContext& ctx, const QString& tipo, QWidget* parent)
    : QDialog(parent), ctx_(ctx), tipo_(tipo) {
    setObjectName(QStringLiteral("FrmImportacion"));
    setWindowTitle(QStringLiteral("Importación de Datos."));
    construyo();
    inicializo();
}

FrmImportacion::~FrmImportacion() = default;

void FrmImportacion::construyo() {
    auto* opciones = new QGroupBox;
    auto* filaOpciones = new QHBoxLayout(opciones);
    // Each option is created into the member passed by reference and placed in the same row.
    const auto opcion = [&](QRadioButton*& boton, const char* nombre, const char* texto) {
        boton = new QRadioButton(QString::fromUtf8(texto));
        boton->setObjectName(QLatin1String(nombre));
        filaOpciones->addWidget(boton);
    };
    opcion(optPartSoc_, "OptPartSoc", "Participaciones Societarias");
    opcion(optFondo_, "OptFondo", "Fondo Común de Inversión");
    opcion(optFunda_, "OptFunda", "Fundaciones y Asociaciones Civiles");
    filaOpciones->addStretch();

    modelo_ = new ModeloDisenio(ctx_.BaseDeclaraciones, this);
    dbGridImp_ = new GrillaDisenio;
    dbGridImp_->setObjectName(QStringLiteral("DBGridImp"));
    dbGridImp_->setModel(modelo_);
    dbGridImp_->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbGridImp_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGridImp_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    dbGridImp_->verticalHeader()->setDefaultSectionSize(22);
    dbGridImp_->verticalHeader()->hide();
    // One width per layout column, in the grid's column order.
    const int anchos[ColumnasDisenio] = {45, 50, 270, 55, 55, 100, 65, 230};
    for (int c = 0; c < ColumnasDisenio; ++c) dbGridImp_->setColumnWidth(c, anchos[c]);
    dbGridImp_->horizontalHeader()->setStretchLastSection(true);
    connect(modelo_, &ModeloDisenio::desdeAceptado, this, [this](int fila) {
        // Deferred with a zero-delay timer, so the move to the next row's Desde happens after the
        // current editor has closed. On the last row the cursor stays put.
        QTimer::singleShot(0, this, [this, fila] {
            if (fila + 1 < modelo_->rowCount()) dbGridImp_->setCurrentIndex(modelo_->index(fila + 1, ColDesde));
        });
    });

    lblCsv_ = new QLabel(AvisoDisenioCsv());
    lblCsv_->setObjectName(QStringLiteral("lblCsv"));
    lblCsv_->setWordWrap(true);
    // Stays hidden until a file whose columns are named is chosen.
    lblCsv_->hide();

    chkReemplaza_ = new QCheckBox(QStringLiteral("Reemplaza todas las operaciones del período"));
    chkReemplaza_->setObjectName(QStringLiteral("chkReemplaza"));
    // clicked fires only on user clicks, not on setChecked, so the programmatic changes in
    // preparoReemplazo and importo do not call reemplazaCambiado.
    connect(chkReemplaza_, &QCheckBox::clicked, this, &FrmImportacion::reemplazaCambiado);

    btnBuscar_ = new QPushButton(QStringLiteral("Seleccionar archivo de origen para la importación ..."));
    btnBuscar_->setObjectName(QStringLiteral("BtnBuscar"));
    btnBuscar_->setMinimumWidth(380);
    btnBuscar_->setAutoDefault(false);
    // The caption is kept so that Lectura and inicializo can restore it after the line counter has
    // replaced it.
    captionBuscar_ = btnBuscar_->text();
    btnSale_ = new QPushButton(QStringLiteral("Salir"));
    btnSale_->setObjectName(QStringLiteral("BtnSale"));
    btnSale_->setAutoDefault(false);
    // busco runs under EjecutoProtegido, like the whole screen in AbroImportacion.
    connect(btnBuscar_, &QPushButton::clicked, this, [this] { EjecutoProtegido([this] { busco(); }); });
    connect(btnSale_, &QPushButton::clicked, this, &FrmImportacion::salgo);
    btnPlantilla_ = new QPushButton(QStringLiteral("Plantilla CSV"));
    btnPlantilla_->setObjectName(QStringLiteral("BtnPlantilla"));
    btnPlantilla_->setToolTip(AyudaPlantillaCsv());
    btnPlantilla_->setAutoDefault(false);
    connect(btnPlantilla_, &QPushButton::clicked, this, &FrmImportacion::guardoPlantilla);

    // Not shown on screen. It holds the chosen file's path between busco and importo.
    txtArchivo_ = new QLineEdit(this);
    txtArchivo_->setObjectName(QStringLiteral("txtArchivo"));
    txtArchivo_->hide();

    auto* botones = new QHBoxLayout;
    botones->addWidget(btnBuscar_);
    botones->addWidget(btnPlantilla_);
    botones->addStretch();
    botones->addWidget(btnSale_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(opciones);
    layout->addWidget(dbGridImp_, 1);
    layout->addWidget(lblCsv_);
    layout->addWidget(construyoImportes());
    layout->addWidget(chkReemplaza_);
    layout->addLayout(botones);
    resize(940, 660);
}

QWidget* FrmImportacion::construyoImportes() {
    frame4_ = new QGroupBox;
    frame4_->setObjectName(QStringLiteral("Frame4"));
    txtPN_ = importe("txtPN", "");
    // The net worth comes from the context and cannot be edited here.
    txtPN_->setEnabled(false);
    txtPNActividadExenta_ = importe(
        "txtPNActividadExenta",
        "Ingresar el Valor Patrimonio Neto Actividad Exenta (puede ser Cero o también valor negativo).");
    txtTA_ = importe("txtTA", "Ingresar el importe de los Ingresos Totales Anuales (puede ser Cero).");
    txtTAActividadExenta_ =
        importe("txtTAActividadExenta", "Ingresar el importe de los Ingresos Totales Anuales Actividad Exenta (puede ser Cero).");
    filtros::AplicoFiltroImporteConSigno(txtPNActividadExenta_, filtros::AlSalir::Nada);
    filtros::AplicoFiltroImporte(txtTA_, filtros::AlSalir::Nada);
    filtros::AplicoFiltroImporte(txtTAActividadExenta_, filtros::AlSalir::Nada);
    // Typing replaces the whole amount; "-" is then accepted in the exempt net worth.
    for (QLineEdit* campo : {txtPNActividadExenta_, txtTA_, txtTAActividadExenta_}) filtros::SeleccionoAlEntrar(campo);
    // A box left blank stays blank, so the check before the import can ask for it.
    for (QLineEdit* campo : {txtPNActividadExenta_, txtTA_, txtTAActividadExenta_})
        connect(campo, &QLineEdit::editingFinished, campo, [campo] {
            // Only a non-blank box is normalized, so that a blank one can still be reported as
            // missing.
            if (!campo->text().trimmed().isEmpty()) campo->setText(filtros::NormalizoEntero(campo->text()));
        });
    auto* grilla = new QGridLayout(frame4_);
    // Labels go in the even grid columns, each with its box in the odd column beside it. `c` picks
    // the left or the right pair.
    const auto fila = [&](int f, int c, const char* texto, QLineEdit* campo) {
        grilla->addWidget(new QLabel(QString::fromUtf8(texto)), f, c * 2, Qt::AlignRight);
        grilla->addWidget(campo, f, c * 2 + 1);
    };
    fila(0, 0, "Valor Patrimonio Neto:", txtPN_);
    fila(1, 0, "Valor Patrimonio Neto Actividad Exenta:", txtPNActividadExenta_);
    fila(0, 1, "Ingresos Totales Anuales:", txtTA_);
    fila(1, 1, "Ingresos Totales Anuales Actividad Exenta:", txtTAActividadExenta_);
    return frame4_;
}

void FrmImportacion::inicializo() {
    txtPN_->setText(ctx_.PatrimonioNetoActivo);
    setWindowTitle(TituloImportacion(tipo_));
    QRadioButton* opcion = tipo_ == TiposImportacion::Cuotapartistas ? optFondo_
                           : tipo_ == TiposImportacion::Fundaciones  ? optFunda_
                                                                     : optPartSoc_;
    // Only the option of this screen's kind is visible, and it is checked.
    for (QRadioButton* o : {optPartSoc_, optFondo_, optFunda_}) o->setVisible(o == opcion);
    opcion->setChecked(true);
    preparoReemplazo();
    CargoDisenio(ctx_.BaseDeclaraciones, tipo_);
    modelo_->recargo();
    btnBuscar_->setText(captionBuscar_);
    btnBuscar_->show();
}

void FrmImportacion::preparoReemplazo() {
    const bool fundacion = tipo_ == TiposImportacion::Fundaciones;
    frame4_->setVisible(fundacion);
    const DeclaracionImportada declaracion = DeclaracionDe(ctx_);
    // The kind is built with empty amounts only to learn its final table.
    const bool conFilas =
        TieneFilas(ctx_.BaseDeclaraciones, CreoTipoImportacion(tipo_, declaracion)->tablaFinal(), declaracion);
    chkReemplaza_->setEnabled(conFilas);
    // Replacing is offered, and preselected, only when the declaration already has rows in that
    // table.
    chkReemplaza_->setChecked(conFilas);
    if (!fundacion) return;
    frame4_->setEnabled(true);
    // The boxes are cleared first, so a declaration without rows starts blank and the check before
    // the import asks for them.
    for (QLineEdit* campo : {txtPNActividadExenta_, txtTA_, txtTAActividadExenta_}) campo->clear();
    if (!conFilas) {
        txtPNActividadExenta_->setFocus();
        return;
    }
    // The first stored row, by rowid, supplies the amounts last imported. They are read back as
    // whole numbers.
    db::Statement st = ctx_.BaseDeclaraciones.prepare(
        QStringLiteral("SELECT PNActividadExenta, TotalesAnuales, TAActividadExenta FROM Fundaciones "
                       "WHERE CUIT = ?1 AND Periodoinformado = ?2 ORDER BY rowid LIMIT 1"));
    st.bind(1, declaracion.cuit).bind(2, declaracion.periodo);
    // With no row, the boxes stay blank.
    if (!st.next()) return;
    txtPNActividadExenta_->setText(QString::number(st.value(0).toLongLong()));
    txtTA_->setText(QString::number(st.value(1).toLongLong()));
    txtTAActividadExenta_->setText(QString::number(st.value(2).toLongLong()));
}

void FrmImportacion::reemplazaCambiado() {
    const bool fundacion = tipo_ == TiposImportacion::Fundaciones;
    frame4_->setVisible(fundacion);
    // The amounts can be edited only while replacing. When adding rows, the stored ones stay.
    if (fundacion) frame4_->setEnabled(chkReemplaza_->isChecked());
}

ImportesFundacion FrmImportacion::importes() const {
    return {txtPNActividadExenta_->text(), txtTA_->text(), txtTAActividadExenta_->text()};
}

void FrmImportacion::enfoco(const QString& nombre) {
    // The name is a widget's object name. A name that matches no widget changes nothing.
    if (auto* w = findChild<QWidget*>(nombre)) w->setFocus();
}

void FrmImportacion::busco() {
    // The amounts are checked whether the rows are replaced or added to, before any file is read,
    // so a wrong box is named instead of failing the staging of the first line.
    if (tipo_ == TiposImportacion::Fundaciones) {
        if (const auto rechazo = ValidoImportes(importes())) {
            MensajeError(rechazo->mensaje);
            enfoco(rechazo->foco);
            return;
        }
    }
    if (!pidoArchivo()) return;
    // A sheet is asked for only for workbooks. Cancelling that choice stops the import, like
    // cancelling the file dialog.
    if (EsPlanilla(txtArchivo_->text()) && !eligoHoja()) return;
    // Confirmation is asked only when replacing.
    if (chkReemplaza_->isChecked() &&
        shell::Pregunta(QStringLiteral("CONFIRMACION"), ConfirmacionReemplazo(tipo_)) != shell::Respuesta::Si)
        return;
    // A CSV file or a workbook names its columns: the grid's positions are neither checked nor saved for it.
    if (!NombraColumnas(txtArchivo_->text())) {
        if (const auto rechazo = GraboDisenio(ctx_.BaseDeclaraciones)) {
            MensajeError(rechazo->mensaje);
            return;
        }
    }
    importo();
}

bool FrmImportacion::pidoArchivo() {
    txtArchivo_->setText(
        DialogoAbrirArchivo(this, FiltroArchivosImportacion(), TituloDialogoImportacion(), Proposito::Importacion));
    if (txtArchivo_->text().isEmpty()) {
        btnBuscar_->setFocus();
        return false;
    }
    if (const auto rechazo = ArchivoImportable(txtArchivo_->text())) {
        MensajeError(rechazo->mensaje);
        btnBuscar_->setFocus();
        return false;
    }
    lblCsv_->setText(EsPlanilla(txtArchivo_->text()) ? AvisoDisenioPlanilla() : AvisoDisenioCsv());
    lblCsv_->setVisible(NombraColumnas(txtArchivo_->text()));
    // Clearing drops a sheet chosen for an earlier file, so it is not applied to this one.
    hoja_.clear();
    return true;
}

// A workbook of several sheets: the user says which, offered first the one read without a
// choice. One that cannot be read goes on, so the import's error listing says why.
bool FrmImportacion::eligoHoja() {
    QString falla;
    // `falla` is not examined here. A workbook that cannot be read goes on to the import, which
    // reports why.
    const HojasDeLibro hojas =
        HojasConColumnas(txtArchivo_->text(), FormatosDeDisenio(LeoDisenio(ctx_.BaseDeclaraciones, tipo_)), falla);
    // A workbook of one sheet, or none, needs no choice, and hoja_ stays empty.
    if (hojas.nombres.size() < 2) return true;
    // A negative conColumnas is raised to 0, so the dialog then offers the first sheet.
    hoja_ = DialogoEleccion({this, TituloEleccionHoja(), PreguntaEleccionHoja(), hojas.nombres, std::max(0, hojas.conColumnas)});
    if (hoja_.isEmpty()) btnBuscar_->setFocus();
    return !hoja_.isEmpty();
}

void FrmImportacion::leyendo(bool si) {
    leyendo_ = si;
    // Nothing else can be touched while the file is read; afterwards each control is as it was.
    for (QWidget* w : std::initializer_list<QWidget*>{btnBuscar_, btnSale_, btnPlantilla_, dbGridImp_, chkReemplaza_, frame4_}) {
        if (si) {
            w->setProperty("habilitadoAntes", w->isEnabled());
            w->setEnabled(false);
        } else {
            w->setEnabled(w->property("habilitadoAntes").toBool());
        }
    }
}

void FrmImportacion::importo() {
    // The same amounts that busco checked go with the net worth into the foundations kind.
    const auto tipo = CreoTipoImportacion(tipo_, DeclaracionDe(ctx_), ValoresImportes(txtPN_->text(), importes()));
    if (!tipo) {
        MensajeError(QStringLiteral("La importación de ese tipo no está disponible."));
        return;
    }
    const OpcionesImportacion opciones{txtArchivo_->text(), chkReemplaza_->isChecked(), hoja_};
    ResultadoImportacion resultado;
    {
        Importacion importacion(ctx_.BaseDeclaraciones, ctx_.BaseReferencia, *tipo, DeclaracionDe(ctx_));
        Lectura lectura(*this);
        Observador observador(*this);
        resultado = importacion.Importo(opciones, &observador);
    }
    if (resultado.estado == ResultadoImportacion::Estado::Cancelado) {
        // The screen stays open after a cancellation, ready for another file.
        MensajeInformacion(TextoImportacionCancelada());
        btnSale_->setFocus();
        return;
    }
    btnSale_->show();
    btnSale_->setFocus();
    if (resultado.estado == ResultadoImportacion::Estado::ConErrores) {
        // Closing with ConErrores lets AbroImportacion show the error listing and reopen the
        // screen.
        done(ConErrores);
        return;
    }
    MensajeInformacion(QStringLiteral("Proceso de importación finalizado."));
    AvisoCambioEnGenerada(ctx_);
    // After a successful import the declaration has rows, so replacing is offered and checked.
    // reemplazaCambiado then re-enables the foundation amounts.
    chkReemplaza_->setEnabled(true);
    chkReemplaza_->setChecked(true);
    reemplazaCambiado();
    btnSale_->setFocus();
}

void FrmImportacion::guardoPlantilla() {
    const QString sugerido =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + '/' + NombrePlantillaCsv(tipo_);
    QString ruta = DialogoGuardarArchivo(this, QStringLiteral("Guardar plantilla CSV"), sugerido,
                                         QStringLiteral("Archivos CSV (*.csv)"));
    if (ruta.isEmpty()) return;
    // ".csv" is appended when the chosen path does not already end in it.
    if (!EsArchivoCsv(ruta)) ruta += QStringLiteral(".csv");
    if (const auto falla = GuardoPlantillaCsv(ctx_.BaseDeclaraciones, tipo_, ruta)) {
        MensajeError(*falla);
        return;
    }
    MensajeInformacion(QStringLiteral("La planilla se guardó en ") + QDir::toNativeSeparators(ruta));
}

void FrmImportacion::salgo() {
    done(Salio);
}

void FrmImportacion::reject() {
    // While a file is read the progress box's Cancelar stops the run; the screen waits for it.
    if (leyendo_) return;
    salgo();
}
