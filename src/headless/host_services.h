#pragma once
// This machine's own services for a headless run: the wall clock (for --realtime) and the
// password protection of settings files. One source file per platform, chosen by the build.
#include <memory>

#include "platform/clock.h"
#include "platform/secret_protector.h"

namespace zarvik::headless {

struct HostServices {
  std::unique_ptr<platform::Clock> wall_clock;
  std::unique_ptr<platform::SecretProtector> secrets;
};

HostServices MakeHostServices();
// Whether the standard error stream is a terminal (the progress of a long run is drawn there).
bool ErrorIsTerminal();

}  // namespace zarvik::headless
