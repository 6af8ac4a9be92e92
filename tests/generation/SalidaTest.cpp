/*
 * Checks the output step for a generated presentation: it runs the transfer component, copies the
 * converted file and a PDF of the form to the chosen folder, prints the form and reports through
 * message boxes. The fixture generates the presentation once per test and gives a temporary
 * destination, while the recorders capture boxes and print jobs. Each test checks the files left
 * in the destination and in the system folder, the callbacks, the progress text and the boxes. The
 * cases are a normal run, a replaced copy, the system folder as destination, a failing transfer, a
 * read-only destination, no printer or a failing one, and an earlier failed generation. The last
 * tests cover the errno messages, the drive-choice rules, the drive of a folder and folder
 * creation.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <gtest/gtest.h>

#include "DeclaracionPrueba.h"
#include "generation/FallaSalida.h"
#include "generation/ReglasSoportes.h"
#include "generation/SalidaPresentacion.h"
#include "reports/Listado.h"
#include "platform/Transferencia.h"
#include "support/AvanceFalso.h"
#include "support/MessageRecorder.h"
#include "support/Pdf.h"
#include "support/ReadOnlyFolder.h"
#include "support/RecordingPrinter.h"

using namespace generation;

namespace {

// Hidden and system files are listed too, sorted by name, so any leftover file shows up in the
// comparison.
QStringList archivos(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A transfer component that fails as the closed one may.
class TransferenciaFallida : public Transferencia {
public:
    // Records each path it is asked to convert and always fails with code 5 and a fixed message.
    int convierto(const QString& ruta, QString& mensaje) override {
        pedidos << ruta;
        mensaje = QStringLiteral("Error al comprimir el archivo.");
        return 5;
    }
    QStringList pedidos;
};

// Members are built in declaration order, so the fixed clock, the message recorder and the
// recording printer exist before the constructor body generates p.
struct SalidaTest : ::testing::Test {
    RelojFijo reloj;
    DeclaracionPrueba d;
    MessageRecorder mensajes;
    RecordingPrinter impresora;
    QTemporaryDir destino;
    Presentacion p;

    SalidaTest() {
        d.cargoPartSoc();
        VerificadorPrueba verificador;
        p = d.genero(verificador);
    }
    // The trailing separator lets expected paths be written as carpeta() plus a file name.
    QString carpeta() const { return destino.path() + '/'; }
};

TEST_F(SalidaTest, CopiesTheConvertedFileAndTheFormAndCleansTheSystemFolder) {
    TransferenciaLocal transferencia;
    SalidaPresentacion salida(d.ctx, p, transferencia);
    QStringList progreso;
    QList<bool> ocupado;
    QStringList entregado;
    salida.alProgresar([&](const QString& t) { progreso << t; });
    salida.alOcupar([&](bool o) { ocupado << o; });
    salida.alEntregar([&](const QString& copiado, const QString& pdf) {
        EXPECT_TRUE(mensajes.boxes.isEmpty()) << "the screen shows the paths before the closing box";
        entregado << copiado << pdf;
    });
    // ejecuto runs the whole output and cierro is called afterwards, before the files are
    // inspected.
    EXPECT_EQ(salida.ejecuto(destino.path()), SalidaPresentacion::Resultado::Terminada);
    salida.cierro();

    // The destination holds only the converted file and the PDF, both with the same base name.
    EXPECT_EQ(archivos(carpeta()), (QStringList{QStringLiteral("654321F0583.B64"), QStringLiteral("654321F0583.pdf")}));
    EXPECT_EQ(salida.copiado(), carpeta() + QStringLiteral("654321F0583.B64"));
    EXPECT_EQ(salida.pdf(), carpeta() + QStringLiteral("654321F0583.pdf"));
    EXPECT_EQ(entregado, (QStringList{salida.copiado(), salida.pdf()}));
    // Only PartSoc.TXT remains in the system folder, so the files made along the way have been
    // removed.
    EXPECT_EQ(archivos(d.sistema()), QStringList{QStringLiteral("PartSoc.TXT")});
    QFile copia(salida.copiado());
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    // The copy is base64 broken into CRLF lines. Removing the breaks before decoding gives back
    // the generated text, which starts with the header record.
    const QByteArray decodificado = QByteArray::fromBase64(copia.readAll().replace("\r\n", ""));
    EXPECT_TRUE(decodificado.startsWith("HEAD10 01 01 000009\r\n01"));

    ASSERT_EQ(impresora.trabajos.size(), 1);
    EXPECT_TRUE(impresora.trabajos[0].texto.contains(QStringLiteral("Nombre del Archivo Generado: 654321F0583.B64")));
    EXPECT_TRUE(TextoPdf(salida.pdf()).contains(QStringLiteral("654321")));
    // The progress text is set for printing and then for copying, and is cleared with an empty
    // string at the end.
    EXPECT_EQ(progreso, (QStringList{QStringLiteral("Imprimiendo formulario 583A ..."),
                                     QStringLiteral("Copiando presentación al soporte seleccionado ..."), QString()}));
    // The busy callback fires once on and once off.
    EXPECT_EQ(ocupado, (QList<bool>{true, false}));
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.boxes[0].icono, shell::Icono::Informacion);
    EXPECT_EQ(mensajes.boxes[0].titulo, QStringLiteral("INFORMACION"));
    EXPECT_EQ(mensajes.boxes[0].texto, QStringLiteral("El proceso finalizó correctamente."));
}

// The transfer file, its conversion and the copy show how far they are in a box whose Cancelar
// is disabled: once begun they run to their end.
TEST_F(SalidaTest, TheLongPartsShowTheirProgressWithoutCancelar) {
    AvanceFalso avance(1);
    TransferenciaLocal transferencia;
    SalidaPresentacion salida(d.ctx, p, transferencia);
    EXPECT_EQ(salida.ejecuto(destino.path()), SalidaPresentacion::Resultado::Terminada);
    QStringList informes;
    // Only the boxes titled for this step are counted, and each must have its cancel disabled.
    for (const AvanceFalso::Caja& caja : avance.cajas) {
        if (caja.titulo != QStringLiteral("Salida de la presentación")) continue;
        EXPECT_TRUE(caja.inhabilitado);
        informes += caja.informes;
    }
    EXPECT_EQ(informes, (QStringList{QStringLiteral("Preparando la transferencia 0/0"),
                                     QStringLiteral("Convirtiendo la presentación 0/0"),
                                     QStringLiteral("Copiando la presentación 0/0")}));
    EXPECT_EQ(archivos(carpeta()), (QStringList{QStringLiteral("654321F0583.B64"), QStringLiteral("654321F0583.pdf")}));
}

TEST_F(SalidaTest, ReplacesAnEarlierCopyAndIgnoresAStaleConvertedFile) {
    // A copy with the same name already in the destination and an older converted file in the
    // system folder are both written as "viejo".
    for (const QString& ruta : {carpeta() + QStringLiteral("654321F0583.B64"), d.sistema() + QStringLiteral("654321F0583-viejo.b64")}) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo");
    }
    TransferenciaLocal transferencia;
    SalidaPresentacion salida(d.ctx, p, transferencia);
    salida.ejecuto(carpeta());
    salida.cierro();
    QFile copia(carpeta() + QStringLiteral("654321F0583.B64"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    // The old copy has been replaced by the new content.
    EXPECT_TRUE(QByteArray::fromBase64(copia.readAll().replace("\r\n", "")).startsWith("HEAD10 01 01 000009"));
    // The stale converted file does not remain in the system folder.
    EXPECT_EQ(archivos(d.sistema()), QStringList{QStringLiteral("PartSoc.TXT")});
}

TEST_F(SalidaTest, TheSystemFolderHoweverWrittenIsRefusedAndNothingIsWritten) {
    QTemporaryDir enlaces;
    const QString enlace = enlaces.filePath("sistema");
    ASSERT_TRUE(QFile::link(d.sistema(), enlace));
    const QString sistema = d.sistema();
    // The system folder is given as written, without its trailing separator, with "./", through a
    // symbolic link, and through "../" plus its own name. Every form must be refused.
    for (const QString& escrito : {sistema, sistema.chopped(1), sistema + QStringLiteral("./"), enlace + '/',
                                   sistema + QStringLiteral("../") + QDir(sistema).dirName()}) {
        SCOPED_TRACE(escrito.toStdString());
        mensajes.boxes.clear();
        TransferenciaLocal transferencia;
        SalidaPresentacion salida(d.ctx, p, transferencia);
        // Sigue means the user stays on the screen and can choose another folder.
        EXPECT_EQ(salida.ejecuto(escrito), SalidaPresentacion::Resultado::Sigue);
        salida.cierro();
        ASSERT_EQ(mensajes.boxes.size(), 1);
        EXPECT_EQ(mensajes.boxes[0].titulo, QStringLiteral("ERROR"));
        EXPECT_EQ(mensajes.boxes[0].texto, QStringLiteral("No se puede generar la presentación en la carpeta indicada.\r\n"
                                                          "Debe ser diferente que la de Windows."));
        EXPECT_EQ(archivos(d.sistema()), QStringList{QStringLiteral("PartSoc.TXT")});
    }
    // A refused folder also stops the printing.
    EXPECT_TRUE(impresora.trabajos.isEmpty());
}

TEST_F(SalidaTest, AFailingComponentShowsItsMessageAndLetsTheUserTryAgain) {
    TransferenciaFallida fallida;
    SalidaPresentacion salida(d.ctx, p, fallida);
    EXPECT_EQ(salida.ejecuto(carpeta()), SalidaPresentacion::Resultado::Sigue);
    // The component is asked only for the .TXT in the system folder. Its message is shown as the
    // error, and nothing is left behind in either folder.
    EXPECT_EQ(fallida.pedidos, QStringList{d.sistema() + QStringLiteral("654321F0583.TXT")});
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.boxes[0].titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(mensajes.boxes[0].texto, QStringLiteral("Error al comprimir el archivo."));
    EXPECT_EQ(archivos(d.sistema()), QStringList{QStringLiteral("PartSoc.TXT")});
    EXPECT_TRUE(archivos(carpeta()).isEmpty());
    EXPECT_TRUE(impresora.trabajos.isEmpty());
}

TEST_F(SalidaTest, AnUnwritableDestinationSaysSoAndHoldsNoHalfFile) {
    ReadOnlyFolder soloLectura(destino.path());
    // The test is skipped where the folder cannot be made read-only.
    if (!soloLectura.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    TransferenciaLocal transferencia;
    SalidaPresentacion salida(d.ctx, p, transferencia);
    // The run still ends as Terminada, but copiado stays empty and no partial file remains. The
    // message is the same one FallaSalida maps from EACCES and EROFS.
    EXPECT_EQ(salida.ejecuto(carpeta()), SalidaPresentacion::Resultado::Terminada);
    salida.cierro();
    EXPECT_TRUE(salida.copiado().isEmpty());
    EXPECT_TRUE(archivos(carpeta()).isEmpty());
    ASSERT_FALSE(mensajes.boxes.isEmpty());
    EXPECT_EQ(mensajes.boxes.last().titulo, QStringLiteral("ERROR"));
    EXPECT_EQ(mensajes.boxes.last().texto, QStringLiteral("Disquete protegido contra escritura."));
    EXPECT_EQ(archivos(d.sistema()), QStringList{QStringLiteral("PartSoc.TXT")});
}

// A printer that is there but refuses the job.
class ImpresoraFallida : public reports::Impresora {
public:
    // Installs itself as the current printer for its whole lifetime and removes itself when
    // destroyed, so its failure does not carry over to the next case.
    ImpresoraFallida() { reports::Impresora::instalo(this); }
    ~ImpresoraFallida() override { reports::Impresora::instalo(nullptr); }
    // Every job fails with kErrorImpresion. The box shows the code in front of this text.
    reports::FallaReporte imprimo(const reports::Impreso&) override {
        return {reports::kErrorImpresion, QStringLiteral("No se pudo imprimir en Oficina.")};
    }
};

// No printer installed is no failure: the print is skipped and the PDF told once; only a print
// that was tried and failed shows the error box. Either way the copy and the PDF are made.
TEST_F(SalidaTest, WithoutAPrinterThePrintIsSkippedAndAFailedPrintIsAnError) {
    struct Caso {
        const char* nombre;
        bool hayImpresora;
    };
    // Each case gets its own destination, empty boxes and no printer. The failing printer is
    // created only for the second case and is destroyed at the end of the iteration.
    for (const Caso& caso : {Caso{"no printer", false}, Caso{"printer fails", true}}) {
        SCOPED_TRACE(caso.nombre);
        QTemporaryDir otro;
        const QString carpetaCaso = otro.path() + '/';
        mensajes.boxes.clear();
        reports::Impresora::instalo(nullptr);
        std::unique_ptr<ImpresoraFallida> fallida;
        if (caso.hayImpresora) fallida = std::make_unique<ImpresoraFallida>();
        TransferenciaLocal transferencia;
        SalidaPresentacion salida(d.ctx, p, transferencia);
        QStringList progreso;
        salida.alProgresar([&](const QString& t) { progreso << t; });
        EXPECT_EQ(salida.ejecuto(carpetaCaso), SalidaPresentacion::Resultado::Terminada);
        salida.cierro();

        EXPECT_EQ(archivos(carpetaCaso), (QStringList{QStringLiteral("654321F0583.B64"), QStringLiteral("654321F0583.pdf")}));
        EXPECT_TRUE(TextoPdf(salida.pdf()).contains(QStringLiteral("654321")));
        // The printing progress text appears only when a printer is installed.
        EXPECT_EQ(progreso.contains(QStringLiteral("Imprimiendo formulario 583A ...")), caso.hayImpresora);
        // Exactly two boxes appear: the printer box, then the completion box.
        ASSERT_EQ(mensajes.boxes.size(), 2);
        if (caso.hayImpresora) {
            EXPECT_EQ(mensajes.boxes[0].icono, shell::Icono::Error);
            EXPECT_EQ(mensajes.boxes[0].titulo, QStringLiteral("ATENCION !!!"));
            EXPECT_EQ(mensajes.boxes[0].texto, QStringLiteral("20546 - No se pudo imprimir en Oficina."));
        } else {
            EXPECT_EQ(mensajes.boxes[0].icono, shell::Icono::Informacion);
            EXPECT_EQ(mensajes.boxes[0].titulo, QStringLiteral("INFORMACION"));
            EXPECT_EQ(mensajes.boxes[0].texto,
                      QStringLiteral("No hay ninguna impresora instalada: el formulario 583A no se imprimió.\n"
                                     "Se guardó como PDF en:\n") + carpetaCaso + QStringLiteral("654321F0583.pdf"));
        }
        EXPECT_EQ(mensajes.boxes[1].titulo, QStringLiteral("INFORMACION"));
        EXPECT_EQ(mensajes.boxes[1].texto, QStringLiteral("El proceso finalizó correctamente."));
        // After each run every formula of the report engine is empty.
        for (int i = 0; i < reports::Listado::kFormulas; ++i) EXPECT_TRUE(reports::MotorListado(d.ctx).formula(i).isEmpty()) << i;
    }
    // After instalo(nullptr) replaces the recording printer, it receives no job in either case.
    EXPECT_TRUE(impresora.trabajos.isEmpty());
}

TEST_F(SalidaTest, WithoutThePrinterStepOnlyThePdfIsMade) {
    TransferenciaLocal transferencia;
    SalidaPresentacion salida(d.ctx, p, transferencia);
    // sinImpresora must be called before ejecuto. With it, no printer box is shown, only the
    // completion box.
    salida.sinImpresora();
    salida.ejecuto(carpeta());
    EXPECT_TRUE(impresora.trabajos.isEmpty());
    EXPECT_FALSE(salida.pdf().isEmpty());
    ASSERT_EQ(mensajes.boxes.size(), 1) << "a run that never prints says nothing about printers";
    EXPECT_EQ(mensajes.boxes[0].texto, QStringLiteral("El proceso finalizó correctamente."));
}

TEST_F(SalidaTest, AFailedPresentationIsNotYetGenerated) {
    // The copy of p is marked as failed and has no path, while the PartSoc.TXT from the earlier
    // generation is still on disk.
    Presentacion fallida = p;
    fallida.falla = FallaGeneracion{1, QStringLiteral("x")};
    fallida.ruta.clear();
    ASSERT_TRUE(QFile::exists(d.sistema() + QStringLiteral("PartSoc.TXT"))) << "an earlier run's file is still there";
    TransferenciaFallida transferencia;
    SalidaPresentacion salida(d.ctx, fallida, transferencia);
    EXPECT_EQ(salida.ejecuto(carpeta()), SalidaPresentacion::Resultado::Terminada);
    // The transfer is never asked for anything, so the leftover file is not sent for conversion.
    EXPECT_TRUE(transferencia.pedidos.isEmpty());
    ASSERT_EQ(mensajes.boxes.size(), 1);
    EXPECT_EQ(mensajes.boxes[0].titulo, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(mensajes.boxes[0].texto, QStringLiteral("Aún no ha generado la presentación."));
    EXPECT_EQ(archivos(d.sistema()), QStringList{"PartSoc.TXT"}) << "no transfer file was made from it";
}

// Full-disk and quota errors share one message, and so do access and read-only errors, and
// missing-medium and I/O errors. ENOENT has no table entry and gets the generic message with the
// number in parentheses.
TEST(FallaSalidaTest, MessageByKindOfFailure) {
    const std::pair<int, const char*> casos[] = {
        {ENOSPC, "No hay espacio suficiente en la unidad destino.\r\nDebe seleccionar otro tipo de soporte."},
        {EDQUOT, "No hay espacio suficiente en la unidad destino.\r\nDebe seleccionar otro tipo de soporte."},
        {EACCES, "Disquete protegido contra escritura."},
        {EROFS, "Disquete protegido contra escritura."},
        {ENOMEDIUM, "Disquete no insertado o defectuoso."},
        {EIO, "Disquete no insertado o defectuoso."},
        {ENAMETOOLONG, "No se reconoce el formato del soporte o no tiene formato."},
    };
    for (const auto& [numero, mensaje] : casos)
        EXPECT_EQ(MensajeFallaSalida(FallaDeSistema(numero)), QString::fromUtf8(mensaje)) << numero;
    EXPECT_EQ(MensajeFallaSalida(FallaDeSistema(ENOENT)), QStringLiteral("No existe el archivo o la carpeta (%1)").arg(ENOENT));
}

TEST(ReglasSoportesTest, DriveChoiceByKind) {
    struct Caso {
        TipoUnidad tipo;
        bool muestro, vuelvo, crear, examinar;
        QString error;
    };
    // For example, CdRom goes back to the program and offers neither create nor browse, while
    // RamDisk is not shown and gives "Unidad de disco inválida".
    const Caso casos[] = {
        {TipoUnidad::Removible, true, false, false, true, {}},
        {TipoUnidad::Fija, true, false, true, true, {}},
        {TipoUnidad::Red, true, false, true, true, {}},
        {TipoUnidad::CdRom, true, true, false, false, {}},
        {TipoUnidad::RamDisk, false, false, true, true, QStringLiteral("Unidad de disco inválida")},
        {TipoUnidad::Desconocida, true, false, true, true, {}},
    };
    for (const Caso& c : casos) {
        const EleccionUnidad e = EligoUnidad(c.tipo);
        EXPECT_EQ(e.muestroUnidad, c.muestro);
        EXPECT_EQ(e.vuelvoAlPrograma, c.vuelvo);
        EXPECT_EQ(e.crear, c.crear);
        EXPECT_EQ(e.examinar, c.examinar);
        EXPECT_EQ(e.error, c.error);
    }
    // A default ErrorUnidad gives a fixed read message, and one with text and code 71 gives "Falla
    // (71)".
    EXPECT_EQ(MensajeErrorUnidad(ErrorUnidad{}), QStringLiteral("No se puede leer la unidad seleccionada."));
    EXPECT_EQ(MensajeErrorUnidad(ErrorUnidad{false, 71, QStringLiteral("Falla")}), QStringLiteral("Falla (71)"));
}

TEST(ReglasSoportesTest, DriveOfAFolderIsTheLongestRootHoldingIt) {
    QTemporaryDir dir;
    const QString raiz = dir.path();
    QDir(raiz).mkpath(QStringLiteral("media/cd/datos"));
    QDir(raiz).mkpath(QStringLiteral("media/cdrom"));
    const QStringList raices{QStringLiteral("/"), raiz + QStringLiteral("/media/cd"), raiz + QStringLiteral("/media/cdrom")};
    // The longest root that holds the folder wins, by whole path parts: "/media/cd" does not hold
    // ".../media/cdrom" even though it is a string prefix of it.
    EXPECT_EQ(UnidadDe(raices, raiz + QStringLiteral("/media/cd/datos/")), raices[1]);
    EXPECT_EQ(UnidadDe(raices, raiz + QStringLiteral("/media/cdrom")), raices[2]);
    EXPECT_EQ(UnidadDe(raices, raiz + QStringLiteral("/media")), raices[0]);
    // A folder outside every root gives an empty result.
    EXPECT_TRUE(UnidadDe({raices[1]}, QStringLiteral("/usr")).isEmpty());
    // ConSeparador adds a trailing separator only when it is missing.
    EXPECT_EQ(ConSeparador(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(ConSeparador(QStringLiteral("/a/")), QStringLiteral("/a/"));
}

TEST(ReglasSoportesTest, CrearCarpeta) {
    QTemporaryDir dir;
    const QString destino = dir.path() + '/';
    using Estado = ResultadoCarpeta::Estado;
    // An empty name and a 255-character name both give Nada, and nothing is created.
    EXPECT_EQ(CreoCarpeta(destino, QString()).estado, Estado::Nada);
    EXPECT_EQ(CreoCarpeta(destino, QString(255, QLatin1Char('a'))).estado, Estado::Nada);

    const ResultadoCarpeta creada = CreoCarpeta(destino, QStringLiteral("Presentación 2024"));
    EXPECT_EQ(creada.estado, Estado::Creada);
    // The returned path of the created folder ends with a separator.
    EXPECT_EQ(creada.ruta, destino + QStringLiteral("Presentación 2024/"));
    EXPECT_TRUE(QFileInfo(creada.ruta).isDir());

    const ResultadoCarpeta existe = CreoCarpeta(destino, QStringLiteral("Presentación 2024"));
    EXPECT_EQ(existe.estado, Estado::Rechazada);
    // Creating the same folder again is refused, and the message names the folder without a
    // trailing separator.
    EXPECT_EQ(existe.mensaje, QStringLiteral("Ya existe la carpeta ") + destino + QStringLiteral("Presentación 2024"));

    // Dot names, names with a separator and names that climb out of the destination are refused,
    // and none of them creates anything.
    for (const char* nombre : {"..", ".", "a/b", "../fuera"}) {
        const ResultadoCarpeta r = CreoCarpeta(destino, QLatin1String(nombre));
        EXPECT_EQ(r.estado, Estado::Rechazada) << nombre;
        EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("El nombre de la carpeta no es válido"))) << nombre;
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a")));

    // A parent folder that does not exist is refused with the ENOENT message.
    const ResultadoCarpeta sinPadre = CreoCarpeta(destino + QStringLiteral("no/existe/"), QStringLiteral("x"));
    EXPECT_EQ(sinPadre.estado, Estado::Rechazada);
    EXPECT_EQ(sinPadre.mensaje, QStringLiteral("No existe el archivo o la carpeta(%1)").arg(ENOENT));
}

}  // namespace
