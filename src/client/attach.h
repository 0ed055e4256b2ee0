#pragma once
// Attaching to the chosen client: the main window's part of choosing an entry of the client
// list, and `start`, which works out where the client is loaded and finds the own character.
#include <cstdint>

#include "client/memory.h"
#include "common/random.h"
#include "model/form.h"
#include "platform/clock.h"
#include "platform/ui.h"

namespace zarvik::client {

struct AttachContext {
  TMemory& mem;       // its state() receives ClientWindow and SelfIndex, ModuleBase is set on it
  model::Form& main;  // Tcore's controls: "Button1" (Start) and "Label3"
  platform::Ui& ui;
  platform::Clock& clock;
  Rng& rng;
};

// What the main window does when an entry is chosen (the list has hidden itself already):
// records ClientWindow, disables "Start", logs "Client HWND: <decimal>" and attaches.
void ChooseClient(const AttachContext& context, uint32_t window);

// Attaches to ClientWindow: ModuleBase from the "Tibia.exe" module (a warning when the client is
// not at its preferred base), our debug privileges, SelfIndex and the "Player: " label. When the
// own character is not in the battle list the attachment still completes, with SelfIndex 0 and
// an extra log line saying so. A client whose process cannot be opened, or whose modules cannot
// be listed, gets a box saying that instead of the warning and is not attached (ClientWindow
// 666 again, "Start" enabled); a privilege the user does not hold gets a log line.
void start(const AttachContext& context);

// Looks for "Tibia.exe" in the process, trying again for a short while (blocking) when its
// modules cannot be listed yet, as with a client that has only just started.
ModuleLookup FindClientModule(TMemory& mem, platform::Clock& clock, platform::ProcessId process);

}  // namespace zarvik::client
