#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test programs run side by side (ctest -j), several of the same program at once: each
    // keeps its working, data and settings folders to itself, and needs no display.
    QTemporaryDir propia(QDir::tempPath() + QStringLiteral("/rg7316-test-XXXXXX"));
    if (propia.isValid()) {
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const QString carpeta = propia.filePath(QString::fromLatin1(variable).toLower());
            QDir().mkpath(carpeta);
            qputenv(variable, QFile::encodeName(carpeta));
        }
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
