#include "import/ui/ListadoErrores.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "import/RegistroErrores.h"
#include "import/ReglasPantallaImportacion.h"

namespace {

ListadoErroresHook& hook() {
    static ListadoErroresHook actual;
    return actual;
}

// The log's rows, read once: a file may yield a hundred thousand of them.
class ModeloErrores : public QAbstractTableModel {
public:
    explicit ModeloErrores(QVector<FilaError> filas) : filas_(std::move(filas)) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : filas_.size(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const FilaError& f = filas_.at(i.row());
        return i.column() == 0 ? QVariant(QString::number(f.linea)) : QVariant(f.detalle);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(s, o, role);
        return s == 0 ? QStringLiteral("Línea") : QStringLiteral("Detalle");
    }

private:
    QVector<FilaError> filas_;
};

void muestroVentana(AppContext& ctx, const QString& tipo, QWidget* parent) {
    QDialog ventana(parent);
    ventana.setObjectName(QStringLiteral("FrmListado"));
    ventana.setWindowTitle(QStringLiteral("Errores de Importación"));
    auto* titulo = new QLabel(TituloListadoErrores(tipo));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    auto* modelo = new ModeloErrores(LeoErrores(ctx.BaseDeclaraciones));
    modelo->setParent(&ventana);
    auto* grilla = new QTableView;
    grilla->setModel(modelo);
    grilla->setColumnWidth(0, 70);
    grilla->horizontalHeader()->setStretchLastSection(true);
    grilla->verticalHeader()->hide();
    grilla->verticalHeader()->setDefaultSectionSize(22);
    auto* salir = new QPushButton(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("BtnSalir"));
    QObject::connect(salir, &QPushButton::clicked, &ventana, &QDialog::accept);
    auto* layout = new QVBoxLayout(&ventana);
    layout->addWidget(titulo);
    layout->addWidget(grilla, 1);
    layout->addWidget(salir, 0, Qt::AlignRight);
    ventana.resize(820, 560);
    ventana.exec();
}

}  // namespace

void MuestroListadoErrores(AppContext& ctx, const QString& tipo, QWidget* parent) {
    if (hook()) {
        hook()(tipo);
        return;
    }
    muestroVentana(ctx, tipo, parent);
}

void setListadoErroresHook(ListadoErroresHook nuevo) { hook() = std::move(nuevo); }
