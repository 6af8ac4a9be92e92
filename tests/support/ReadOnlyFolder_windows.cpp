#include "support/ReadOnlyFolder.h"

// A folder's read-only attribute does not stop Windows from writing into it, and changing its
// access list is beyond a test: ok() stays false, and the tests that need one skip.
ReadOnlyFolder::ReadOnlyFolder(const QString& path) : path_(path) {}

ReadOnlyFolder::~ReadOnlyFolder() = default;
