/*
 * Builds the notice that tells which company types report a quantity of shares and which report a
 * percentage. A helper makes each bordered grid cell. The constructor puts a title, the text and a
 * three-column table into a vertical layout, then lays the "Otras" note over the last row and adds
 * one accepting button. The caller opens the dialog and reads its result.
 */
#include "shell/ui/FrmInformacion.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/Iconos.h"

namespace {

// Makes one table cell. Header cells are bold, centred and tinted, and body cells are
// left-aligned. All cells wrap, so long company names grow the row height instead of the column
// width.
QLabel* celda(const QString& texto, bool cabecera, QWidget* parent) {
    auto* label = new QLabel(texto, parent);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setMargin(4);
    label->setAlignment(cabecera ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft);
    label->setWordWrap(true);
    if (cabecera) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("background:#dfe7f2"));
    }
    return label;
}

}  // namespace

FrmInformacion::FrmInformacion(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmInformacion"));
    setWindowTitle(QStringLiteral("INFORMACION"));
    // With the customise hint only the title bar is drawn, so the window has no close button and
    // no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("  *   *  * ATENCION *  *  *"), this);
    QFont grande = titulo->font();
    grande.setPointSize(grande.pointSize() + 3);
    grande.setBold(true);
    titulo->setFont(grande);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);
    auto* texto = new QLabel(QStringLiteral("Ud. debe tener en cuenta que, según el tipo societario que informa, los "
                                            "datos a consignar respecto de la CANTIDAD Y/O PORCENTAJE son los siguientes:"),
                             this);
    texto->setWordWrap(true);
    layout->addWidget(texto);

    auto* tabla = new QGridLayout();
    tabla->setSpacing(0);
    const QStringList cabeceras = {QStringLiteral("TIPO DE SOCIEDAD"), QStringLiteral("CANTIDAD DE ACCIONES O CUOTAS"),
                                   QStringLiteral("PORCENTAJE DE PARTICIPACION")};
    // Headers take row 0; each header's index in the list is its column.
    for (int c = 0; c < cabeceras.size(); ++c) tabla->addWidget(celda(cabeceras.at(c), true, this), 0, c);
    const QList<QStringList> filas = {
        {QStringLiteral("Anónima "), QStringLiteral("SI"), QStringLiteral("NO")},
        {QStringLiteral("En Comandita por Acciones"), QStringLiteral("SI"), QStringLiteral("SI")},
        {QStringLiteral("De Responsabilidad Limitada"), QStringLiteral("SI"), QStringLiteral("NO")},
        {QStringLiteral("Colectiva"), QStringLiteral("NO"), QStringLiteral("SI")},
        {QStringLiteral("De Capital e Industria"), QStringLiteral("NO"), QStringLiteral("SI")},
        {QStringLiteral("En Comandita Simple"), QStringLiteral("NO"), QStringLiteral("SI")},
        {QStringLiteral("De Hecho"), QStringLiteral("NO"), QStringLiteral("SI")},
        {QStringLiteral("Otras"), QStringLiteral("******"), QStringLiteral("*******")},
    };
    // Data rows start at row 1 below the headers. Both yes/no columns are recentred because celda
    // left-aligns every body cell.
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < 3; ++c) {
            QLabel* l = celda(filas.at(f).at(c), false, this);
            if (c > 0) l->setAlignment(Qt::AlignCenter);
            tabla->addWidget(l, f + 1, c);
        }
    layout->addLayout(tabla);
    // For "Otras" either quantity will do: the note sits between the two columns.
    auto* otras = new QLabel(QStringLiteral("Uno u Otro."), this);
    otras->setObjectName(QStringLiteral("lblUnoUOtro"));
    otras->setAlignment(Qt::AlignCenter);
    otras->setStyleSheet(QStringLiteral("background:palette(window); padding:0 4px; font-style:italic"));
    // The row is filas.size(), which is 8. Data row f sits at f + 1, so this is the "Otras" row (f
    // = 7). The label spans columns 1 and 2 and is painted in the window colour, so it sits
    // centred over the asterisk cells.
    tabla->addWidget(otras, filas.size(), 1, 1, 2, Qt::AlignCenter);

    auto* aceptar = new QPushButton(Iconos::icono(QStringLiteral("Aceptar")), QStringLiteral("Acept."), this);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    aceptar->setToolTip(QStringLiteral("Aceptar"));
    // As the default button, Enter accepts the notice.
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    auto* botones = new QHBoxLayout();
    botones->addStretch();
    botones->addWidget(aceptar);
    layout->addLayout(botones);
    // Only the width is fixed; the height follows the contents.
    setFixedWidth(620);
}
