#include "generation/Fila.h"

namespace generation {

Valor FilaSentencia::valor(int columna) const {
    Valor v;
    switch (sentencia_.type(columna)) {
    case db::Statement::Type::Null:
        break;
    case db::Statement::Type::Integer:
        v.tipo = Valor::Tipo::Entero;
        v.entero = sentencia_.int64Value(columna);
        break;
    case db::Statement::Type::Float:
        v.tipo = Valor::Tipo::Real;
        v.real = sentencia_.doubleValue(columna);
        break;
    case db::Statement::Type::Text: {
        v.tipo = Valor::Tipo::Texto;
        const QByteArrayView texto = sentencia_.textBytes(columna);
        v.utf8 = QByteArray::fromRawData(texto.data(), texto.size());
        break;
    }
    case db::Statement::Type::Blob:
        v.tipo = Valor::Tipo::Otro;
        v.otro = sentencia_.value(columna);
        break;
    }
    return v;
}

FilaValores::FilaValores(const QVariantList& valores) {
    valores_.reserve(valores.size());
    for (const QVariant& v : valores) valores_.push_back(Valor::de(v));
}

}  // namespace generation
