#pragma once

#include <QList>
#include <QString>

// The command menu as data: name, caption (with "&" access keys), shortcut and children.
// A separator is an item with an empty name and caption.
struct ItemMenu {
    QString nombre;
    QString texto;
    QString atajo;
    QList<ItemMenu> hijos;
    QString ayuda;  // tool tip

    bool esSeparador() const { return nombre.isEmpty() && texto.isEmpty(); }
};

const QList<ItemMenu>& ArbolMenu();
