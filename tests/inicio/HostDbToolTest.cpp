/*
 * Runs the host database tool as a separate process, from the path in `RG_HOSTDB_TOOL`, in an
 * empty temporary directory. It checks the exit code, the start of standard error and what the
 * tool left in the directory.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A folder named like an option is a mistyped command line: usage, exit 2, and nothing made.
TEST(HostDbToolTest, RefusesAnOptionLookingFolder) {
    // Each case lacks a leading folder: help flags, options alone, or no arguments. Every one must
    // print usage, exit with 2 and create nothing, hidden files included.
    const QStringList casos[] = {
        {QStringLiteral("--help")},
        {QStringLiteral("-h")},
        {QStringLiteral("--informant"), QStringLiteral("30-50001091-2"), QStringLiteral("X SA")},
        {},
    };
    for (const QStringList& argumentos : casos) {
        SCOPED_TRACE(argumentos.join(' ').toStdString());
        QTemporaryDir dir;
        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        tool.start(QStringLiteral(RG_HOSTDB_TOOL), argumentos);
        // Allows the tool up to 30 seconds.
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 2);
        EXPECT_TRUE(tool.readAllStandardError().startsWith("usage: rg7316-hostdb FOLDER"));
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
}

TEST(HostDbToolTest, AFolderGivenAsAPathStillWorks) {
    QTemporaryDir dir;
    QProcess tool;
    tool.setWorkingDirectory(dir.path());
    // A leading "./" keeps a folder whose name begins with a dash from being read as an option, so
    // the tool creates the folder and both databases and exits with 0.
    tool.start(QStringLiteral(RG_HOSTDB_TOOL), {QStringLiteral("./-host"), QStringLiteral("--informant"),
                                                QStringLiteral("30-50001091-2"), QStringLiteral("X SA")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("-host"))).exists(QStringLiteral("vesk.mdb")));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("-host"))).exists(QStringLiteral("sistema.mdb")));
}

}  // namespace
