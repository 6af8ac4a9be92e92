#pragma once

#include <QString>
#include <QStringList>

// Kill trials of the conversion of an older-layout database: a child process runs the start-up
// (or restores an older-layout backup) and kills itself with SIGKILL as its k-th commit is about
// to be made; then the program is started until it opens the database, whose data must be those
// an uncut run leaves (for a restore: those before it or those after it), with no scratch file
// left in the program folder.
struct ConversionKillReport {
    int commits = 0;  // commits of the uncut run
    int trials = 0;
    int partial = 0;
    QStringList failures;
};

enum class ConversionRoute { StartUp, Restore };

// `holders`: share holders of the old file beyond the fixture's (unit holders, directors, global
// holdings and staged rows a tenth as many), each with its own house number. `kills`: 0 kills
// at every commit in turn, else at that many commits, drawn at random with `seed` or, when the
// seed is 0, spread evenly from the first commit to the last.
ConversionKillReport RunConversionKills(ConversionRoute route, int holders, int kills = 0, unsigned seed = 7316u);
