/*
 * Matches a CSV header row against a kind's field descriptions, and writes the template header
 * back from them. Names are compared through NombreComparable, and each field takes the first
 * column that names it. Every problem becomes its own message, so one header can be refused for
 * several reasons at once.
 */
#include "import/EncabezadoCsv.h"

#include <QHash>

EncabezadoCsv LeoEncabezado(const QVector<QStringView>& celdas, const FormatosCampo& formatos) {
    EncabezadoCsv e;
    // -1 marks a field no column has named yet.
    e.columnaDeCampo.fill(-1, formatos.size());
    QHash<QString, int> campoDeNombre;
    // When two descriptions compare equal, the later field's index replaces the earlier one.
    for (int k = 0; k < formatos.size(); ++k) campoDeNombre.insert(NombreComparable(formatos.at(k).descripcion), k);
    e.columnas = static_cast<int>(celdas.size());
    while (e.columnas > 0 && celdas.at(e.columnas - 1).trimmed().isEmpty()) --e.columnas;
    for (int c = 0; c < e.columnas; ++c) {
        const QString nombre = celdas.at(c).trimmed().toString();
        if (nombre.isEmpty()) {
            e.mensajes << QStringLiteral("LA COLUMNA %1 DEL ENCABEZADO NO TIENE NOMBRE.").arg(c + 1);
            continue;
        }
        const int campo = campoDeNombre.value(NombreComparable(nombre), -1);
        if (campo < 0) {
            e.mensajes << QStringLiteral("LA COLUMNA \"%1\" NO CORRESPONDE A ESTE TIPO DE IMPORTACION.").arg(nombre);
        } else if (e.columnaDeCampo.at(campo) >= 0) {
            e.mensajes << QStringLiteral("LA COLUMNA \"%1\" ESTA REPETIDA.").arg(nombre);
        } else {
            e.columnaDeCampo[campo] = c;
        }
    }
    for (int k = 0; k < formatos.size(); ++k)
        if (e.columnaDeCampo.at(k) < 0)
            e.mensajes << QStringLiteral("FALTA LA COLUMNA \"%1\".").arg(formatos.at(k).descripcion);
    return e;
}

QString LineaEncabezado(const FormatosCampo& formatos) {
    QStringList nombres;
    for (const FormatoCampo& f : formatos) {
        QString nombre = f.descripcion;
        // Quoted in CSV style with inner quotes doubled: a"b becomes "a""b".
        if (nombre.contains(QLatin1Char(';')) || nombre.contains(QLatin1Char('"')))
            nombre = QLatin1Char('"') + nombre.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        nombres << nombre;
    }
    return nombres.join(QLatin1Char(';'));
}
