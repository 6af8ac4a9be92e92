#pragma once

#include <functional>

// Runs one command a user gave on a screen (a click, a key, a row chosen). A failure of the
// database shows the program's database-error box, and a failure of another kind (out of memory)
// an error box, instead of ending the program; answers false then. What the command wrote in a
// transaction was rolled back by it.
bool EjecutoProtegido(const std::function<void()>& comando);
