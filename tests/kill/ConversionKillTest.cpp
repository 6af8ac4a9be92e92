#include <gtest/gtest.h>

#include "support/KillConversion.h"

namespace {

// A small older-layout file, killed at commits spread over its whole conversion (each trial
// starts three processes, so not at every one of its hundred commits here); bench_conversion
// kills at every commit (kills 0) or at random ones, on 200,000 share holders.
constexpr int kHolders = 40;
constexpr int kKills = 12;

TEST(ConversionKillTest, KilledAtItsCommitsTheNextStartsConvertItAsAnUncutRun) {
    const ConversionKillReport report = RunConversionKills(ConversionRoute::StartUp, kHolders, kKills, 0);
    EXPECT_GT(report.commits, 20);
    EXPECT_EQ(report.trials, kKills);
    EXPECT_EQ(report.partial, 0) << report.failures.join('\n').toStdString();
}

TEST(ConversionKillTest, RestoreOfAnOlderLayoutBackupKilledAtItsCommitsLeavesBeforeOrAfter) {
    const ConversionKillReport report = RunConversionKills(ConversionRoute::Restore, kHolders, kKills, 0);
    EXPECT_GT(report.commits, 20);
    EXPECT_EQ(report.trials, kKills);
    EXPECT_EQ(report.partial, 0) << report.failures.join('\n').toStdString();
}

}  // namespace
