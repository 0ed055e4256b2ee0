// What the whole stand costs on the real Win32 layer against a running Tibia.exe, for
// scripts/measure-windows.sh: it attaches, ticks "Enabled" and runs on the wall clock for a given
// time, then prints what it asked of the system and the CPU time its own process used. The
// calls it counts are the same on Windows; the CPU time is Wine's.
#include <cstdio>
#include <memory>

#include "app/control_settings.h"
#include "app/tcore.h"
#include "desk.h"
#include "groups.h"
#include "model/virtual_loop.h"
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
    if (!out.empty() && address / platform::kPageSize != (address + out.size() - 1) /
                                                             platform::kPageSize) {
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

double ProcessCpuMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           10000.0;
  };
  return ms(kernel) + ms(user);
}

}  // namespace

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
  const CountingOs before = os;
  const uint64_t reads_before = core.mem().ReadCount();
  const double cpu_before = ProcessCpuMs();
  const int64_t start = clock.MonotonicMs();
  model::RunTimersUntil(clock, core.timers(), start + seconds * 1000);
  const double wall_ms = static_cast<double>(clock.MonotonicMs() - start);
  std::printf(
      "{\"wall_ms\": %.0f, \"cpu_ms\": %.1f, \"rounds\": %d, \"reader_reads\": %llu, "
      "\"OpenProcess\": %llu, \"CloseHandle\": %llu, \"ReadProcessMemory\": %llu, "
      "\"reads_spanning_pages\": %llu, \"WriteProcessMemory\": %llu, \"window_owner\": %llu, "
      "\"SendMessage\": %llu, \"boxes\": %d}\n",
      wall_ms, ProcessCpuMs() - cpu_before, static_cast<int>(core.ledger().TotalRounds()),
      static_cast<unsigned long long>(core.mem().ReadCount() - reads_before),
      static_cast<unsigned long long>(os.opens - before.opens),
      static_cast<unsigned long long>(os.closes - before.closes),
      static_cast<unsigned long long>(os.reads - before.reads),
      static_cast<unsigned long long>(os.spanning_reads - before.spanning_reads),
      static_cast<unsigned long long>(os.writes - before.writes),
      static_cast<unsigned long long>(os.owners - before.owners),
      static_cast<unsigned long long>(os.messages - before.messages),
      static_cast<int>(ui.messages.size()));
  return 0;
}

}  // namespace zarvik::wintest
