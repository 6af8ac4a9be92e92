#pragma once

namespace cli {

// The progress of the long commands of a run: a line on standard error that rewrites itself,
// written only when standard error is a terminal. Ctrl-C (SIGINT) asks the command at hand to
// stop, with the guarantees of a stop in the window; with no long command at hand it ends the
// process as it always did.
void InstaloAvanceTerminal();

}  // namespace cli
