/*
 * Builds a three-thousand-row tblErrores in a temporary data file, renders the error listing
 * template to a PDF through reports::Listado, and reads the PDF's text back page by page. Each
 * page must carry its 'Página n de N' mark and the table heading, and every detail row is matched
 * by a regex so the count, order and Linea of all rows can be compared with what was inserted.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "db/Database.h"
#include "reports/Listado.h"
#include "support/Pdf.h"

namespace {

// A listing of thousands of rows, as the error listing of a big import: every row reaches the
// PDF once and in order, the pages are full and each one repeats the table's heading.
TEST(ListadoGrande, APdfOfThreeThousandRowsHoldsEveryRowOnceInOrder) {
    constexpr int kFilas = 3000;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datos = dir.filePath(QStringLiteral("tmp7316.mdb"));
    {
        db::Database base = db::Database::create(datos, std::nullopt);
        base.execute(QStringLiteral("CREATE TABLE tblErrores (Linea FLOAT, Detalle TEXT(100), Error FLOAT)"));
        // One transaction around all inserts; reset() before each bind reuses the prepared
        // statement.
        db::Transaction tx(base);
        db::Statement insert = base.prepare(QStringLiteral("INSERT INTO tblErrores VALUES (?1, ?2, 1)"));
        for (int i = 1; i <= kFilas; ++i) {
            insert.reset();
            // Linea is twice the row number, so each row checks itself below: row 7 has Linea 14.
            insert.bindAll({i * 2, QStringLiteral("Error del renglón %1.").arg(i)});
            insert.run();
        }
        tx.commit();
    }
    reports::Listado listado;
    listado.setPlantilla(QStringLiteral(RG_PROGRAM_DIR "/reporteerrores.rpt"));
    listado.setArchivoDatos(0, datos);
    listado.setFormula(1, QStringLiteral("cTitulo = 'Participaciones Societarias. Personas Titulares.'"));
    listado.setDestino(reports::Destino::Pdf);
    const QString pdf = dir.filePath(QStringLiteral("errores.pdf"));
    listado.setArchivoPdf(pdf);
    ASSERT_EQ(listado.imprimo(), 0) << listado.ultimoTextoError().toStdString();

    const int paginas = PaginasPdf(pdf);
    ASSERT_GT(paginas, 2);
    // Pages are separated by form feeds; empty parts are skipped so the count matches the PDF's
    // pages.
    const QStringList hojas = TextoPdf(pdf).split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(hojas.size(), paginas);
    // Group 1 is Linea as printed, possibly with thousands dots; group 2 is the row number in the
    // text.
    static const QRegularExpression fila(QStringLiteral(R"(([\d.]+)\s+Error del renglón (\d+)\.)"));
    std::vector<int> vistas, porHoja;
    for (int h = 0; h < paginas; ++h) {
        const QString& hoja = hojas.at(h);
        EXPECT_TRUE(hoja.contains(QStringLiteral("Página %1 de %2").arg(h + 1).arg(paginas))) << h;
        EXPECT_TRUE(hoja.contains(QRegularExpression(QStringLiteral(R"(Línea\s+Detalle)")))) << h;
        int enHoja = 0;
        for (auto it = fila.globalMatch(hoja); it.hasNext(); ++enHoja) {
            const auto m = it.next();
            vistas.push_back(m.captured(2).toInt());
            // Dots are removed before toInt: row 1500 prints Linea 3.000, read as 3000 = 1500 × 2.
            EXPECT_EQ(m.captured(1).remove(u'.').toInt(), vistas.back() * 2);
        }
        porHoja.push_back(enHoja);
    }
    ASSERT_EQ(vistas.size(), static_cast<size_t>(kFilas));
    for (int i = 0; i < kFilas; ++i) ASSERT_EQ(vistas[static_cast<size_t>(i)], i + 1) << "position " << i;
    // One-line rows: every page between the first (which has the title) and the last is as full.
    for (int h = 1; h + 1 < paginas; ++h) EXPECT_EQ(porHoja[static_cast<size_t>(h)], porHoja[1]) << h;
    EXPECT_LT(porHoja.front(), porHoja[1]);
    // The last page may be partial but never fuller than a middle one.
    EXPECT_LE(porHoja.back(), porHoja[1]);
    EXPECT_GT(porHoja[1], 40);
    // The count is printed with a thousands dot.
    EXPECT_TRUE(hojas.back().contains(QStringLiteral("Cantidad de errores: 3.000")));
}

}  // namespace
