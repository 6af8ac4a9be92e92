#pragma once

// The console of the command-line program: whether standard error is a terminal that can
// rewrite its line, and Ctrl-C.
namespace platform {

// Standard output and error carry exactly the bytes written: a line ends in "\n" on Windows too
// (its C library would write "\r\n"), so that scripts read the same output everywhere.
void PrepareStandardStreams();

// True when standard error is a terminal; it is then set up to take "\r" and "\033[K" (erase to
// the end of the line) and UTF-8 text.
bool PrepareTerminal();

// Ctrl-C calls `alInterrumpir` (from a signal handler or the system's console thread: it may only
// set an atomic flag). When it answers false the interrupt ends the process as it would have
// without the handler.
void OnInterrupt(bool (*alInterrumpir)());

}  // namespace platform
