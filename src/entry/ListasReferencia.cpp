/*
 * Builds drop-down items of the form "code-description" from the reference tables and reads codes
 * back out of items. CodigosListas reads each list once into a set of codes, keyed by table name.
 * Legal-person kinds get one extra set per relation digit 1 to 4. It then answers whether a stored
 * code is one its list would show as chosen.
 */
#include "entry/ListasReferencia.h"

#include "db/Database.h"

QString ItemLista(double codigo, int ancho, const QString& descripcion) {
    // Code 5 at width 2 with "Capital" gives "05-Capital". The cast drops any fraction, and a
    // wider code is not cut.
    return QString::number(static_cast<qint64>(codigo)).rightJustified(ancho, '0') + '-' + descripcion;
}

std::optional<int> CodigoDeItem(const QString& item, int ancho) {
    bool ok = false;
    // "05-Capital" at width 2 gives 5. A start that is not a number gives nullopt.
    const int codigo = item.trimmed().left(ancho).toInt(&ok);
    if (!ok) return std::nullopt;
    return codigo;
}

QStringList LeoLista(db::Database& referencia, const ListaReferencia& lista, std::optional<int> relacion) {
    // Table and column names are quoted. The relation is bound as ?1.
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                      .arg(db::Database::quoted(QLatin1String(lista.columnaCodigo)),
                           db::Database::quoted(QLatin1String(lista.columnaDescripcion)),
                           db::Database::quoted(QLatin1String(lista.tabla)));
    if (relacion) sql += QStringLiteral(" WHERE RelacionPerJur = ?1");
    sql += QStringLiteral(" ORDER BY rowid");
    db::Statement st = referencia.prepare(sql);
    if (relacion) st.bind(1, *relacion);
    QStringList items;
    while (st.next()) items << ItemLista(st.value(0).toDouble(), lista.ancho, st.value(1).toString());
    return items;
}

int IndiceDeCodigo(const QStringList& items, double codigo, int ancho) {
    // An item whose code cannot be read never matches, since a nullopt never equals a code. The
    // first match wins.
    for (int i = 0; i < items.size(); ++i)
        if (CodigoDeItem(items.at(i), ancho) == static_cast<int>(codigo)) return i;
    return -1;
}

namespace {

// The lists keyed by their table name. Legal-person kinds are loaded separately, once per
// relation.
const ListaReferencia kListas[] = {Listas::TiposDocumento, Listas::Provincias, Listas::Caracteres, Listas::Directores,
                                   Listas::Cargos};
// Relation digits 1 to 4.
constexpr int kRelaciones = 4;

// "TblPersonasJuridicas#3" for relation 3. The '#' keeps these keys apart from the plain table
// names.
QByteArray claveEntidades(int relacion) { return QByteArray(Listas::PersonasJuridicas.tabla) + '#' + QByteArray::number(relacion); }

// Every code the items offer.
QSet<int> codigosDe(const QStringList& items, int ancho) {
    QSet<int> codigos;
    for (const QString& item : items)
        if (const std::optional<int> codigo = CodigoDeItem(item, ancho)) codigos.insert(*codigo);
    return codigos;
}

// The code as the list shows it chosen: the first item offering it reads that very code.
std::optional<int> codigoEn(const QSet<int>* codigos, double codigo) {
    // The stored double is cut to an int, so 3.7 is looked up as 3. A list that was never loaded
    // gives nullopt.
    const int buscado = static_cast<int>(codigo);
    if (!codigos || !codigos->contains(buscado)) return std::nullopt;
    return buscado;
}

}  // namespace

CodigosListas CodigosListas::cargar(db::Database& referencia) {
    CodigosListas c;
    // Each list is read in full and kept only as its set of codes.
    for (const ListaReferencia& lista : kListas)
        c.codigos_.emplace_back(QByteArray(lista.tabla), codigosDe(LeoLista(referencia, lista), lista.ancho));
    for (int relacion = 1; relacion <= kRelaciones; ++relacion)
        c.codigos_.emplace_back(claveEntidades(relacion),
                                codigosDe(LeoLista(referencia, Listas::PersonasJuridicas, relacion),
                                          Listas::PersonasJuridicas.ancho));
    return c;
}

std::optional<int> CodigosListas::elegido(const ListaReferencia& lista, double codigo) const {
    // fromRawData wraps the table name without copying it, for comparison with the keys built by
    // `cargar`.
    return codigoEn(codigos(QByteArray::fromRawData(lista.tabla, qstrlen(lista.tabla))), codigo);
}

const QSet<int>* CodigosListas::codigos(const QByteArray& clave) const {
    // A linear search over the nine keys that `cargar` stores.
    for (const auto& [tabla, codigos] : codigos_)
        if (tabla == clave) return &codigos;
    return nullptr;
}

std::optional<int> CodigosListas::entidad(std::optional<int> relacionCaracter, double codigo) const {
    // With no chosen character there is no relation, so no entity counts as chosen.
    if (!relacionCaracter) return std::nullopt;
    return codigoEn(codigos(claveEntidades(*relacionCaracter)), codigo);
}
