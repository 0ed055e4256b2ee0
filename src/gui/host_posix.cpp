// The desktop program outside Windows: there are no game clients to attach to, so it always
// plays against the simulated client (practice mode).
#include "gui/host.h"
#include "gui/sim_host.h"
#include "platform/posix/posix_alarm_sound.h"
#include "platform/posix/sodium_secret_protector.h"
#include "platform/posix/wall_clock.h"

namespace zarvik::gui {

std::unique_ptr<Host> MakeHost(const HostOptions& options) {
  MachineServices machine;
  machine.clock = std::make_unique<platform::WallClock>();
  machine.sound = std::make_unique<platform::PosixAlarmSound>();
  machine.secrets = std::make_unique<platform::SodiumSecretProtector>();
  return std::make_unique<SimHost>(std::move(machine), ScenarioFor(options));
}

}  // namespace zarvik::gui
