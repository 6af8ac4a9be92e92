/*
 * Checks how DocumentosStaging decides whether staged lines may share one document: each case
 * builds a fresh staging from the five columns of kColumnas, adds its lines through agrego and
 * compares puedenRepetirse with the expected answer. Per the cases, lines are possible repeats
 * only when fund, type and number all match, and a number held as text or a NaN still counts as a
 * possible repeat.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <variant>
#include <vector>

#include "import/DocumentosStaging.h"
#include "import/ValoresStaging.h"

namespace {

const QStringList kColumnas{"CUIT", "NroFondo", "CodigoDocumento", "NumeroDocumento", "ApellidoyNombre"};
// The document columns differ in case from kColumnas, yet these cases construct without throwing.
const QStringList kDocumento{"NroFondo", "codigodocumento", "NUMERODOCUMENTO"};

// fund, type, number of one staged line; a number given as text stands for a value the table
// would compare in its own way.
struct Linea {
    double fondo;
    double tipo;
    std::variant<double, QString> numero;
};

// Builds the staged values in the order of kColumnas: a fixed CUIT, the fund, the type, the number
// and a fixed name.
ValoresStaging valores(const Linea& l) {
    ValoresStaging v;
    v.numero(30500010912);
    v.numero(l.fondo);
    v.numero(l.tipo);
    // The number goes in as a number or as text, following the variant's active member.
    if (const double* n = std::get_if<double>(&l.numero))
        v.numero(*n);
    else
        v.texto(std::get<QString>(l.numero));
    v.texto(QStringLiteral("PEREZ"));
    return v;
}

TEST(DocumentosStagingTest, ToldWhetherTwoLinesMayShareADocument) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* nombre;
        std::vector<Linea> lineas;
        bool pueden;
    };
    // Zero or one line gives false. Equal numbers in another fund or type also give false. A
    // repeat gives true whether it is adjacent or not.
    const std::vector<Caso> casos = {
        {"no line", {}, false},
        {"one line", {{1, 96, 20123456.0}}, false},
        {"all different", {{1, 96, 20123456.0}, {1, 96, 20123457.0}, {1, 89, 20123458.0}}, false},
        {"same document in two funds", {{1, 96, 20123456.0}, {2, 96, 20123456.0}}, false},
        {"same number, other type", {{1, 96, 20123456.0}, {1, 89, 20123456.0}}, false},
        {"repeated apart", {{1, 96, 20123456.0}, {2, 96, 1.0}, {3, 80, 2.0}, {1, 96, 20123456.0}}, true},
        {"repeated in a row", {{7, 80, 30500010912.0}, {7, 80, 30500010912.0}}, true},
        {"a number as text", {{1, 96, 1.0}, {1, 96, QStringLiteral("1")}}, true},
        {"a number that is not one", {{1, 96, 1.0}, {1, 96, nan}}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new staging per case, so no line leaks from one case into the next.
        DocumentosStaging documentos(kColumnas, kDocumento);
        for (const Linea& l : c.lineas) documentos.agrego(valores(l));
        EXPECT_EQ(documentos.puedenRepetirse(), c.pueden);
    }
}

// The table compares -0 and 0 as one value, so two such documents may be repeats.
TEST(DocumentosStagingTest, MinusZeroAndZeroAreOneDocument) {
    DocumentosStaging documentos(kColumnas, kDocumento);
    documentos.agrego(valores({1, 96, 0.0}));
    documentos.agrego(valores({1, 96, -0.0}));
    EXPECT_TRUE(documentos.puedenRepetirse());
}

TEST(DocumentosStagingTest, ADocumentColumnThatIsNotStagedIsAFaultOfTheKind) {
    // "Edit" is not among kColumnas, and the constructor rejects it with std::logic_error.
    EXPECT_THROW(DocumentosStaging(kColumnas, {QStringLiteral("Edit")}), std::logic_error);
}

}  // namespace
