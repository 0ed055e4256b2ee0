// Where Windows is stricter than Wine, against a real Tibia.exe: a text just before a no-access
// page, a client whose modules cannot be listed yet, and a stand that has chosen no client.
#include <cstring>

#include "check.h"
#include "client/attach.h"
#include "common/convert.h"
#include "desk.h"
#include "groups.h"
#include "platform/win32/handles.h"
#include "platform/win32/windows_api.h"
#include "win/tibia/client_space.h"

namespace zarvik::wintest {
namespace {

using win::tibia::kEdgeText;
using win::tibia::kNoAccessPage;

// Counts what the stand asks of the system.
class CountingOs : public platform::win32::Win32ClientOs {
 public:
  int opens = 0;
  int window_lookups = 0;
  platform::Handle OpenProcess(uint32_t access, platform::ProcessId process) override {
    ++opens;
    return Win32ClientOs::OpenProcess(access, process);
  }
  platform::ProcessId WindowProcess(platform::WindowHandle window) override {
    ++window_lookups;
    return Win32ClientOs::WindowProcess(window);
  }
};

// The text ends where the readable memory ends; the page after it holds junk (readable under
// Wine, refused by Windows). Read from its start and from inside it.
void TextBeforeANoAccessPage(const std::string& name, const std::string& addresses) {
  Desk desk(addresses);
  desk.AttachTo("Tibia - " + name);
  const std::string text = kEdgeText;
  const auto at = static_cast<int32_t>(kNoAccessPage - text.size());
  ExpectEq(desk.mem.MemReadString(at), text, "the text");
  ExpectEq(desk.mem.MemReadString(at + 6), text.substr(6), "the text from its seventh byte");
  // The reader's one-piece read fails, as Windows fails it, so the reader had to read up to the
  // page.
  const platform::Handle process = desk.mem.OpenClient(platform::kProcessAllAccess);
  uint8_t bytes[255] = {};
  Expect(!desk.os.ReadMemory(process, kNoAccessPage - text.size(), bytes),
         "a read across the no-access page succeeded");
  desk.mem.CloseProcess(process);
}

// A client started suspended has not initialised its module list: listing fails (Windows:
// ERROR_PARTIAL_COPY, Wine: ERROR_NOACCESS). The lookup tries again for a while, then says so;
// once it runs, the client is found.
void ModulesOfAClientStillStarting() {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  char command[] = "Tibia.exe --no-players --name Sleeper";
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &started)) {
    throw CheckFailed("cannot start Tibia.exe suspended: error " + std::to_string(GetLastError()));
  }
  Desk desk;
  const client::ModuleLookup never =
      client::FindClientModule(desk.mem, desk.clock, started.dwProcessId);
  ResumeThread(started.hThread);
  // Running, it lists its modules once its loader has set them up, which on a busy machine takes
  // longer than the lookup's own tries: it is looked up again until found, for at most 30 s.
  client::ModuleLookup later;
  WaitUntil(
      [&] {
        later = client::FindClientModule(desk.mem, desk.clock, started.dwProcessId);
        return later.result != client::ModuleSearch::kNotListed;
      },
      30000);
  TerminateProcess(started.hProcess, 0);
  WaitForSingleObject(started.hProcess, 10000);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  Expect(never.result == client::ModuleSearch::kNotListed,
         "a suspended client's modules: result " + std::to_string(static_cast<int>(never.result)));
  Expect(later.result == client::ModuleSearch::kFound && later.base == 0x400000,
         "once it runs: result " + std::to_string(static_cast<int>(later.result)) + ", base " +
             std::to_string(later.base));
}

// Before a client is chosen ClientWindow holds 666, which Windows and Wine may resolve to some
// program's window (a handle's low word is enough for both): nothing is opened or looked up.
void NothingOpenedBeforeAttachment() {
  Desk listed;
  listed.klienty.Fill();
  Expect(!listed.klienty.listClients().empty(), "no client listed");
  const auto window = static_cast<uint32_t>(StrToInt(listed.klienty.listClients()[0].substr(0, 9)));
  ExpectEq(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetAncestor(
               reinterpret_cast<HWND>(static_cast<uintptr_t>(window & 0xFFFF)), GA_ROOT))),
           window, "the low word of the client's handle names the client's window");

  CountingOs os;
  platform::win32::Win32PacketLibrary library;
  platform::win32::Win32Clock clock;
  model::DebugLog log{clock};
  model::MainState state;  // ClientWindow 666
  client::Addresses addresses;
  client::TMemory mem{os, addresses, state, log};
  model::Form main{model::Window::Main};
  Rng rng;
  packets::Packets out{mem, library, main, clock, rng};
  ExpectEq(mem.getName(), std::string(), "own name");
  mem.MemWriteString(addresses.xselfID, "x", 4);
  out.SendSay("not to anyone");
  ExpectEq(os.opens, 0, "processes opened");
  ExpectEq(os.window_lookups, 0, "window owners looked up");
}

}  // namespace

std::vector<Case> ClientEdgeCases(const std::string& name, const std::string& addresses) {
  return {
      {"client: a text just before a no-access page reads whole, up to the page",
       [=] { TextBeforeANoAccessPage(name, addresses); }},
      {"client: a client still starting is retried, then its modules are said unlisted",
       ModulesOfAClientStillStarting},
      {"client: before a client is chosen, no process is opened or looked up",
       NothingOpenedBeforeAttachment},
  };
}

}  // namespace zarvik::wintest
