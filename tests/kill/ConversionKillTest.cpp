#include <gtest/gtest.h>

#include "support/KillConversion.h"

namespace {

// A small older-layout file, killed at every commit of its conversion; bench_conversion runs
// the same on 200,000 share holders.
constexpr int kHolders = 40;

TEST(ConversionKillTest, KilledAtAnyCommitTheNextStartsConvertItAsAnUncutRun) {
    const ConversionKillReport report = RunConversionKills(ConversionRoute::StartUp, kHolders);
    EXPECT_GT(report.commits, 20);
    EXPECT_EQ(report.trials, report.commits);
    EXPECT_EQ(report.partial, 0) << report.failures.join('\n').toStdString();
}

TEST(ConversionKillTest, RestoreOfAnOlderLayoutBackupKilledAtAnyCommitLeavesBeforeOrAfter) {
    const ConversionKillReport report = RunConversionKills(ConversionRoute::Restore, kHolders);
    EXPECT_GT(report.commits, 20);
    EXPECT_EQ(report.trials, report.commits);
    EXPECT_EQ(report.partial, 0) << report.failures.join('\n').toStdString();
}

}  // namespace
