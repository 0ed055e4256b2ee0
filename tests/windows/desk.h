#pragma once
// The stand's client layer wired to the real Windows services, as the desktop program wires it:
// the client list, attaching, the memory reader and the packets through safe2.dll.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/addresses.h"
#include "client/clients.h"
#include "client/memory.h"
#include "common/random.h"
#include "model/debug_log.h"
#include "model/form.h"
#include "model/main_state.h"
#include "packets/packets.h"
#include "platform/ui.h"
#include "platform/win32/client_os.h"
#include "platform/win32/clock.h"
#include "platform/win32/packet_library.h"

namespace zarvik::wintest {

// Message boxes are recorded, never shown: nobody is there to close them.
class RecordingUi : public platform::Ui {
 public:
  std::vector<std::string> messages;
  std::function<void(const std::string&)> on_message;  // called as each box is shown
  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    if (on_message) on_message(text);
  }
  void ShowError(const std::string& text) override { messages.push_back("error: " + text); }
  std::optional<std::string> OpenFileDialog(const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const std::string&) override { return std::nullopt; }
  void ExitProcess(int) override {}
};

struct Desk {
  // With an addresses file, the table is loaded from it as the stand loads "addresses.txt";
  // without, the built-in defaults apply.
  explicit Desk(const std::string& addresses_file = "");

  platform::win32::Win32ClientOs os;
  platform::win32::Win32PacketLibrary library;
  platform::win32::Win32Clock clock;
  model::DebugLog log{clock};
  model::MainState state;
  client::Addresses addresses;
  client::TMemory mem{os, addresses, state, log};
  model::Form main{model::Window::Main};
  Rng rng;
  packets::Packets out{mem, library, main, clock, rng};
  RecordingUi ui;
  client::Tfklienty klienty{os, main};

  // Lists the client windows and attaches to the one whose entry ends with `title`.
  void AttachTo(const std::string& title);
  bool LogHas(const std::string& text) const;
  // The client's last chat line, through the same pointer chain the stand reads.
  int32_t ChatTextAddress();
  std::string ChatLine();
  // The own character's square.
  int32_t SelfX() { return mem.MemReadInteger(addresses.selfX); }
  int32_t SelfY() { return mem.MemReadInteger(addresses.selfY); }
  int32_t SelfZ() { return mem.MemReadInteger(addresses.selfZ); }
};

}  // namespace zarvik::wintest
