// What the whole stand costs on the real Win32 layer against a running Tibia.exe, for
// scripts/measure-windows.sh: it attaches, ticks "Enabled" and runs on the wall clock for a given
// time, then prints what it asked of the system and the CPU time its own process used. The
// calls it counts are the same on Windows; the CPU time is Wine's.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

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

// Counts the system services the stand uses, by what each costs in system calls.
class CountingOs : public platform::win32::Win32ClientOs {
 public:
  uint64_t opens = 0, closes = 0, reads = 0, spanning_reads = 0, writes = 0, owners = 0,
           messages = 0;

  platform::Handle OpenProcess(uint32_t access, platform::ProcessId process) override {
    ++opens;
    return Win32ClientOs::OpenProcess(access, process);
  }
  void CloseHandle(platform::Handle handle) override {
    ++closes;
    Win32ClientOs::CloseHandle(handle);
  }
  bool ReadMemory(platform::Handle process, platform::Address address,
                  std::span<uint8_t> out) override {
    ++reads;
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

// The CPU time of the whole process, in 10 ms steps under Wine (the same as the kernel's count
// of the Linux process, checked with the shell's `time`): measure long stretches.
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
  uint64_t reader_reads = 0, opens = 0, closes = 0, reads = 0, spanning = 0, writes = 0, owners = 0,
           messages = 0;

  void Add(const Cost& c) {
    wall_ms += c.wall_ms, cpu_ms += c.cpu_ms, reader_reads += c.reader_reads, opens += c.opens;
    closes += c.closes, reads += c.reads, spanning += c.spanning, writes += c.writes;
    owners += c.owners, messages += c.messages;
  }
  std::string Json(const char* name, int rounds) const {
    char line[600];
    std::snprintf(line, sizeof line,
                  "{\"part\": \"%s\", \"rounds\": %d, \"wall_ms\": %.0f, \"cpu_ms\": %.0f, "
                  "\"reader_reads\": %llu, \"OpenProcess\": %llu, \"CloseHandle\": %llu, "
                  "\"ReadProcessMemory\": %llu, \"reads_spanning_pages\": %llu, "
                  "\"WriteProcessMemory\": %llu, \"window_owner\": %llu, \"SendMessage\": %llu}",
                  name, rounds, wall_ms, cpu_ms, U(reader_reads), U(opens), U(closes), U(reads),
                  U(spanning), U(writes), U(owners), U(messages));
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
  c.opens = os.opens, c.closes = os.closes, c.reads = os.reads, c.spanning = os.spanning_reads;
  c.writes = os.writes, c.owners = os.owners, c.messages = os.messages;
  return c;
}

Cost Between(const Cost& a, const Cost& b) {
  Cost d = b;
  d.wall_ms -= a.wall_ms, d.cpu_ms -= a.cpu_ms;
  d.reader_reads -= a.reader_reads;
  d.opens -= a.opens, d.closes -= a.closes, d.reads -= a.reads, d.spanning -= a.spanning;
  d.writes -= a.writes, d.owners -= a.owners, d.messages -= a.messages;
  return d;
}

}  // namespace

// The run goes timer by timer, as the program's message loop runs them: the waits between the
// ticks and the ticks that booked no round count to the rest; a tick that booked a round (the
// stand does nothing else while a round waits) to the rounds. The measuring wakes the process
// no more often than the timers do: under Wine every wake-up costs CPU time of its own. The CPU
// time is read once a tick: that of the wait before a tick goes with the tick.
int Measure(const std::string& scenario_path, int64_t seconds) {
  const sim::Scenario scenario = sim::LoadScenario(scenario_path);
  CountingOs os;
  platform::win32::Win32PacketLibrary library;
  platform::win32::Win32Clock clock;
  platform::win32::Win32AlarmSound sound;
  platform::win32::Win32SecretProtector secrets;
  RecordingUi ui;
  app::Tcore core(app::Services{os, library, clock, ui, sound, secrets, "addresses.txt"});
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
  const int64_t end = clock.MonotonicMs() + seconds * 1000;
  Cost mark = Snapshot(os, core.mem(), clock);
  while (clock.MonotonicMs() < end) {
    model::Timer* next = core.timers().NextDue();
    const int64_t due = next ? std::min(next->DueMs(), end) : end;
    clock.Sleep(due - clock.MonotonicMs());
    if (next == nullptr || next->DueMs() > clock.MonotonicMs()) continue;
    const size_t rounds_before = core.ledger().TotalRounds();
    const Cost before = Snapshot(os, core.mem(), clock, mark.cpu_ms);
    rest.Add(Between(mark, before));
    next->Fire();
    mark = Snapshot(os, core.mem(), clock);
    (core.ledger().TotalRounds() > rounds_before ? rounds_cost : rest).Add(Between(before, mark));
  }
  rest.Add(Between(mark, Snapshot(os, core.mem(), clock)));
  std::printf("%s\n%s\n", rest.Json("rest", 0).c_str(),
              rounds_cost.Json("rounds", static_cast<int>(core.ledger().TotalRounds())).c_str());
  for (const std::string& box : ui.messages)
    std::fprintf(stderr, "measure: a box: %s\n", box.c_str());
  return 0;
}

}  // namespace zarvik::wintest
