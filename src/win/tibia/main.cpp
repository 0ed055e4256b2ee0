// Tibia.exe, the simulated game client as a Windows program (see tibia_app.h).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "win/tibia/options.h"
#include "win/tibia/tibia_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::vector<std::string> args(__argv + 1, __argv + __argc);
  auto parsed = zarvik::win::tibia::ParseOptions(args);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "Tibia.exe: %s\n%s", problem->c_str(),
                 zarvik::win::tibia::Usage().c_str());
    return 2;
  }
  try {
    zarvik::win::tibia::TibiaApp app(instance, std::get<zarvik::win::tibia::Options>(parsed));
    return app.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Tibia.exe: %s\n", e.what());
    return 3;
  }
}
