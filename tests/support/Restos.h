#pragma once

#include <QString>
#include <QStringList>

// The program's scratch files (and its list of them) found in `folder`: what a run may leave
// only when it is killed, and the next run under the lock removes.
QStringList ScratchFilesIn(const QString& folder);
