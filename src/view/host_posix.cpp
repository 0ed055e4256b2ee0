// The desktop program outside Windows: there are no game clients to attach to, so it always
// plays against the simulated client (practice mode), on its built-in server or on a real one.
#include <cstdlib>
#include <stdexcept>

#include "platform/posix/config_dir.h"
#include "platform/posix/posix_alarm_sound.h"
#include "platform/posix/sodium_secret_protector.h"
#include "platform/posix/wall_clock.h"
#include "serverlink/real_server.h"
#include "view/host.h"
#include "view/sim_host.h"

namespace zarvik::view {

std::unique_ptr<Host> MakeHost(const HostOptions& options) {
  MachineServices machine;
  machine.clock = std::make_unique<platform::WallClock>();
  machine.sound = std::make_unique<platform::PosixAlarmSound>();
  machine.secrets = std::make_unique<platform::SodiumSecretProtector>();
  machine.data_folder = platform::ZarvikDataDirectory();
  if (options.server) {
    const char* from_env = std::getenv("ZARVIK_ITEMS_OTB");
    std::string error;
    auto link = serverlink::RealServerLink(*options.server,
                                           options.items.value_or(from_env ? from_env : "items.otb"),
                                           error);
    if (!link) throw std::runtime_error(error);
    return std::make_unique<SimHost>(std::move(machine), ScenarioFor(options), std::move(link));
  }
  return std::make_unique<SimHost>(std::move(machine), ScenarioFor(options));
}

}  // namespace zarvik::view
