#pragma once
// Process handles kept open from one use to the next. The stand looks its client up from the
// client's window and opens it for every timer tick; each open and close is a system call
// (under Wine a round trip to the wineserver). A process that is kept open keeps its id: no
// other process can take it over while the handle lives, even after the process has ended.
// So opening the same id with the same access again may hand out the kept handle: it names
// exactly the process a fresh open would.
//
// What is kept goes when it can no longer be asked for: a different process is opened (the
// stand attached to another client), or no process at all (its window is gone, so the lookup
// found none). A handle still held by a caller is closed when that caller gives it back.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/types.h"

namespace zarvik::platform {

class KeptProcesses {
 public:
  // The system's own two calls.
  struct System {
    std::function<Handle(uint32_t access, ProcessId process)> open;
    std::function<void(Handle handle)> close;
  };

  explicit KeptProcesses(System system);
  ~KeptProcesses();
  KeptProcesses(const KeptProcesses&) = delete;
  KeptProcesses& operator=(const KeptProcesses&) = delete;

  // A handle to the process with that access; 0 when it cannot be opened, and for process 0.
  Handle Open(uint32_t access, ProcessId process);
  // Gives a handle back; one this did not open is closed at once.
  void Close(Handle handle);

  // The system calls made, for the measurements.
  uint64_t SystemOpens() const { return opens_; }
  uint64_t SystemCloses() const { return closes_; }

 private:
  struct Kept {
    ProcessId process = 0;
    uint32_t access = 0;
    Handle handle = 0;
    int users = 0;
  };
  // Closes the kept handles that nobody holds and that belong to no process but `process`.
  void Drop(ProcessId keep);
  void SystemClose(Handle handle);

  System system_;
  std::vector<Kept> kept_;
  ProcessId current_ = 0;  // the process last asked for
  uint64_t opens_ = 0;
  uint64_t closes_ = 0;
};

}  // namespace zarvik::platform
