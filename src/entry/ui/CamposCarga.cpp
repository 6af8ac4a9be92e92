/*
 * Factories for the plain controls of the entry screens: a length-limited line edit that selects
 * its text on focus, a list with no free typing that sizes to at least 18 characters, and a label,
 * each named so the screens can find it.
 */
#include "entry/ui/CamposCarga.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "shell/ui/FiltrosTeclado.h"

namespace entry {

QLineEdit* CampoTexto(const char* nombre, int largo, QWidget* parent) {
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(QLatin1String(nombre));
    campo->setMaxLength(largo);
    filtros::SeleccionoAlEntrar(campo);
    return campo;
}

QComboBox* Lista(const char* nombre, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(nombre));
    combo->setEditable(false);
    combo->setMinimumContentsLength(18);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

QLabel* Etiqueta(const QString& texto, QWidget* parent, const char* nombre) {
    auto* l = new QLabel(texto, parent);
    // A null name leaves the label unnamed.
    if (nombre) l->setObjectName(QLatin1String(nombre));
    return l;
}

}  // namespace entry
