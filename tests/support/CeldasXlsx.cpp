/*
 * Reads the first worksheet of an .xlsx workbook back for checks. EntradaZip pulls one archive
 * entry out through minizip, formatosDeEstilos turns xl/styles.xml into number formats indexed by
 * cell style, and CeldasXlsx walks xl/worksheets/sheet1.xml, keying each cell by its reference.
 * Styles are read first because a cell names only its style index.
 */
#include "support/CeldasXlsx.h"

#include <QHash>
#include <QVector>
#include <QXmlStreamReader>
#include <unzip.h>

#include "platform/NombreZip.h"

namespace {

// The built-in number formats a writer may refer to by number alone.
QString formatoIncorporado(int id) {
    // Only these ids are known by code; any other id without a custom numFmt reads "#" and its
    // number, so id 7 gives "#7".
    static const QHash<int, QString> codigos{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                             {2, QStringLiteral("0.00")},    {3, QStringLiteral("#,##0")},
                                             {4, QStringLiteral("#,##0.00")}, {9, QStringLiteral("0%")},
                                             {10, QStringLiteral("0.00%")},  {14, QStringLiteral("mm-dd-yy")},
                                             {49, QStringLiteral("@")}};
    return codigos.value(id, QStringLiteral("#%1").arg(id));
}

// The number format of each cell style, by the style's index.
QVector<QString> formatosDeEstilos(const QByteArray& estilos) {
    QHash<int, QString> propios;
    QVector<QString> formatos;
    bool enCeldas = false;
    QXmlStreamReader xml(estilos);
    while (!xml.atEnd()) {
        xml.readNext();
        // Both the start and the end of cellXfs pass here, so the flag holds only between them and
        // xf elements of cellStyleXfs stay out of the list.
        if (xml.name() == QLatin1String("cellXfs")) enCeldas = xml.isStartElement();
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        const int id = a.value(QLatin1String("numFmtId")).toInt();
        // A custom numFmt for an id wins over the built-in one: numFmt 164 "0.000" makes each
        // later xf with numFmtId 164 read "0.000".
        if (xml.name() == QLatin1String("numFmt"))
            propios.insert(id, a.value(QLatin1String("formatCode")).toString());
        else if (enCeldas && xml.name() == QLatin1String("xf"))
            formatos << propios.value(id, formatoIncorporado(id));
    }
    return formatos;
}

}  // namespace

QByteArray EntradaZip(const QString& ruta, const QString& entrada) {
    platform::ZipFileName abro = platform::ZipOpening(ruta);
    const unzFile zip = unzOpen2_64(abro.name.constData(), &abro.functions);
    if (!zip) return {};
    QByteArray datos;
    // The 1 asks for a case-sensitive name match; a missing entry or one that cannot be opened
    // leaves the result empty.
    if (unzLocateFile(zip, entrada.toUtf8().constData(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        // Reading stops when unzReadCurrentFile returns 0 at the end, or a negative error, keeping
        // what came before.
        char bloque[64 * 1024];
        int leidos = 0;
        while ((leidos = unzReadCurrentFile(zip, bloque, sizeof bloque)) > 0) datos.append(bloque, leidos);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return datos;
}

QMap<QString, CeldaXlsx> CeldasXlsx(const QString& ruta) {
    const QVector<QString> formatos = formatosDeEstilos(EntradaZip(ruta, QStringLiteral("xl/styles.xml")));
    QMap<QString, CeldaXlsx> celdas;
    QXmlStreamReader xml(EntradaZip(ruta, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString referencia;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("c")) {
            referencia = a.value(QLatin1String("r")).toString();
            // A cell without s reads style 0; an index past the list reads "General".
            const int estilo = a.value(QLatin1String("s")).toInt();
            celdas[referencia] = {a.value(QLatin1String("t")).toString(), QString(),
                                  formatos.value(estilo, QStringLiteral("General"))};
        } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
            celdas[referencia].valor += xml.readElementText();
        }
    }
    return celdas;
}
