#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "host/Contribuyentes.h"

namespace host {

// The provinces of the reference database, as the entry screens list them ("00-CAPITAL
// FEDERAL"). Without the reference database the list is empty and a code stands for itself.
class ListaProvincias {
public:
    ListaProvincias() = default;
    explicit ListaProvincias(QStringList items) : items_(std::move(items)) {}

    // An unreadable reference database gives the empty list: the host's address does not depend
    // on it.
    static ListaProvincias leo(const QString& rutaReferencia, const std::optional<QString>& clave);

    const QStringList& items() const { return items_; }
    bool vacia() const { return items_.isEmpty(); }
    // The item's place, or -1.
    int indice(int codigo) const;
    std::optional<QString> nombre(int codigo) const;

private:
    QStringList items_;
};

// One line for a list: "AV. DE MAYO 1200, CIUDAD AUTONOMA (1085), CAPITAL FEDERAL"; the parts the
// host left empty are left out, and a province without a name is shown by its code.
QString TextoDomicilio(const Domicilio& domicilio, const ListaProvincias& provincias);

}  // namespace host
