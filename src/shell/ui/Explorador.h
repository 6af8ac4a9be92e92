#pragma once

#include <QString>
#include <functional>

// Opens the platform's file browser on a folder, with a hook so that tests see the request
// instead of a browser window. Answers whether the browser could be started.
bool AbroExplorador(const QString& carpeta);
using ExploradorHook = std::function<bool(const QString& carpeta)>;
void setExploradorHook(ExploradorHook hook);  // empty: the real browser
