#include "platform/kept_processes.h"

#include <algorithm>
#include <utility>

namespace zarvik::platform {

KeptProcesses::KeptProcesses(System system) : system_(std::move(system)) {}

KeptProcesses::~KeptProcesses() {
  for (const Kept& k : kept_) SystemClose(k.handle);
}

Handle KeptProcesses::Open(uint32_t access, ProcessId process) {
  current_ = process;
  Drop(process);
  if (process == 0) return 0;
  for (Kept& k : kept_) {
    if (k.process == process && k.access == access) {
      ++k.users;
      return k.handle;
    }
  }
  ++opens_;
  const Handle handle = system_.open(access, process);
  if (handle != 0) kept_.push_back({process, access, handle, 1});
  return handle;
}

void KeptProcesses::Close(Handle handle) {
  if (handle == 0) return;
  const auto it =
      std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.handle == handle; });
  if (it == kept_.end()) {
    SystemClose(handle);
    return;
  }
  if (it->users > 0) --it->users;
  Drop(current_);
}

void KeptProcesses::Drop(ProcessId keep) {
  std::erase_if(kept_, [&](const Kept& k) {
    if (k.users > 0 || (keep != 0 && k.process == keep)) return false;
    SystemClose(k.handle);
    return true;
  });
}

void KeptProcesses::SystemClose(Handle handle) {
  ++closes_;
  system_.close(handle);
}

}  // namespace zarvik::platform
