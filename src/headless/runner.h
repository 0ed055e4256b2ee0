#pragma once
// The headless run: the real Tcore with no windows against the simulated client, on the virtual
// clock (or the wall clock with --realtime). It presses "Start", chooses the first client and
// ticks "Enabled" as a user would, runs for the virtual minutes asked, and writes the report,
// the trace, the ledger and the frames.
#include <iosfwd>

#include "headless/options.h"

namespace zarvik::headless {

// The process exit code: 0 after a run, 2 for bad arguments or unreadable files. The progress
// of a long run goes to `err` when it is a terminal.
int Run(const Options& options, std::ostream& out, std::ostream& err, bool err_is_terminal = false);

}  // namespace zarvik::headless
