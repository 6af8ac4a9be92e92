/*
 * Checks the mapping that turns stored codes into the items their lists offer, and that every
 * entry grid uses it. The first test asks NombresGrilla::item for one code per list, including
 * codes no list offers. The second stores one row in each of four tables, reads it through a
 * ModeloGrilla named with the same mapping, and finds each coded column by its heading.
 */
#include <gtest/gtest.h>

#include "entry/Cuotapartistas.h"
#include "entry/Fundaciones.h"
#include "entry/ModeloGrilla.h"
#include "entry/NombresGrilla.h"
#include "entry/Representantes.h"
#include "entry/Titulares.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

namespace {

struct NombresGrillaTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;

    // Every test needs the opened program's databases; if AbroPrograma fails, the test stops here.
    void SetUp() override { ASSERT_TRUE(AbroPrograma(ctx, folder)); }
};

// A stored code reads as the item its list offers it with; a code no list offers reads as nothing,
// so that the grid shows it as stored.
TEST_F(NombresGrillaTest, EachListGivesTheItemOfAStoredCode) {
    struct Caso {
        QString lista;
        QVariant valor;
        const char* item;
    };
    // Each item carries the code padded the way its list pads it: two digits for document types
    // and provinces, three for legal persons, and one for directors and for authority character.
    const Caso casos[] = {
        {NombresGrilla::lista(Listas::TiposDocumento), 96.0, "96-DNI"},
        {NombresGrilla::lista(Listas::TiposDocumento), 2.0, "02-C.I. Catamarca"},
        {NombresGrilla::lista(Listas::Provincias), 2.0, "02-CATAMARCA"},
        {NombresGrilla::lista(Listas::Caracteres), 2.0, "02-Otras entidades privadas del país"},
        {NombresGrilla::lista(Listas::PersonasJuridicas), 19.0, "019-Sociedad Anónima"},
        {NombresGrilla::lista(Listas::Directores), 1.0, "1-Presidente"},
        {NombresGrilla::lista(Listas::Cargos), 3.0, "03-Secretario"},
        {NombresGrilla::lista(Listas::Provincias), QStringLiteral("2"), "02-CATAMARCA"},
        {NombresGrilla::tiposPersona(), QStringLiteral("F"), "F-Persona Física"},
        {NombresGrilla::tiposPersona(), QStringLiteral("j "), "J-Persona Jurídica"},
        {NombresGrilla::caracteresAutoridad(), 1.0, "1-Permanente"},
        {NombresGrilla::caracteresAutoridad(), 2.0, "2-Temporaria"},
        {NombresGrilla::lista(Listas::TiposDocumento), 55.0, ""},
        {NombresGrilla::lista(Listas::Caracteres), 0.0, ""},
        {NombresGrilla::lista(Listas::Provincias), 2.5, ""},
        {NombresGrilla::lista(Listas::Provincias), QVariant(), ""},
        {NombresGrilla::tiposPersona(), QStringLiteral("X"), ""},
        {QStringLiteral("OtraLista"), 1.0, ""},
    };
    // Loaded once from the reference database and used for every case.
    const NombresGrilla nombres = NombresGrilla::cargar(ctx.BaseReferencia);
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.lista + ' ' + c.valor.toString()).toStdString());
        EXPECT_EQ(nombres.item(c.lista, c.valor), QString::fromUtf8(c.item));
    }
}

// Every entry grid shows its coded columns by name, the code kept in front, through one mapping.
TEST_F(NombresGrillaTest, EveryEntryGridShowsItsCodesByName) {
    const QVariant cuit = ctx.InformanteCuit;
    db::Database& base = ctx.BaseDeclaraciones;
    // One row per table for the informant's CUIT and period 2023; the Fundaciones row is stored
    // without an Edit value.
    base.run(QStringLiteral("INSERT INTO Titulares (CUIT, PeriodoInformado, TipoPersona, Caracter, Entidad, "
                            "ApellidoyNombre, Provincia, CodigoDocumento, NumeroDocumento, Edit) "
                            "VALUES (?1, 2023, 'J', 1, 19, 'ACME SA', 2, 80, 30500010912, 1)"),
             {cuit});
    base.run(QStringLiteral("INSERT INTO Directores (CUIT, PeriodoInformado, ApellidoyNombre, Provincia, "
                            "CodigoDocumento, NumeroDocumento, CodigoCaracter, Edit) "
                            "VALUES (?1, 2023, 'PEREZ JUAN', 2, 96, 22333444, 1, 1)"),
             {cuit});
    base.run(QStringLiteral("INSERT INTO FonInvTitulares (CUIT, Periodoinformado, NroFondo, ApellidoyNombre, Provincia, "
                            "CodigoDocumento, NumeroDocumento, Edit) VALUES (?1, 2023, 1, 'GOMEZ ANA', 2, 96, 22333445, 1)"),
             {cuit});
    base.run(QStringLiteral("INSERT INTO Fundaciones (CUIT, PeriodoInformado, CodigoDocumento, NumeroDocumento, "
                            "ApellidoyNombre, DenominacionCargo, CaracterAutoridad) "
                            "VALUES (?1, 2023, 96, 22333446, 'DIAZ LUIS', 3, 1)"),
             {cuit});
    struct Caso {
        DefinicionGrilla grilla;
        QVariantList filtro;
        QList<std::pair<const char*, const char*>> celdas;  // heading, what it shows
    };
    // Titulares, Directores and Fundaciones are filtered by CUIT and period; the cuotapartistas
    // grid also takes fund number 1.
    const QVariantList declaracion = {cuit, 2023.0};
    // 'N° Documento' checks that a plain number is shown as its digits, not turned into a name.
    const Caso casos[] = {
        {GrillaTitulares(),
         declaracion,
         {{"Persona", "J-Persona Jurídica"},
          {"Caracter", "01-Sociedades comerciales (Ley 19.550)"},
          {"Entidad", "019-Sociedad Anónima"},
          {"Cod. Prov.", "02-CATAMARCA"},
          {"Cod. Doc.", "80-CUIT"},
          {"N° Documento", "30500010912"}}},
        {GrillaRepresentantes(),
         declaracion,
         {{"Provincia", "02-CATAMARCA"}, {"Cod. Doc.", "96-DNI"}, {"Cod.Caracter", "1-Presidente"}}},
        {GrillaCuotapartistas(), {cuit, 2023.0, 1.0}, {{"Tipo de Doc.", "96-DNI"}, {"Prov.", "02-CATAMARCA"}}},
        {GrillaFundaciones(),
         declaracion,
         {{"Código de Documento", "96-DNI"},
          {"Denominación del Cargo", "03-Secretario"},
          {"Carácter de esa autoridad", "1-Permanente"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grilla.tabla.toStdString());
        // Each model receives the names before releo reads its row; then each heading is looked up
        // and its cell compared.
        ModeloGrilla modelo(base, c.grilla, ctx.SeparadorDecimal);
        modelo.nombro(NombresGrilla::cargar(ctx.BaseReferencia));
        modelo.releo(c.filtro);
        // Exactly one row, because one was stored per table.
        ASSERT_EQ(modelo.rowCount(), 1);
        for (const auto& [titulo, muestra] : c.celdas) {
            int columna = -1;
            for (int i = 0; i < modelo.columnCount(); ++i)
                if (modelo.headerData(i, Qt::Horizontal).toString() == QString::fromUtf8(titulo)) columna = i;
            ASSERT_GE(columna, 0) << titulo;
            EXPECT_EQ(modelo.index(0, columna).data().toString(), QString::fromUtf8(muestra)) << titulo;
        }
    }
}

}  // namespace
