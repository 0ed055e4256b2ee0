#include "view/host.h"

namespace zarvik::view {

app::Services DesktopServices(Host& host, platform::Ui& ui) {
  app::Services services{host.os(), host.library(), host.clock(), ui, host.sound(), host.secrets()};
  services.journal.folder = host.JournalFolder().value_or("");
  services.journal.same_world = host.WorldOutlivesTheProgram();
  return services;
}

std::optional<std::string> ParseHostOptions(const std::vector<std::string>& args,
                                            HostOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--sim") {
      options.sim = true;
    } else if (arg == "--scenario") {
      if (i + 1 >= args.size()) return "--scenario needs a file name";
      options.scenario = args[++i];
      options.sim = true;
    } else if (arg == "--server" || arg == "--items") {
      if (i + 1 >= args.size()) return arg + " needs a value";
      (arg == "--server" ? options.server : options.items) = args[++i];
      options.sim = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      return "unknown option '" + arg + "'";
    }
  }
  return std::nullopt;
}

std::string HostUsage() {
  return "usage: zarvik [--sim] [--scenario FILE] [--server HOST:PORT --items FILE]\n"
         "  --sim            play against the built-in simulated client (practice mode; the\n"
         "                   only client outside Windows)\n"
         "  --scenario FILE  the simulated client's scenario instead of the built-in one\n"
         "  --server HOST:PORT  the simulated client on a real 10.98 server (Linux): its login\n"
         "                   server, logged in with the scenario's account and character\n"
         "  --items FILE     that server's items.otb (default: $ZARVIK_ITEMS_OTB)\n";
}

}  // namespace zarvik::view
