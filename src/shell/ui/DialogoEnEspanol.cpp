#include "shell/ui/DialogoEnEspanol.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// The file system model's "Fecha de modificación" column written with the default locale.
class FechasEnEspanol : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kColumnaFecha = 3;
        auto* archivos = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kColumnaFecha || !archivos)
            return QIdentityProxyModel::data(index, role);
        return QLocale().toString(archivos->lastModified(mapToSource(index)), QLocale::ShortFormat);
    }
};

}  // namespace

void PreparoDialogoArchivos(QFileDialog& dialogo) {
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setProxyModel(new FechasEnEspanol(&dialogo));
}

QString EjecutoDialogoArchivos(QFileDialog& dialogo) {
    PreparoDialogoArchivos(dialogo);
    return dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().first()
                                                                                     : QString();
}
