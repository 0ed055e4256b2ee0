// zarvik-wine-checks.exe GROUP [ARGS]: runs one group of checks and prints a PASS or FAIL line
// per case; the exit code is the number of failed cases (capped at 100), 100+ for bad usage.
//   platform                  the Win32 services on their own
//   mirror                    Tibia.exe's memory mirror
//   client NAME [ADDRESSES]   one running Tibia.exe whose character is NAME, laid out by the
//                             addresses file ADDRESSES (the built-in table without)
//   two-clients NAME1 NAME2   two running Tibia.exe
//   stand SCENARIO SECONDS    the whole stand against a Tibia.exe running SCENARIO, until its last
//                             player has played (at most SECONDS)
//   desktop EXE SHOTS         zarvik.exe worked through its windows beside a running Tibia.exe,
//                             its windows photographed into the folder SHOTS
//   desktop-sim EXE           zarvik.exe --sim against its built-in simulated client
//   desktop-user EXE          zarvik.exe --sim as a new user meets it
// and two helpers for the script (no PASS/FAIL lines; exit code 0 on success):
//   wait-clients N MS         waits until N client windows exist
//   close-clients             asks every client window to close
// and, for scripts/measure-windows.sh, `measure SCENARIO SECONDS [idle]` (two lines of figures)
// `measure-desktop EXE SECONDS` (zarvik.exe left idle and enabled) and `calls` (what each system
// service costs).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/convert.h"
#include "groups.h"
#include "platform/win32/windows_api.h"

namespace {

// The client windows there are now.
std::vector<HWND> ClientWindows() {
  std::vector<HWND> windows;
  for (HWND w = FindWindowExA(nullptr, nullptr, "tibiaclient", nullptr); w != nullptr;
       w = FindWindowExA(nullptr, w, "tibiaclient", nullptr)) {
    windows.push_back(w);
  }
  return windows;
}

int WaitForClients(const std::string& count_text, const std::string& ms_text) {
  auto count = zarvik::TryStrToInt(count_text);
  auto ms = zarvik::TryStrToInt(ms_text);
  if (!count || !ms) return 101;
  bool there = zarvik::wintest::WaitUntil(
      [&] { return ClientWindows().size() == static_cast<size_t>(*count); }, *ms);
  if (!there)
    std::fprintf(stderr, "%d client windows, not %d\n", static_cast<int>(ClientWindows().size()),
                 *count);
  return there ? 0 : 1;
}

int CloseClients() {
  for (HWND w : ClientWindows()) PostMessageA(w, WM_CLOSE, 0, 0);
  return zarvik::wintest::WaitUntil([] { return ClientWindows().empty(); }, 10000) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // No "cannot load a library" dialog: under test nobody would close it.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const std::vector<std::string> args(argv + 1, argv + argc);
  using namespace zarvik::wintest;
  std::vector<Case> cases;
  const std::string group = args.empty() ? "" : args[0];
  if (group == "platform" && args.size() == 1) {
    cases = PlatformCases();
  } else if (group == "mirror" && args.size() == 1) {
    cases = MirrorCases();
  } else if (group == "client" && (args.size() == 2 || args.size() == 3)) {
    cases = ClientCases(args[1], args.size() == 3 ? args[2] : "");
  } else if (group == "two-clients" && args.size() == 3) {
    cases = TwoClientCases(args[1], args[2]);
  } else if (group == "stand" && args.size() == 3 && zarvik::TryStrToInt(args[2])) {
    cases = StandCases(args[1], *zarvik::TryStrToInt(args[2]));
  } else if (group == "desktop" && args.size() == 3) {
    cases = DesktopCases(args[1], args[2]);
  } else if (group == "desktop-sim" && args.size() == 2) {
    cases = PracticeDesktopCases(args[1]);
  } else if (group == "desktop-user" && args.size() == 2) {
    cases = UserDesktopCases(args[1]);
  } else if (group == "wait-clients" && args.size() == 3) {
    return WaitForClients(args[1], args[2]);
  } else if (group == "close-clients" && args.size() == 1) {
    return CloseClients();
  } else if (group == "measure" && (args.size() == 3 || (args.size() == 4 && args[3] == "idle")) &&
             zarvik::TryStrToInt(args[2])) {
    return Measure(args[1], *zarvik::TryStrToInt(args[2]), args.size() == 4);
  } else if (group == "measure-desktop" && args.size() == 3 && zarvik::TryStrToInt(args[2])) {
    return MeasureDesktop(args[1], *zarvik::TryStrToInt(args[2]));
  } else if (group == "calls" && args.size() == 1) {
    return MeasureCalls();
  } else {
    std::fprintf(stderr,
                 "usage: zarvik-wine-checks platform | mirror | client NAME [ADDRESSES] | "
                 "two-clients NAME1 NAME2 | stand SCENARIO SECONDS | desktop EXE SHOTS | "
                 "desktop-sim EXE | desktop-user EXE | "
                 "wait-clients N MS | "
                 "close-clients\n");
    return 101;
  }
  return std::min(RunCases(cases), 100);
}
