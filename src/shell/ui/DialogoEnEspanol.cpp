#include "shell/ui/DialogoEnEspanol.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace {

constexpr int kColumnaNombre = 0;
constexpr int kColumnaTamanio = 1;
constexpr int kColumnaTipo = 2;
constexpr int kColumnaFecha = 3;

// The file system model's "Fecha de modificación" column with a four-digit year: the short
// format of the Spanish locale writes "14/12/26", which reads as a day of 1926 as well.
class FechasEnEspanol : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        auto* archivos = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kColumnaFecha || !archivos)
            return QIdentityProxyModel::data(index, role);
        return FechaDeArchivo(archivos->lastModified(mapToSource(index)));
    }
};

// The size, type and date columns as wide as what they show, the name taking the rest: the
// dialog's saved widths cut "444 bytes", the type and the longer date.
void AnchoColumnas(QFileDialog& dialogo) {
    auto* detalle = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!detalle) return;
    detalle->header()->setStretchLastSection(false);
    detalle->header()->setSectionResizeMode(kColumnaNombre, QHeaderView::Stretch);
    for (int columna : {kColumnaTamanio, kColumnaTipo, kColumnaFecha})
        detalle->header()->setSectionResizeMode(columna, QHeaderView::ResizeToContents);
    // Wide enough for a name, the size, the type and the whole date side by side.
    constexpr int kAncho = 880;
    constexpr int kAlto = 520;
    dialogo.resize(qMax(dialogo.width(), kAncho), qMax(dialogo.height(), kAlto));
}

}  // namespace

QString FechaDeArchivo(const QDateTime& momento) {
    return momento.isValid() ? momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

void PreparoDialogoArchivos(QFileDialog& dialogo) {
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setProxyModel(new FechasEnEspanol(&dialogo));
    AnchoColumnas(dialogo);
}

QString EjecutoDialogoArchivos(QFileDialog& dialogo) {
    PreparoDialogoArchivos(dialogo);
    return dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().first()
                                                                                     : QString();
}
