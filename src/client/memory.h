#pragma once
// TMemory: the primitive reads and writes on the attached client's process. Every call finds
// the process from ClientWindow anew, opens it, transfers at address + ModuleBase and closes it,
// except within a ClientSession (each handler of the program), whose calls share one handle and
// one snapshot: between two waits or sends, a read of memory the handler has read already is
// answered from the pages that read took (see Snapshot), so that no value is older than the
// stand's last wait or send; the ticks of one Wake share theirs. A failed read gives 0 (an empty
// text for MemReadString); a failed write does nothing.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "client/addresses.h"
#include "client/snapshot.h"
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

  // Within a session: takes [address, address + size) (plus ModuleBase) in one read of the
  // client, so that the reads of a region that follow (a list looked through, a container's
  // slots) come from one moment and cost one read; what is kept already is not read again.
  // Outside a session, and for a region of more than kMaxBlock bytes, it does nothing.
  void ReadBlock(int32_t address, int64_t size);
  static constexpr int64_t kMaxBlock = 1 << 20;
  // Forgets what the snapshot holds: the stand waits, or has sent something that changes the
  // client. The next read of every value reads the client again.
  void Forget() { snapshot_.Clear(); }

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

  // One wake of the program: the ticks its loop found due together, run one after the other
  // with no wait between them. While a Wake lives they share one handle, one look-up of the
  // client and what they read, as one handler would: a handler run through Run() goes on from
  // the pages the wake's handlers read before it, so no value is older than the last wait or
  // send (each of which forgets them, as a message box does). Any other handler starts afresh.
  class Wake {
   public:
    explicit Wake(TMemory& mem);
    ~Wake();
    Wake(const Wake&) = delete;
    Wake& operator=(const Wake&) = delete;
    // Runs a handler of the wake: the first session it opens goes on from what the wake read.
    void Run(const std::function<void()>& handler);

   private:
    TMemory& mem_;
    ClientSession session_;
  };

  int32_t ModuleBase = 0;  // load address of "Tibia.exe" minus 0x400000, set at attachment
  const Addresses& addresses() const { return addresses_; }
  model::MainState& state() { return state_; }
  platform::ClientOs& os() { return os_; }
  // Reads made since start, for the benchmarks: the reader's own (MemReadInteger and the rest),
  // and the reads of the client's memory they cost (a whole block is one).
  uint64_t ReadCount() const { return reads_; }
  uint64_t ClientReadCount() const { return client_reads_; }

 private:
  bool Read(int32_t address, void* out, size_t size);
  // The bytes read from the start of `out` (see platform::ReadUpToFault). A text is read far
  // enough once a byte 0 or 15 has been read.
  size_t ReadUpToFault(int32_t address, std::span<uint8_t> out, bool text = false);
  // The same within a session: from the snapshot, reading the pages it lacks in one block.
  size_t ReadThroughSnapshot(platform::Handle process, platform::Address where,
                             std::span<uint8_t> out, bool text);
  // Reads the pages from `first` to `end` (page-aligned, `end` up to 2^32) in one block and
  // keeps those that could be read.
  void ReadPages(platform::Handle process, uint64_t first, uint64_t end);

  platform::Handle OpenClientNow(uint32_t access);

  platform::ClientOs& os_;
  int sessions_ = 0;                     // ClientSessions alive
  int wakes_ = 0;                        // Wakes alive
  bool goes_on_ = false;                 // the next session goes on from the wake's pages
  bool session_opened_ = false;          // the session's handle was asked for
  platform::Handle session_handle_ = 0;  // and this is what the system gave
  const Addresses& addresses_;
  model::MainState& state_;
  model::DebugLog& log_;
  Snapshot snapshot_;  // within a session: the pages read since the last wait or send
  std::vector<uint8_t> block_;  // the bytes of the last block read
  uint64_t reads_ = 0;
  uint64_t client_reads_ = 0;
};

}  // namespace zarvik::client
