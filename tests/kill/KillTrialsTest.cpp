/*
 * Runs the kill trials once for each operation that KillOperations lists, with one parameterized
 * test per index. Each run builds its operation with kFilas rows and runs kPruebas trials, seeded
 * with 7316 plus the index so that every operation gets its own repeatable seed. No trial may
 * leave data partly changed.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "support/KillTrials.h"

namespace {

// Big enough that a kill lands inside each operation; the benchmark runs many more trials.
constexpr int kFilas = 8000;
constexpr int kPruebas = 3;

class KillTrialsTest : public ::testing::TestWithParam<int> {};

TEST_P(KillTrialsTest, LeavesTheDataWhollyBeforeOrAfter) {
    const KillOperation op = KillOperations(kFilas).at(GetParam());
    const KillReport informe = RunKillTrials(op, kPruebas, 7316u + static_cast<unsigned>(GetParam()));
    EXPECT_EQ(informe.trials, kPruebas);
    EXPECT_EQ(informe.partial, 0) << informe.failures.join('\n').toStdString();
    RecordProperty("killed", informe.killedBefore + informe.killedAfter);
}

INSTANTIATE_TEST_SUITE_P(Operations, KillTrialsTest, ::testing::Range(0, static_cast<int>(KillOperations(1).size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString nombre = KillOperations(1).at(info.param).name;
                             // Each run of characters that gtest does not allow in a test name
                             // becomes one underscore.
                             nombre.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                             return nombre.toStdString();
                         });

}  // namespace
