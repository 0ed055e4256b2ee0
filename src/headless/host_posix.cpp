#include "headless/host_services.h"
#include "platform/posix/sodium_secret_protector.h"
#include "platform/posix/wall_clock.h"

namespace zarvik::headless {

HostServices MakeHostServices() {
  return {std::make_unique<platform::WallClock>(),
          std::make_unique<platform::SodiumSecretProtector>()};
}

}  // namespace zarvik::headless
