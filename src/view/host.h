#pragma once
// What the desktop program runs against on this machine: the client OS and the packet library
// (real clients, or the simulated one), the clock, the alarm and the password protection. One
// source file per platform makes it (host_posix.cpp, host_win32.cpp), chosen by the build.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/tcore.h"
#include "platform/alarm_sound.h"
#include "platform/client_os.h"
#include "platform/clock.h"
#include "platform/packet_library.h"
#include "platform/secret_protector.h"
#include "view/world_model.h"

namespace zarvik::view {

class Host {
 public:
  virtual ~Host() = default;
  virtual platform::ClientOs& os() = 0;
  virtual platform::PacketLibrary& library() = 0;
  virtual platform::Clock& clock() = 0;
  virtual platform::AlarmSound& sound() = 0;
  virtual platform::SecretProtector& secrets() = 0;
  // Called from the event loop every kNudgeMs where NeedsNudges(), so that a simulated world
  // moves on while the stand asks it nothing. Real clients move by themselves: the loop then
  // keeps no timer for it, which would wake an idle program four times a second for nothing.
  virtual bool NeedsNudges() const { return false; }
  virtual void Nudge() {}
  // The settings practice mode starts with, control name -> value as a scenario lists them;
  // none where the host runs real clients, whose stand starts from the defaults.
  virtual std::vector<std::pair<std::string, std::string>> PracticeSettings() const { return {}; }
  // Practice mode's simulated world, for the "World" window; none where the host runs real
  // clients.
  virtual std::optional<PracticeWorld> Practice() { return std::nullopt; }
  // The folder of the stand's journals, one per character, in the user's data folder; none when
  // the user has no such folder. Practice mode keeps its own beside the real ones.
  virtual std::optional<std::string> JournalFolder() const { return std::nullopt; }
  // Whether the client's world outlives the program, so that a journal's coins still lie where
  // it says when the program starts again (a simulated world made anew at each start does not).
  virtual bool WorldOutlivesTheProgram() const { return true; }
  static constexpr int kNudgeMs = 250;
};

// What the desktop program's Tcore runs against on this host.
app::Services DesktopServices(Host& host, platform::Ui& ui);

struct HostOptions {
  bool sim = false;                     // the simulated client where real ones are the default
  std::optional<std::string> scenario;  // a scenario file for the simulated client
  // The simulated client on a real server ("HOST:PORT" of its login server) with the item
  // types of that server's items.otb; Linux only.
  std::optional<std::string> server;
  std::optional<std::string> items;
  bool help = false;
};

// Reads the command line (without the program name); an error text for an unknown option.
std::optional<std::string> ParseHostOptions(const std::vector<std::string>& args,
                                            HostOptions& options);
std::string HostUsage();

// The host of this platform. Throws the system's errors (a scenario that cannot be read).
std::unique_ptr<Host> MakeHost(const HostOptions& options);

}  // namespace zarvik::view
