#include "headless/host_services.h"

#include <unistd.h>

#include "platform/posix/sodium_secret_protector.h"
#include "platform/posix/wall_clock.h"

namespace zarvik::headless {

HostServices MakeHostServices() {
  return {std::make_unique<platform::WallClock>(),
          std::make_unique<platform::SodiumSecretProtector>()};
}

bool ErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace zarvik::headless
