#pragma once
// The headless run: the real Tcore with no windows against the simulated client, on the virtual
// clock (or the wall clock with --realtime). It presses "Start", chooses the first client and
// ticks "Enabled" as a user would, runs for the virtual minutes asked, and writes the report,
// the trace, the ledger and the frames.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <utility>
#include <vector>

#include "headless/options.h"

namespace zarvik::app {
class Tcore;
}
namespace zarvik::sim {
class SimClient;
}

namespace zarvik::headless {

// What happens to a run from outside while it runs, for the tests: called once the stand is set
// up and enabled, it returns steps to run at virtual times counted from then (an owner mending a
// setting from afar, the account's password changed elsewhere), each through the handler entry
// point, from inside whatever box is open at that time.
using TimedStep = std::pair<int64_t, std::function<void()>>;
using RunHook = std::function<std::vector<TimedStep>(app::Tcore&, sim::SimClient&)>;

// The process exit code: 0 after a run, 2 for bad arguments or unreadable files. The progress
// of a long run goes to `err` when it is a terminal.
int Run(const Options& options, std::ostream& out, std::ostream& err, bool err_is_terminal = false,
        const RunHook& hook = {});

}  // namespace zarvik::headless
