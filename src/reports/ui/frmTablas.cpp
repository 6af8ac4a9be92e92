/*
 * A dialog that lists the reference database's tables in a combo box, shows the chosen one in a
 * read-only three-column grid, and prints or exports it. The constructor builds the widgets and
 * calls cargo, which opens the reference database, fills the combo with its signals blocked, and
 * shows the first table directly. muestroTabla keeps the table's view, its rows and its name
 * together; imprimo and exporto both work from those three and do nothing before any table has
 * been shown. Database errors become message boxes and leave the previously shown table in place.
 */
#include "reports/ui/frmTablas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "db/DbError.h"
#include "reports/Impresora.h"
#include "shell/Mensajes.h"
#include "shell/Seams.h"
#include "shell/ui/DialogosGuardar.h"
#include "shell/ui/Pantallas.h"

namespace {

// Integer division gives a 73-pixel code column.
constexpr int kAnchoCodigo = 1100 / 15;  // 1100 twips

QPushButton* boton(const QString& texto, const QString& ayuda, const char* nombre, QWidget* parent) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(ayuda);
    // The object name set above lets the button be found by name.
    b->setFixedSize(56, 48);
    return b;
}

void errorDeCarga(const db::DbError& e) {
    MensajeErrorBase(e.number(), e.description());
}

}  // namespace

frmTablas::frmTablas(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmTablas"));
    setWindowTitle(QStringLiteral("Consulta de las tablas del sistema"));
    cmbTablas = new QComboBox(this);
    cmbTablas->setObjectName(QStringLiteral("cmbTablas"));
    cmbTablas->setMinimumWidth(260);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The model starts with 3 columns; muestroTabla rebuilds it with 3 each time.
    Data1 = new QStandardItemModel(0, 3, this);
    DBGrid1->setModel(Data1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    BtnExp = boton(QStringLiteral("Exp"), QStringLiteral("Exportar"), "BtnExp", this);
    btnImprimir = boton(QStringLiteral("Prt"), QStringLiteral("Imprimir"), "btnImprimir", this);
    BtnSale = boton(QStringLiteral("Salir"), QStringLiteral("Salir"), "BtnSale", this);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Tabla:"), this));
    arriba->addWidget(cmbTablas);
    arriba->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {BtnExp, btnImprimir, BtnSale}) botones->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(DBGrid1, 1);
    todo->addLayout(botones);
    resize(720, 560);

    // Connected before cargo, but cargo blocks these signals while filling the combo, so the first
    // table is shown by its explicit call.
    connect(cmbTablas, &QComboBox::currentTextChanged, this, &frmTablas::muestroTabla);
    connect(btnImprimir, &QPushButton::clicked, this, &frmTablas::imprimo);
    connect(BtnExp, &QPushButton::clicked, this, &frmTablas::exporto);
    connect(BtnSale, &QPushButton::clicked, this, &QDialog::accept);
    InicializoPantalla(this);
    cargo();
}

void frmTablas::cargo() {
    try {
        // If opening throws, referencia_ is not assigned, and the isOpen check below decides
        // whether any tables are listed.
        referencia_ = AbroReferencia(ctx_);
    } catch (const db::DbError& e) {
        errorDeCarga(e);
    }
    if (referencia_.isOpen()) {
        try {
            // The blocker keeps currentTextChanged from firing for each added item and lifts at
            // the end of the try block.
            const QSignalBlocker quieto(cmbTablas);
            cmbTablas->addItems(reports::ListoTablas(referencia_));
        } catch (const db::DbError& e) {
            errorDeCarga(e);
        }
    }
    if (cmbTablas->count() > 0) {
        // Adding items to the empty combo already makes the first one current, so no signal
        // follows and the table is shown by the call below.
        cmbTablas->setCurrentIndex(0);
        muestroTabla(cmbTablas->currentText());
    }
    MuestroEstado(2);
}

void frmTablas::muestroTabla(const QString& nombre) {
    if (!referencia_.isOpen()) return;
    try {
        auto vista = reports::VistaDeTabla(referencia_, nombre);
        // An unknown name returns before anything changes; the rows are read before the members
        // are replaced, so a throw from LeoTabla keeps the grid and the stored table in step.
        if (!vista) return;
        datos_ = reports::LeoTabla(referencia_, *vista);
        vista_ = std::move(vista);
        nombre_ = nombre;
    } catch (const db::DbError& e) {
        errorDeCarga(e);
        return;
    }
    const QStringList titulos = reports::TitulosGrilla(*vista_);
    // clear() also removes the columns, so the count is set back to 3 before the headers are set.
    Data1->clear();
    Data1->setColumnCount(3);
    Data1->setHorizontalHeaderLabels(titulos);
    for (int f = 0; f < datos_.filas.size(); ++f) {
        QList<QStandardItem*> items;
        for (int c = 0; c < 3; ++c) {
            // Column c shows the field that grilla maps at c; value() gives a default when grilla
            // holds fewer than 3 entries.
            auto* item = new QStandardItem(datos_.valor(f, vista_->grilla.value(c)));
            item->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            items << item;
        }
        Data1->appendRow(items);
    }
    DBGrid1->setColumnWidth(0, kAnchoCodigo);
    // An empty third title hides the third column; TitulosGrilla must give at least 3 titles for
    // at(2).
    DBGrid1->setColumnHidden(2, titulos.at(2).isEmpty());
    DBGrid1->resizeColumnToContents(1);
}

void frmTablas::imprimo() {
    if (!vista_) return;
    try {
        // The rows on screen are written to a temporary listing table in the declarations database
        // and read back as detail lines, which are then paginated with today's date from the clock
        // seam.
        reports::GraboTmpListado(ctx_.BaseDeclaraciones, *vista_, datos_);
    } catch (const db::DbError& e) {
        MensajeError(QStringLiteral("%1 (%2)").arg(e.description()).arg(e.number()));
        return;
    }
    QStringList detalles;
    try {
        detalles = reports::LeoTmpListado(ctx_.BaseDeclaraciones);
    } catch (const db::DbError& e) {
        MensajeError(QStringLiteral("%1 (%2)").arg(e.description()).arg(e.number()));
        return;
    }
    const reports::ImpresoTabla impreso(nombre_, reports::PaginoTabla(detalles, nombre_, shell::Seams::reloj().hoy()));
    // A returned failure tests true and carries the number and text for the message.
    const reports::FallaReporte falla = reports::Impresora::actual().imprimo(impreso);
    if (falla) {
        MensajeFallaListado(falla.numero, falla.texto);
        return;
    }
    MensajeInformacion(QStringLiteral("La impresión finalizó correctamente."));
}

void frmTablas::exporto() {
    if (!vista_) return;
    const QString carpeta = DialogoCarpeta(this, QStringLiteral("Indique destino..."));
    // An empty folder means the folder choice was cancelled.
    if (carpeta.isEmpty()) return;
    // The state is set to 1 around the export and back to 2, the same state cargo ends in.
    MuestroEstado(1);
    const reports::FallaReporte falla = reports::ExportoTabla(datos_, carpeta, nombre_);
    MuestroEstado(2);
    if (falla) {
        MensajeError(falla.texto);
        return;
    }
    MensajeAdvertencia(QStringLiteral("La exportación de la tabla ") + nombre_ + QStringLiteral(" se ha realizado con éxito."));
    muestroTabla(nombre_);
}
