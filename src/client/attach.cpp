#include "client/attach.h"

#include "client/battle_list.h"
#include "client/clients.h"
#include "client/randomize.h"
#include "common/convert.h"
#include "common/text.h"

namespace zarvik::client {
namespace {

constexpr uint32_t kPreferredBase = 0x400000;

}  // namespace

void ChooseClient(const AttachContext& context, uint32_t window) {
  context.mem.state().ClientWindow = window;
  context.main.SetEnabled("Button1", false);
  context.mem.todbg("Client HWND: " + IntToStr(window));
  start(context);
}

void start(const AttachContext& context) {
  TMemory& mem = context.mem;
  platform::ClientOs& os = mem.os();
  const platform::ProcessId process = os.WindowProcess(mem.state().ClientWindow);
  const uint32_t base = mem.GetModuleBaseAddress(process, "Tibia.exe");
  mem.ModuleBase = static_cast<int32_t>(base - kPreferredBase);
  Randomize(context.rng, context.clock);
  mem.todbg("$" + Hex8(static_cast<uint32_t>(mem.ModuleBase)) + " as base module address");
  if (mem.ModuleBase != 0)
    context.ui.ShowMessage("ASRL is enabled! See forum for Windows 7+ tutorial!");
  EnablePrivilege(os, "SeDebugPrivilege", true);
  EnablePrivilege(os, "SeSecurityPrivilege", true);
  const std::optional<int32_t> self = TryFindSelfInBattleList(mem);
  mem.state().SelfIndex = self.value_or(0);
  const std::string name = mem.getName();
  mem.todbg("Player at " + IntToStr(mem.state().SelfIndex) + " bl pos: " + name);
  // Not fatal: the user may attach before logging in; auto-connect finds the index again.
  if (!self) mem.todbg("Own character not found in the battle list");
  context.main.SetText("Label3", "Player: " + name);
}

}  // namespace zarvik::client
