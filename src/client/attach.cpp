#include "client/attach.h"

#include "client/battle_list.h"
#include "client/clients.h"
#include "client/randomize.h"
#include "common/convert.h"
#include "common/text.h"

namespace zarvik::client {
namespace {

constexpr uint32_t kPreferredBase = 0x400000;
constexpr char kClientModule[] = "Tibia.exe";
// A client that has just started lists its modules within moments; a 64-bit process never does.
constexpr int kModuleListTries = 5;
constexpr int32_t kModuleListRetryMs = 200;

constexpr char kAsrlMessage[] = "ASRL is enabled! See forum for Windows 7+ tutorial!";
constexpr char kNotOpenedMessage[] =
    "Cannot open the Tibia client's process! Zarvik must run with the same rights as the "
    "client: if the client runs as administrator, run Zarvik as administrator too.";
constexpr char kNotListedMessage[] =
    "Cannot list the modules of the Tibia client! Wait until the client has started, then "
    "press Start and choose it again; and check that it is the 32-bit client.";

}  // namespace

void ChooseClient(const AttachContext& context, uint32_t window) {
  context.mem.state().ClientWindow = window;
  context.main.SetEnabled("Button1", false);
  context.mem.todbg("Client HWND: " + IntToStr(window));
  start(context);
}

ModuleLookup FindClientModule(TMemory& mem, platform::Clock& clock, platform::ProcessId process) {
  for (int attempt = 1;; ++attempt) {
    const ModuleLookup lookup = mem.FindModule(process, kClientModule);
    if (lookup.result != ModuleSearch::kNotListed || attempt == kModuleListTries) return lookup;
    clock.Sleep(kModuleListRetryMs);
    mem.Forget();
  }
}

namespace {

// Whether the reads' own access opens the client: the module lookup asks for less.
bool ReadsCanOpen(TMemory& mem) {
  const platform::Handle process = mem.OpenClient(platform::kProcessAllAccess);
  mem.CloseProcess(process);
  return process != 0;
}

// ModuleBase from where "Tibia.exe" is loaded, logged, with the warning for a moved client;
// whether the client can be attached. A client that cannot be opened or whose modules cannot be
// listed says so instead: a base worked out from nothing would read at wrong addresses under the
// wrong warning.
bool FindModuleBase(const AttachContext& context) {
  TMemory& mem = context.mem;
  const platform::ProcessId process = mem.os().WindowProcess(mem.state().ClientWindow);
  ModuleLookup lookup = FindClientModule(mem, context.clock, process);
  if (lookup.result != ModuleSearch::kNotOpened && !ReadsCanOpen(mem)) {
    lookup = {ModuleSearch::kNotOpened, 0};
  }
  Randomize(context.rng, context.clock);
  const std::string pid = IntToStr(static_cast<int64_t>(process));
  switch (lookup.result) {
    case ModuleSearch::kNotOpened:
      mem.todbg("Cannot open client process " + pid + ": run with the client's rights");
      context.ui.ShowMessage(kNotOpenedMessage);
      return false;
    case ModuleSearch::kNotListed:
      mem.todbg("Cannot list the modules of client process " + pid + " (" +
                IntToStr(kModuleListTries) + " tries)");
      context.ui.ShowMessage(kNotListedMessage);
      return false;
    case ModuleSearch::kFound:
    case ModuleSearch::kNotFound:
      break;
  }
  mem.ModuleBase = static_cast<int32_t>(lookup.base - kPreferredBase);
  mem.todbg("$" + Hex8(static_cast<uint32_t>(mem.ModuleBase)) + " as base module address");
  if (mem.ModuleBase != 0) context.ui.ShowMessage(kAsrlMessage);
  return true;
}

// A client that could not be looked into is not attached: nothing reads it or sends to it, and
// "Start" is there again to choose it (or another) once the cause is mended.
void Abandon(const AttachContext& context) {
  context.mem.state().ClientWindow = model::kNoClient;
  context.mem.ModuleBase = 0;
  context.main.SetEnabled("Button1", true);
}

// Enables one of our privileges; a user who does not hold it is told so in the log.
void EnableOwnPrivilege(TMemory& mem, const std::string& name) {
  if (EnablePrivilege(mem.os(), name, true) == platform::PrivilegeAdjustment::kNotAssigned) {
    mem.todbg("Privilege " + name + " not granted: this user does not hold it");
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
  if (!FindModuleBase(context)) {
    Abandon(context);
    return;
  }
  EnableOwnPrivilege(context.mem, "SeDebugPrivilege");
  EnableOwnPrivilege(context.mem, "SeSecurityPrivilege");
  FindOwnCharacter(context);
}

}  // namespace zarvik::client
