/*
 * Checks how the command line is parsed and what exit status and message each wrong or refused
 * call gets, against a program folder that holds one declaration (period 2024, sequence 00, kind
 * 1) made before each test. Most tests build a list of cases and hand it to corro, which runs each
 * through RunCli and compares the exit status and the start of standard error. Status 2 marks
 * wrong usage and also demands an empty standard output. After a batch, `declaraciones` is run
 * again, or the folder is listed, to show that no rejected call changed the declaration or wrote a
 * file.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "support/Cli.h"
#include "support/Fixtures.h"

namespace {

// One command line and what it must answer: the exit status and the start of standard error
// (its message; wrong usage adds the help after it).
struct Caso {
    QStringList argumentos;
    int salida;
    // Compared with startsWith, so the help that wrong usage prints after the message does not
    // affect the match.
    QString error;
};

// The informant's 2024 declaration, kind 1, sequence 00.
struct Lenguaje : ::testing::Test {
    ProgramFolder folder;

    // An ASSERT in SetUp stops the test, so no case runs against a folder without the declaration.
    void SetUp() override { ASSERT_TRUE(CreoDeclaracionCli(folder)); }

    // Joins by plain concatenation, so the name lands inside the folder only if root() ends in a
    // separator.
    QString ruta(const char* nombre) const { return folder.root() + QLatin1String(nombre); }

    // SCOPED_TRACE tags every failure with the case's whole command line, since many cases share
    // the same expected message.
    void corro(const QList<Caso>& casos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.argumentos.join(' ').toStdString());
            const CliResult r = RunCli(folder, c.argumentos);
            EXPECT_EQ(r.exitCode, c.salida) << r.err.toStdString();
            EXPECT_TRUE(r.err.startsWith(c.error)) << r.err.toStdString();
            if (c.salida == 2) {
                EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            }
        }
    }

    // Every command that names a declaration, with a valid command line for the 2024 one.
    QList<QStringList> conDeclaracion() const {
        // Every list carries both --periodo and --secuencia, because conValor rewrites the value
        // that follows each of them.
        return {{"declarar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--sca", "N", "--patrimonio", "100"},
                {"copiar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--a-periodo", "2025"},
                {"eliminar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--si"},
                {"consultar", "--periodo", "2024", "--secuencia", "00", "--datos", "titulares", "--pdf", ruta("c.pdf")},
                {"verificar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1"},
                {"generar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--lugar", "X", "--firmante", "Y",
                 "--caracter", "Z", "--dependencia", "101"},
                {"importar", "--tipo", "1", "--periodo", "2024", "--secuencia", "00", ruta("t.txt")}};
    }
};

QStringList conValor(QStringList argumentos, const QString& opcion, const QString& valor) {
    // The list is taken by value, so the caller's base is untouched. If the option is absent,
    // indexOf gives -1 and index 0, the command name, is overwritten.
    argumentos[argumentos.indexOf(opcion) + 1] = valor;
    return argumentos;
}

// The same option, wrongly given, gets the same answer from every command; nothing is written.
TEST_F(Lenguaje, EveryCommandParsesAnOptionAlike) {
    QList<Caso> casos;
    for (const QStringList& base : conDeclaracion()) {
        // Six malformed variants per command: "abcd" and "20245" both break the four-digit period,
        // "5" and "10" break the 00 to 09 sequence, a second --periodo is a repeat, and -x is
        // unknown.
        casos << Caso{conValor(base, "--periodo", "abcd"), 2, "El período debe tener cuatro dígitos."}
              << Caso{conValor(base, "--periodo", "20245"), 2, "El período debe tener cuatro dígitos."}
              << Caso{conValor(base, "--secuencia", "5"), 2, "La secuencia debe tener dos dígitos, de 00 a 09."}
              << Caso{conValor(base, "--secuencia", "10"), 2, "La secuencia debe tener dos dígitos, de 00 a 09."}
              << Caso{QStringList(base) << "--periodo" << "2023", 2, "La opción --periodo está repetida."}
              << Caso{QStringList(base) << "-x", 2, "Opción desconocida: -x"};
        if (base.first() != QLatin1String("declarar")) {
            // declarar gets no case here. The others name a well-formed sequence 05 that no
            // declaration has; verificar answers 3 (check not done) and the rest answer 1.
            const int noEsta = base.first() == QLatin1String("verificar") ? 3 : 1;
            casos << Caso{conValor(base, "--secuencia", "05"), noEsta,
                          "ERROR: No existe la declaración del período 2024, secuencia 05"};
        }
    }
    corro(casos);
    // The single listed declaration shows that no case deleted, copied or declared anything.
    EXPECT_EQ(RunCli(folder, {"declaraciones"}).out, QStringLiteral("2024\t00\t1\n"));
    EXPECT_FALSE(QFile::exists(ruta("c.pdf")));
}

TEST_F(Lenguaje, RepeatedOptionsAndDashArgumentsAreWrongUsage) {
    // Each command form is covered: a repeated valued option, a repeated flag, an extra positional
    // argument, an unknown dash option, and a destination period of three or five digits.
    corro({{{"declarar", "--periodo", "2023", "--secuencia", "00", "--tipo", "3", "--sca", "N", "--patrimonio", "100",
             "--tipo", "1"},
            2,
            "La opción --tipo está repetida."},
           {{"eliminar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--si", "--si"},
            2,
            "La opción --si está repetida."},
           {{"declaraciones", "sobra"}, 2, "Argumento inesperado: sobra"},
           {{"respaldar", "-x"}, 2, "Opción desconocida: -x"},
           {{"respaldar", ruta("a.r7316"), ruta("b.r7316")}, 2, "Argumento inesperado: " + ruta("b.r7316")},
           {{"copiar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--a-periodo", "203"},
            2,
            "El período de destino debe tener cuatro dígitos."},
           {{"copiar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--a-periodo", "20255"},
            2,
            "El período de destino debe tener cuatro dígitos."}});
    EXPECT_EQ(RunCli(folder, {"declaraciones"}).out, QStringLiteral("2024\t00\t1\n"));
    // -x must not have been taken as a file name relative to the working directory.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("-x"))));
}

// A malformed CUIT is wrong usage; a well-formed one the host does not know is a refusal.
TEST_F(Lenguaje, TheCuitArgument) {
    // The first four are malformed and count as wrong usage (2). The last passes the parser and is
    // then refused (1).
    const struct {
        const char* cuit;
        int salida;
        const char* error;
    } casos[] = {{"ABC", 2, "El CUIT ABC no es válido"},
                 {"30-50001091-2x", 2, "El CUIT 30-50001091-2x no es válido"},
                 {"3050001091", 2, "El CUIT 3050001091 no es válido"},
                 {"30.50001091.2", 2, "El CUIT 30.50001091.2 no es válido"},
                 {"30-11111111-8", 1, "Imposible localizar los datos del contribuyente 30-11111111-8"}};
    for (const auto& c : casos) {
        // The third argument replaces the folder's default CUIT as the first command-line word.
        const CliResult r = RunCli(folder, {"declaraciones"}, QLatin1String(c.cuit));
        EXPECT_EQ(r.exitCode, c.salida) << c.cuit << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
    }
}

// Bytes that are not UTF-8 would reach the file system changed: refused, nothing written or read.
TEST_F(Lenguaje, ArgumentsThatAreNotUtf8AreWrongUsage) {
#ifdef _WIN32
    GTEST_SKIP() << "a Windows program is handed its arguments as text, never as bytes";
#endif
    // The lone byte 0xE9 is not valid UTF-8, so each case below carries a byte sequence the
    // program must reject.
    const QByteArray cuit = ProgramFolder::kCuit;
    const QByteArray carpeta = QFile::encodeName(folder.root());
    const QByteArray importado = carpeta + "titulares-\xe9.txt";
    {
        // The input file exists under its UTF-8 spelling, so the import's refusal cannot come from
        // a missing file.
        QFile archivo(QString::fromLocal8Bit(carpeta + "titulares-\xc3\xa9.txt"));  // the same name in UTF-8
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }
    // The bad byte sits in a different kind of argument in each case: an output path, an input
    // path, and a free-text signer name.
    const QList<QList<QByteArray>> casos = {{cuit, "respaldar", carpeta + "copia-\xe9.r7316"},
                                            {cuit, "importar", "--tipo", "1", "--periodo", "2024", importado},
                                            {cuit, "generar", "--periodo", "2024", "--tipo", "1", "--lugar", "X",
                                             "--firmante", "P\xc9REZ", "--caracter", "Z", "--dependencia", "101"}};
    const QStringList antes = QDir(folder.root()).entryList(QDir::Files);
    for (const QList<QByteArray>& argumentos : casos) {
        const CliResult r = RunCliBytes(folder, argumentos);
        EXPECT_EQ(r.exitCode, 2) << argumentos.at(1).constData() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("tiene bytes que no son UTF-8"))) << r.err.toStdString();
    }
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), antes);
}

// verificar: 1 for findings, 3 when the check could not be done, 2 for wrong usage.
TEST_F(Lenguaje, VerificarTellsFindingsFromACheckNotDone) {
    // The default declaration has findings, so a plain check ends with 1 and prints them.
    const QStringList verificar{"verificar", "--periodo", "2024", "--tipo", "1"};
    const CliResult conHallazgos = RunCli(folder, verificar);
    EXPECT_EQ(conHallazgos.exitCode, 1) << conHallazgos.err.toStdString();
    EXPECT_FALSE(conHallazgos.out.isEmpty());
    // A missing period and an unwritable PDF path both mean the check was not done (3); --tipo 2
    // is wrong usage (2).
    corro({{conValor(verificar, "--periodo", "2019"), 3, "ERROR: No existe la declaración del período 2019, tipo 1.\n"},
           {QStringList(verificar) << "--pdf" << ruta("no/hay/v.pdf"), 3, "ATENCION: "},
           {conValor(verificar, "--tipo", "2"), 2, "--tipo debe ser 1"}});
}

TEST_F(Lenguaje, SuccessfulDeletionSaysSo) {
    const CliResult r = RunCli(folder, {"eliminar", "--periodo", "2024", "--secuencia", "00", "--tipo", "1", "--si"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Declaración eliminada: 2024\t00\t1\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // Once the only declaration is deleted, the listing prints nothing at all.
    EXPECT_EQ(RunCli(folder, {"declaraciones"}).out, QString());
}

}  // namespace
