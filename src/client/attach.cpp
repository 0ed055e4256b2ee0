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

namespace {

// ModuleBase from where "Tibia.exe" is loaded, logged, with the warning for a moved client.
void FindModuleBase(const AttachContext& context) {
  TMemory& mem = context.mem;
  const platform::ProcessId process = mem.os().WindowProcess(mem.state().ClientWindow);
  const uint32_t base = mem.GetModuleBaseAddress(process, "Tibia.exe");
  mem.ModuleBase = static_cast<int32_t>(base - kPreferredBase);
  Randomize(context.rng, context.clock);
  mem.todbg("$" + Hex8(static_cast<uint32_t>(mem.ModuleBase)) + " as base module address");
  if (mem.ModuleBase != 0) {
    context.ui.ShowMessage("ASRL is enabled! See forum for Windows 7+ tutorial!");
  }
}

void FindOwnCharacter(const AttachContext& context) {
  TMemory& mem = context.mem;
  const std::optional<int32_t> self = TryFindSelfInBattleList(mem);
  mem.state().SelfIndex = self.value_or(0);
  const std::string name = mem.getName();
  mem.todbg("Player at " + IntToStr(mem.state().SelfIndex) + " bl pos: " + name);
  // Not fatal: the user may attach before logging in, and auto-connect finds the index again.
  if (!self) mem.todbg("Own character not found in the battle list");
  context.main.SetText("Label3", "Player: " + name);
}

}  // namespace

void start(const AttachContext& context) {
  FindModuleBase(context);
  EnablePrivilege(context.mem.os(), "SeDebugPrivilege", true);
  EnablePrivilege(context.mem.os(), "SeSecurityPrivilege", true);
  FindOwnCharacter(context);
}

}  // namespace zarvik::client
