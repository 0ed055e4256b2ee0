// The desktop program on Windows: the real clients of this machine, or with --sim the
// simulated one.
#include <stdexcept>

#include "platform/win32/alarm_sound.h"
#include "platform/win32/client_os.h"
#include "platform/win32/clock.h"
#include "platform/win32/data_dir.h"
#include "platform/win32/packet_library.h"
#include "platform/win32/secret_protector.h"
#include "view/host.h"
#include "view/sim_host.h"

namespace zarvik::view {
namespace {

class Win32Host : public Host {
 public:
  platform::ClientOs& os() override { return os_; }
  platform::PacketLibrary& library() override { return library_; }
  platform::Clock& clock() override { return clock_; }
  platform::AlarmSound& sound() override { return sound_; }
  platform::SecretProtector& secrets() override { return secrets_; }
  std::optional<std::string> JournalFolder() const override {
    return platform::win32::ZarvikDataDirectory();
  }

 private:
  platform::win32::Win32ClientOs os_;
  platform::win32::Win32PacketLibrary library_;
  platform::win32::Win32Clock clock_;
  platform::win32::Win32AlarmSound sound_;
  platform::win32::Win32SecretProtector secrets_;
};

}  // namespace

std::unique_ptr<Host> MakeHost(const HostOptions& options) {
  // The protocol client is built for Linux only so far.
  if (options.server) throw std::runtime_error("--server is not available on Windows yet");
  if (!options.sim) return std::make_unique<Win32Host>();
  MachineServices machine;
  machine.clock = std::make_unique<platform::win32::Win32Clock>();
  machine.sound = std::make_unique<platform::win32::Win32AlarmSound>();
  machine.secrets = std::make_unique<platform::win32::Win32SecretProtector>();
  machine.data_folder = platform::win32::ZarvikDataDirectory();
  return std::make_unique<SimHost>(std::move(machine), ScenarioFor(options));
}

}  // namespace zarvik::view
