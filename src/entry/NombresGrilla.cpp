/*
 * Maps each list name and code to the item its drop-down shows. cargar reads every reference list
 * in kListas and keys each item by the code CodigoDeItem finds in it. It then adds the fixed
 * person-type and authority-character choices. item turns the stored value into a key with claveDe
 * before the lookup, so 96, 96.0, "96" and " 96 " all find the same entry.
 */
#include "entry/NombresGrilla.h"

#include <cmath>

#include "db/Database.h"

namespace {

const ListaReferencia kListas[] = {Listas::TiposDocumento, Listas::Provincias, Listas::Caracteres,
                                   Listas::PersonasJuridicas, Listas::Directores, Listas::Cargos};

// A stored code as the lists key it: a whole number without decimals, a letter as typed.
QString claveDe(const QVariant& valor) {
    // A null value gives an empty key; agrego never stores an empty code, so item returns empty
    // for it.
    if (valor.isNull()) return {};
    const QString texto = valor.toString().trimmed();
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    // Whole numbers below 1e9 in magnitude become their plain integer text: 96.0 gives "96".
    // Anything else stays as trimmed upper-case text: "f" gives "F", "96.5" stays "96.5".
    if (ok && std::floor(numero) == numero && std::fabs(numero) < 1e9) return QString::number(qint64(numero));
    return texto.toUpper();
}

}  // namespace

void NombresGrilla::agrego(const QString& lista, const QString& codigo, const QString& item) {
    // A repeated code replaces the item stored before it, so the later one wins.
    items_[lista].insert(codigo, item);
}

NombresGrilla NombresGrilla::cargar(db::Database& referencia) {
    NombresGrilla n;
    // Items with no code that CodigoDeItem can read are skipped. A kept code is written with
    // QString::number, the same text claveDe gives for a whole number.
    for (const ListaReferencia& lista : kListas)
        for (const QString& item : LeoLista(referencia, lista))
            if (const std::optional<int> codigo = CodigoDeItem(item, lista.ancho))
                n.agrego(NombresGrilla::lista(lista), QString::number(*codigo), item);
    // The option buttons of the share-holders and foundations screens, as they are captioned.
    n.agrego(tiposPersona(), QStringLiteral("F"), QStringLiteral("F-Persona Física"));
    n.agrego(tiposPersona(), QStringLiteral("J"), QStringLiteral("J-Persona Jurídica"));
    n.agrego(caracteresAutoridad(), QStringLiteral("1"), QStringLiteral("1-Permanente"));
    n.agrego(caracteresAutoridad(), QStringLiteral("2"), QStringLiteral("2-Temporaria"));
    return n;
}

QString NombresGrilla::item(const QString& lista, const QVariant& valor) const {
    const auto it = items_.constFind(lista);
    // An unknown list returns empty, like an unknown code in a known list.
    if (it == items_.constEnd()) return {};
    return it->value(claveDe(valor));
}
