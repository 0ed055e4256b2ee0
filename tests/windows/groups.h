#pragma once
// The groups of checks the Wine tests run, each against what scripts/test-windows.sh has
// started for it.
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"

namespace zarvik::wintest {

// No client needed.
std::vector<Case> PlatformCases();
std::vector<Case> MirrorCases();
// One quiet Tibia.exe running, its character named `name`, laid out by the addresses file (the
// built-in table when empty), which the stand's side loads too.
std::vector<Case> ClientCases(const std::string& name, const std::string& addresses);
// The same client, where Windows is stricter than Wine (part of ClientCases).
std::vector<Case> ClientEdgeCases(const std::string& name, const std::string& addresses);
// Two Tibia.exe running, their characters named `first` and `second` (started in that order).
std::vector<Case> TwoClientCases(const std::string& first, const std::string& second);

// zarvik.exe (the program `exe`) worked through its windows beside one Tibia.exe running a
// scenario of bettors; screenshots of its windows go to the folder `shots`.
std::vector<Case> DesktopCases(const std::string& exe, const std::string& shots);
// zarvik.exe --sim: its own simulated client, no Tibia.exe needed.
std::vector<Case> PracticeDesktopCases(const std::string& exe);
// zarvik.exe --sim as a new user meets it: keyboard, idle refreshes, window places, label widths,
// dialogs, and its windows while the stand waits; it ends by Alt+F4.
std::vector<Case> UserDesktopCases(const std::string& exe);

// One Tibia.exe running the scenario; the stand plays against it for `seconds`.
std::vector<Case> StandCases(const std::string& scenario, int64_t seconds);

// Not a check: the whole stand enabled against the one running Tibia.exe for `seconds`, then one
// line of figures (scripts/measure-windows.sh); `idle`: the client has no players. The exit code
// is 0 when it could run.
int Measure(const std::string& scenario, int64_t seconds, bool idle);
// Not a check either: what one call of each system service the stand uses costs, against the one
// running Tibia.exe.
int MeasureCalls();
// Not a check: zarvik.exe (the program EXE) started, attached to the one running Tibia.exe and
// enabled through its windows; prints "enabled" and leaves it alone for `seconds`, then closes
// it. The exit code is 0 when it stayed enabled without a box.
int MeasureDesktop(const std::string& exe, int64_t seconds);

}  // namespace zarvik::wintest
