#pragma once
// TMemory: the primitive reads and writes on the attached client's process. Every call finds
// the process from ClientWindow anew, opens it, transfers at address + ModuleBase and closes it,
// except within a ClientSession (each handler of the program), whose calls share one handle.
// Every value is read afresh. A failed read gives 0 (an empty text for MemReadString); a failed
// write does nothing.
#include <cstdint>
#include <span>
#include <string>

#include "client/addresses.h"
#include "model/debug_log.h"
#include "model/main_state.h"
#include "platform/client_os.h"

namespace zarvik::client {

// What looking for a module in a process found.
enum class ModuleSearch {
  kFound,
  kNotFound,   // the list holds no module of that name
  kNotListed,  // the modules could not be listed (the client is starting, a 64-bit process)
  kNotOpened,  // the process could not be opened (it runs with higher rights, or is gone)
};
struct ModuleLookup {
  ModuleSearch result = ModuleSearch::kNotOpened;
  uint32_t base = 0;  // the load address when found, else 0
};

class TMemory {
 public:
  TMemory(platform::ClientOs& os, const Addresses& addresses, model::MainState& state,
          model::DebugLog& log);

  int32_t MemReadInteger(int32_t address);
  int16_t MemReadSmallInt(int32_t address);
  uint8_t MemReadByte(int32_t address);
  // Up to 255 characters, stopping before the first byte 0 or 15, or where the readable memory
  // ends.
  std::string MemReadString(int32_t address);
  // Writes `size` bytes taken from the text, zero-padded past its end.
  void MemWriteString(int32_t address, const std::string& text, int32_t size);

  // The load address of the named module (any letter case) in the process, or 0.
  uint32_t GetModuleBaseAddress(platform::ProcessId process, const std::string& module_name);
  // The same, saying why nothing was found.
  ModuleLookup FindModule(platform::ProcessId process, const std::string& module_name);
  // The own character's name from the battle list, or "".
  std::string getName();
  // The record address of open container n, through the pointer chain.
  int32_t getbpa(int32_t n);
  // Appends a line to the debug log.
  void todbg(const std::string& text);

  // Opens the client process with the given access; 0 when no client can be opened, and always
  // before attachment. The caller closes it with CloseProcess.
  platform::Handle OpenClient(uint32_t access);
  void CloseProcess(platform::Handle handle);

  // For as long as one lives (one handler of the program: a timer tick, a click), the reads,
  // writes and sends share one handle to the client, looked up and opened at the first of them
  // and closed when the outermost session ends. Each handler finds the client anew; within one
  // the client cannot change (a new client process is a new window).
  class ClientSession {
   public:
    explicit ClientSession(TMemory& mem);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

   private:
    TMemory& mem_;
  };

  int32_t ModuleBase = 0;  // load address of "Tibia.exe" minus 0x400000, set at attachment
  const Addresses& addresses() const { return addresses_; }
  model::MainState& state() { return state_; }
  platform::ClientOs& os() { return os_; }
  // Reads made since start, for the benchmarks.
  uint64_t ReadCount() const { return reads_; }

 private:
  bool Read(int32_t address, void* out, size_t size);
  // The bytes read from the start of `out` (see platform::ReadUpToFault).
  size_t ReadUpToFault(int32_t address, std::span<uint8_t> out);

  platform::Handle OpenClientNow(uint32_t access);

  platform::ClientOs& os_;
  int sessions_ = 0;                     // ClientSessions alive
  bool session_opened_ = false;          // the session's handle was asked for
  platform::Handle session_handle_ = 0;  // and this is what the system gave
  const Addresses& addresses_;
  model::MainState& state_;
  model::DebugLog& log_;
  uint64_t reads_ = 0;
};

}  // namespace zarvik::client
