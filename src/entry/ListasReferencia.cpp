#include "entry/ListasReferencia.h"

#include "db/Database.h"

QString ItemLista(double codigo, int ancho, const QString& descripcion) {
    return QString::number(static_cast<qint64>(codigo)).rightJustified(ancho, '0') + '-' + descripcion;
}

std::optional<int> CodigoDeItem(const QString& item, int ancho) {
    bool ok = false;
    const int codigo = item.trimmed().left(ancho).toInt(&ok);
    if (!ok) return std::nullopt;
    return codigo;
}

QStringList LeoLista(db::Database& referencia, const ListaReferencia& lista, std::optional<int> relacion) {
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
    for (int i = 0; i < items.size(); ++i)
        if (CodigoDeItem(items.at(i), ancho) == static_cast<int>(codigo)) return i;
    return -1;
}

namespace {

const ListaReferencia kListas[] = {Listas::TiposDocumento, Listas::Provincias, Listas::Caracteres, Listas::Directores,
                                   Listas::Cargos};
constexpr int kRelaciones = 4;

std::optional<int> codigoEn(const QStringList& items, double codigo, int ancho) {
    const int i = IndiceDeCodigo(items, codigo, ancho);
    if (i < 0) return std::nullopt;
    return CodigoDeItem(items.at(i), ancho);
}

QString claveEntidades(int relacion) { return QStringLiteral("%1#%2").arg(QLatin1String(Listas::PersonasJuridicas.tabla)).arg(relacion); }

}  // namespace

CodigosListas CodigosListas::cargar(db::Database& referencia) {
    CodigosListas c;
    for (const ListaReferencia& lista : kListas) c.items_.insert(QLatin1String(lista.tabla), LeoLista(referencia, lista));
    for (int relacion = 1; relacion <= kRelaciones; ++relacion)
        c.items_.insert(claveEntidades(relacion), LeoLista(referencia, Listas::PersonasJuridicas, relacion));
    return c;
}

std::optional<int> CodigosListas::elegido(const ListaReferencia& lista, double codigo) const {
    return codigoEn(items_.value(QLatin1String(lista.tabla)), codigo, lista.ancho);
}

std::optional<int> CodigosListas::entidad(std::optional<int> relacionCaracter, double codigo) const {
    if (!relacionCaracter) return std::nullopt;
    return codigoEn(items_.value(claveEntidades(*relacionCaracter)), codigo, Listas::PersonasJuridicas.ancho);
}
