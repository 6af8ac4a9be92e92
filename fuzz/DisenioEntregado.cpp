/*
 * Reads the layout table from the TSV file that RG_DISENIO_TSV names, once per process, and groups
 * its rows by kind, each kind sorted by order. Field formats, positions and the import kind are
 * all derived from one kind's rows through DisenioEntregado. Its static table is filled on the
 * first call. A file that cannot be opened, or a kind without rows, aborts the process.
 */
#include "DisenioEntregado.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "db/Rutinas.h"
#include "import/TiposImportacion.h"

namespace {

std::optional<qint64> entero(const QString& texto) {
    // Blank text gives no value; any other text gives leadingNumber's result, cut to a whole
    // number.
    if (texto.trimmed().isEmpty()) return std::nullopt;
    return static_cast<qint64>(leadingNumber(texto));
}

// Every kind's rows, read once; the first line names the columns.
QHash<QString, QVector<FilaDisenio>> leoDisenios() {
    QFile archivo(QStringLiteral(RG_DISENIO_TSV));
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", RG_DISENIO_TSV);
        std::abort();
    }
    QHash<QString, QVector<FilaDisenio>> disenios;
    // Drops the header line, which names the columns.
    archivo.readLine();
    while (!archivo.atEnd()) {
        QByteArray linea = archivo.readLine();
        while (linea.endsWith('\n')) linea.chop(1);
        const QStringList v = QString::fromUtf8(linea).split(QLatin1Char('\t'));
        // Lines with fewer than eight columns are skipped, and columns after the eighth are
        // ignored.
        if (v.size() < 8) continue;
        disenios[v[0]] << FilaDisenio{v[0], v[1].toDouble(), v[2], entero(v[3]), entero(v[4]), v[5], v[6], v[7]};
    }
    for (auto& filas : disenios)
        std::stable_sort(filas.begin(), filas.end(), [](const FilaDisenio& a, const FilaDisenio& b) { return a.orden < b.orden; });
    return disenios;
}

}  // namespace

QVector<FilaDisenio> DisenioEntregado(const QString& tipo) {
    static const QHash<QString, QVector<FilaDisenio>> disenios = leoDisenios();
    const QVector<FilaDisenio> filas = disenios.value(tipo);
    if (filas.isEmpty()) {
        std::fprintf(stderr, "no layout of kind %s in %s\n", qPrintable(tipo), RG_DISENIO_TSV);
        std::abort();
    }
    return filas;
}

FormatosCampo FormatosEntregados(const QString& tipo) { return FormatosDeDisenio(DisenioEntregado(tipo)); }

// As the import screen's working copy gives them: the start and the field's length.
Posiciones PosicionesEntregadas(const QString& tipo) {
    Posiciones posiciones;
    // A row with no start gets position 0.
    for (const FilaDisenio& f : DisenioEntregado(tipo)) posiciones << PosicionCampo{f.desde.value_or(0), f.longitudCampo()};
    return posiciones;
}

std::unique_ptr<TipoImportacion> TipoEntregado(const QString& tipo) {
    // Every kind gets the same fixed CUIT and the year 2024.
    return CreoTipoImportacion(tipo, DeclaracionImportada{30500010912, 2024});
}
