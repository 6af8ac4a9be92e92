#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "db/Database.h"
#include "reports/Pdf.h"
#include "reports/Plantilla.h"
#include "reports/Reporte.h"
#include "support/Pdf.h"

namespace {

QString referencia(const char* nombre) { return QStringLiteral(RG_TESTS_DIR "/reports/referencia/") + QLatin1String(nombre); }

QString leo(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

// Unit holders of three funds: every 13th with a name that wraps in its column, every 7th
// without floor, amounts with and without decimals.
void llenoGlobales(const QString& ruta, int filas) {
    db::Database base = db::Database::create(ruta, std::nullopt);
    base.execute(QStringLiteral(
        "CREATE TABLE Globales (NroFondo DOUBLE, ApellidoyNombre TEXT(200), CodigoDocumento DOUBLE, "
        "NumeroDocumento DOUBLE, Calle TEXT(30), Numero TEXT(6), Piso TEXT(5), Depto TEXT(5), Sector TEXT(5), "
        "Torre TEXT(5), Manzana TEXT(5), CodPost TEXT(8), Provincia DOUBLE, Localidad TEXT(30), Pais TEXT(30), "
        "CuotaParte DOUBLE, ValorNominal DOUBLE)"));
    db::Transaction tx(base);
    db::Statement alta = base.prepare(QStringLiteral(
        "INSERT INTO Globales VALUES (?1, ?2, 96, ?3, 'AV. CORRIENTES', ?4, ?5, 'B', NULL, NULL, NULL, '1043', 0, "
        "?6, 'ARGENTINA', ?7, ?8)"));
    for (int i = 1; i <= filas; ++i) {
        const QString nombre = i % 13 == 0 ? QStringLiteral("COMPAÑÍA ARGENTINA DE INVERSIONES Y MANDATOS FINANCIEROS "
                                                            "DEL LITORAL & ASOCIADOS SOCIEDAD ANÓNIMA %1").arg(i)
                                           : QStringLiteral("CUOTAPARTISTA <%1> O'HARA").arg(i, 4, 10, QChar(u'0'));
        alta.reset();
        alta.bindAll({1 + (i - 1) * 3 / filas, nombre, 20000000.0 + i, QString::number(100 + i),
                      i % 7 == 0 ? QVariant() : QVariant(QString::number(i % 12)),
                      i % 5 == 0 ? QStringLiteral("CIUDAD AUTÓNOMA DE BUENOS AIRES") : QStringLiteral("SAN ISIDRO"),
                      i * 10.5, i % 4 == 0 ? 1000.0 * i : 1234.56 + i});
        alta.run();
    }
    tx.commit();
}

// The rows are read from the data file page by page: a listing of several pages, with wrapped
// rows, the table's heading on every page, the totals and the count after the rows, prints the
// text it printed when the engine held every row.
TEST(ListadoReferencia, ALongListingPrintsTheSameTextAsBefore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    reports::PedidoReporte pedido;
    pedido.plantilla = referencia("listado.rpt");
    pedido.datos = dir.filePath(QStringLiteral("tmp7316.mdb"));
    pedido.formulas = {{QStringLiteral("CuitInformante"), QStringLiteral("30-50001091-2")},
                       {QStringLiteral("PeriodoInformado"), QStringLiteral("2024")}};
    pedido.titulo = QStringLiteral("Listado de referencia");
    pedido.fecha = QDate(2025, 3, 14);
    llenoGlobales(pedido.datos, 400);

    const reports::ResultadoReporte armado = reports::ArmoReporte(pedido);
    ASSERT_FALSE(armado.falla) << armado.falla.texto.toStdString();
    const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
    ASSERT_FALSE(reports::EscriboPdf(*armado.reporte, pdf));

    const QStringList esperadas = leo(referencia("listado.txt")).split(u'\f');
    const QStringList hojas = TextoPdf(pdf).split(u'\f');
    ASSERT_GT(esperadas.size(), 5);
    ASSERT_EQ(hojas.size(), esperadas.size());
    for (int i = 0; i < hojas.size(); ++i) EXPECT_EQ(hojas.at(i), esperadas.at(i)) << "page " << i + 1;
    EXPECT_EQ(armado.reporte->texto(), leo(referencia("texto.txt")));
}

}  // namespace
