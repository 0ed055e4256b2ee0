// What the whole stand costs on the real Win32 layer against a running Tibia.exe, for
// scripts/measure-windows.sh: it attaches, ticks "Enabled" and runs on the wall clock for a given
// time, then prints what it asked of the system and the CPU time its own process used. The
// calls it counts are the same on Windows; the CPU time is Wine's.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/control_settings.h"
#include "app/tcore.h"
#include "desk.h"
#include "groups.h"
#include "model/timers.h"
#include "platform/win32/alarm_sound.h"
#include "platform/win32/secret_protector.h"
#include "sim/scenario.h"

namespace zarvik::wintest {
namespace {

// Counts the system services the stand uses, by what each costs in system calls: the process
// handles the system was asked to open and close (the client's is kept from tick to tick), not
// the stand's requests for them.
class CountingOs : public platform::win32::Win32ClientOs {
 public:
  uint64_t reads = 0, read_bytes = 0, spanning_reads = 0, writes = 0, owners = 0, titles = 0,
           messages = 0;

  uint64_t opens() const { return kept().SystemOpens(); }
  uint64_t closes() const { return kept().SystemCloses(); }
  std::string WindowTitle(platform::WindowHandle window, size_t max_chars) override {
    ++titles;
    return Win32ClientOs::WindowTitle(window, max_chars);
  }
  bool ReadMemory(platform::Handle process, platform::Address address,
                  std::span<uint8_t> out) override {
    ++reads;
    read_bytes += out.size();
    if (!out.empty() &&
        address / platform::kPageSize != (address + out.size() - 1) / platform::kPageSize) {
      ++spanning_reads;
    }
    return Win32ClientOs::ReadMemory(process, address, out);
  }
  bool WriteMemory(platform::Handle process, platform::Address address,
                   std::span<const uint8_t> bytes) override {
    ++writes;
    return Win32ClientOs::WriteMemory(process, address, bytes);
  }
  platform::ProcessId WindowProcess(platform::WindowHandle window) override {
    ++owners;
    return Win32ClientOs::WindowProcess(window);
  }
  void SendWindowMessage(platform::WindowHandle window, uint32_t message, uint32_t wparam,
                         uint32_t lparam) override {
    ++messages;
    Win32ClientOs::SendWindowMessage(window, message, wparam, lparam);
  }
};

constexpr int64_t kTickCountStepMs = 16;

// The CPU time of the whole process, in 10 ms steps under Wine (the same as the kernel's count
// of the Linux process, checked with the shell's `time`): measure long stretches. The script
// reads the idle run's from outside, finer.
double ProcessCpuMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           10000.0;
  };
  return ms(kernel) + ms(user);
}

// What a stretch of the run cost.
struct Cost {
  double wall_ms = 0, cpu_ms = 0;
  uint64_t reader_reads = 0, opens = 0, closes = 0, reads = 0, read_bytes = 0, spanning = 0,
           writes = 0, owners = 0, titles = 0, messages = 0, wakeups = 0;

  void Add(const Cost& c) {
    wall_ms += c.wall_ms, cpu_ms += c.cpu_ms, reader_reads += c.reader_reads, opens += c.opens;
    closes += c.closes, reads += c.reads, read_bytes += c.read_bytes, spanning += c.spanning;
    writes += c.writes, owners += c.owners, titles += c.titles, messages += c.messages;
    wakeups += c.wakeups;
  }
  std::string Json(const char* name, int rounds) const {
    char line[700];
    std::snprintf(line, sizeof line,
                  "{\"part\": \"%s\", \"rounds\": %d, \"wall_ms\": %.0f, \"cpu_ms\": %.0f, "
                  "\"reader_reads\": %llu, \"OpenProcess\": %llu, \"CloseHandle\": %llu, "
                  "\"ReadProcessMemory\": %llu, \"read_kB\": %llu, \"reads_spanning_pages\": %llu, "
                  "\"WriteProcessMemory\": %llu, \"window_owner\": %llu, \"window_title\": %llu, "
                  "\"SendMessage\": %llu, \"wakeups\": %llu}",
                  name, rounds, wall_ms, cpu_ms, U(reader_reads), U(opens), U(closes), U(reads),
                  U(read_bytes / 1024), U(spanning), U(writes), U(owners), U(titles), U(messages),
                  U(wakeups));
    return line;
  }
  static unsigned long long U(uint64_t v) { return static_cast<unsigned long long>(v); }
};

// The counts and the time now; the CPU time when `cpu` is given, else the one given (reading
// it costs the process a call to the wineserver).
Cost Snapshot(const CountingOs& os, client::TMemory& mem, platform::Clock& clock,
              std::optional<double> cpu = std::nullopt) {
  Cost c;
  c.wall_ms = static_cast<double>(clock.MonotonicMs());
  c.cpu_ms = cpu ? *cpu : ProcessCpuMs();
  c.reader_reads = mem.ReadCount();
  c.opens = os.opens(), c.closes = os.closes(), c.reads = os.reads, c.read_bytes = os.read_bytes;
  c.spanning = os.spanning_reads;
  c.writes = os.writes, c.owners = os.owners, c.titles = os.titles, c.messages = os.messages;
  return c;
}

Cost Between(const Cost& a, const Cost& b) {
  Cost d = b;
  d.wall_ms -= a.wall_ms, d.cpu_ms -= a.cpu_ms;
  d.reader_reads -= a.reader_reads;
  d.opens -= a.opens, d.closes -= a.closes, d.reads -= a.reads, d.read_bytes -= a.read_bytes;
  d.spanning -= a.spanning;
  d.writes -= a.writes, d.owners -= a.owners, d.titles -= a.titles, d.messages -= a.messages;
  return d;
}

}  // namespace

// The run goes timer by timer, as the program's message loop runs them: the waits between the
// ticks and the ticks that booked no round count to the rest; a tick that booked a round (the
// stand does nothing else while a round waits) to the rounds. The measuring wakes the process
// no more often than the timers do: under Wine every wake-up costs CPU time of its own. The CPU
// time is read once a tick: that of the wait before a tick goes with the tick. An idle run
// (nobody comes by, so no round is booked) reads it only at the start and at the end: each
// reading is a call to the wineserver, a sizeable part of an idle tick's own cost.
int Measure(const std::string& scenario_path, int64_t seconds, bool idle) {
  const sim::Scenario scenario = sim::LoadScenario(scenario_path);
  CountingOs os;
  platform::win32::Win32PacketLibrary library;
  platform::win32::Win32Clock clock;
  platform::win32::Win32AlarmSound sound;
  platform::win32::Win32SecretProtector secrets;
  RecordingUi ui;
  app::Tcore core(app::Services{os, library, clock, ui, sound, secrets, "addresses.txt"});
  // When each box came and what the client showed then, beside the client's own event log.
  const int64_t start = clock.MonotonicMs();
  std::vector<std::string> boxes;
  ui.on_message = [&](const std::string& text) {
    char when[160];
    std::snprintf(when, sizeof when, "at %.1f s, the client's title \"%s\": ",
                  static_cast<double>(clock.MonotonicMs() - start) / 1000.0,
                  os.WindowTitle(core.state().ClientWindow, 254).c_str());
    boxes.push_back(when + text);
  };
  core.Run([&] { app::ApplyControlValues(core.main(), core.connecter(), scenario.settings); });
  core.Button1Click();
  if (core.klienty().listClients().size() != 1) {
    std::fprintf(stderr, "measure: %d client windows, not 1\n",
                 static_cast<int>(core.klienty().listClients().size()));
    return 1;
  }
  core.ChooseClient(0);
  core.SetEnabledBox(true);
  if (!core.main().Checked("CheckBox5")) {
    std::fprintf(stderr, "measure: \"Enabled\" did not stay ticked\n");
    return 1;
  }
  Cost rounds_cost, rest;
  // The script reads the process's CPU time from outside (to the nanosecond, where
  // GetProcessTimes counts in 10 ms steps) between these two lines.
  std::printf("measuring\n");
  std::fflush(stdout);
  const int64_t end = clock.MonotonicMs() + seconds * 1000;
  Cost mark = Snapshot(os, core.mem(), clock);
  while (clock.MonotonicMs() < end) {
    model::Timer* next = core.timers().NextDue();
    const int64_t due = next ? std::min(next->DueMs(), end) : end;
    if (due > clock.MonotonicMs()) {
      clock.Sleep(due - clock.MonotonicMs());
      ++rest.wakeups;
    }
    // The tick count moves in steps of about 16 ms: a wait that has ended may still read as a
    // little short of its end, and waiting again would wake the process once more for nothing.
    // The timers due together run as one wake, as the desktop program's loop runs them.
    const std::vector<model::Timer*> together =
        core.timers().DueBy(clock.MonotonicMs() + kTickCountStepMs);
    if (together.empty()) continue;
    const size_t rounds_before = core.ledger().TotalRounds();
    const Cost before = Snapshot(os, core.mem(), clock, mark.cpu_ms);
    rest.Add(Between(mark, before));
    core.RunTogether(together.size(), [&](size_t k) {
      if (together[k]->Active()) together[k]->Fire();
    });
    mark = idle ? Snapshot(os, core.mem(), clock, mark.cpu_ms) : Snapshot(os, core.mem(), clock);
    (core.ledger().TotalRounds() > rounds_before ? rounds_cost : rest).Add(Between(before, mark));
  }
  rest.Add(Between(mark, Snapshot(os, core.mem(), clock)));
  std::printf("measured\n");
  std::fflush(stdout);
  Sleep(1000);  // while the script reads the CPU time
  if (idle && core.ledger().TotalRounds() > 0) {
    std::fprintf(stderr, "measure: rounds were played in an idle run: its CPU time is theirs too\n");
  }
  std::printf("%s\n%s\n", rest.Json("rest", 0).c_str(),
              rounds_cost.Json("rounds", static_cast<int>(core.ledger().TotalRounds())).c_str());
  for (const std::string& box : boxes) std::fprintf(stderr, "measure: a box %s\n", box.c_str());
  // The debug log, to set beside the client's events when the figures need explaining.
  for (const std::string& line : core.log().Lines())
    std::fprintf(stderr, "measure: log: %s\n", line.c_str());
  return 0;
}

}  // namespace zarvik::wintest

namespace zarvik::wintest {

// What one call of each service the stand uses costs in our own process's CPU time, against the
// running Tibia.exe: each is called until it has used a good many 10 ms steps of CPU time.
int MeasureCalls() {
  platform::win32::Win32ClientOs os;
  const std::vector<platform::WindowHandle> windows = os.FindWindowsByClass("TibiaClient");
  if (windows.size() != 1) {
    std::fprintf(stderr, "calls: %d client windows, not 1\n", static_cast<int>(windows.size()));
    return 1;
  }
  const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(windows[0]));
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  const HANDLE process = OpenProcess(platform::kProcessAllAccess, FALSE, pid);
  if (process == nullptr) return 1;
  // Where the client keeps its own id: a page that is always there.
  const auto* own_id = reinterpret_cast<const void*>(uintptr_t{0x956034});
  std::vector<uint8_t> buffer(16 * platform::kPageSize);
  char title[256];
  struct Call {
    const char* name;
    std::function<void()> call;
  };
  const std::vector<Call> calls = {
      {"IsWindow", [&] { IsWindow(window); }},
      {"GetWindowThreadProcessId", [&] { GetWindowThreadProcessId(window, &pid); }},
      {"GetWindowTextA", [&] { GetWindowTextA(window, title, sizeof title); }},
      {"OpenProcess and CloseHandle",
       [&] { CloseHandle(OpenProcess(platform::kProcessAllAccess, FALSE, pid)); }},
      {"ReadProcessMemory, 4 bytes",
       [&] { ReadProcessMemory(process, own_id, buffer.data(), 4, nullptr); }},
      {"ReadProcessMemory, one page",
       [&] { ReadProcessMemory(process, own_id, buffer.data(), platform::kPageSize, nullptr); }},
      {"ReadProcessMemory, 16 pages",
       [&] { ReadProcessMemory(process, own_id, buffer.data(), buffer.size(), nullptr); }},
      {"GetProcessTimes", [] { ProcessCpuMs(); }},
      {"Sleep(1), a wake-up", [] { Sleep(1); }},
  };
  for (const Call& c : calls) {
    // A first round tells how many calls make about 300 ms of CPU time.
    int n = 200;
    double used = 0;
    for (;;) {
      const double cpu0 = ProcessCpuMs();
      for (int i = 0; i < n; ++i) c.call();
      used = ProcessCpuMs() - cpu0;
      if (used >= 300 || n >= 200000) break;
      n = used < 10 ? n * 10 : static_cast<int>(n * 330 / used);
    }
    std::printf("%-30s %7.1f us CPU a call (%d calls)\n", c.name, used * 1000.0 / n, n);
  }
  CloseHandle(process);
  return 0;
}

}  // namespace zarvik::wintest
