#pragma once

#include <QString>

// Run at every start: replaces the detail tables' row-number indexes by plain ones, removes rows
// without period and makes sure the screens' lookup indexes exist. One transaction.
void ReconstruyoIndices(const QString& path, const QString& password);
