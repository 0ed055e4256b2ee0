#include "headless/host_services.h"

#include <io.h>

#include <cstdio>

#include "platform/win32/clock.h"
#include "platform/win32/secret_protector.h"

namespace zarvik::headless {

HostServices MakeHostServices() {
  return {std::make_unique<platform::win32::Win32Clock>(),
          std::make_unique<platform::win32::Win32SecretProtector>()};
}

bool ErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace zarvik::headless
