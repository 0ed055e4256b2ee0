#include "client/memory.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "client/address_math.h"
#include "client/battle_list.h"
#include "common/text.h"
#include "platform/partial_read.h"

namespace zarvik::client {
namespace {

constexpr size_t kStringRead = 255;
constexpr size_t kMaxModules = 1024;
constexpr size_t kModuleNameChars = 261;
constexpr int32_t kNameScanLast = 200;

constexpr uint64_t kPage = platform::kPageSize;
constexpr uint64_t kAddressSpace = uint64_t{1} << 32;

uint64_t PageStart(uint64_t address) { return address / kPage * kPage; }
uint64_t PageEnd(uint64_t address) { return (address + kPage - 1) / kPage * kPage; }

bool EndsText(uint8_t byte) { return byte == 0 || byte == 15; }

uint32_t LittleEndian(const uint8_t* bytes, size_t size) {
  uint32_t value = 0;
  for (size_t i = size; i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

TMemory::TMemory(platform::ClientOs& os, const Addresses& addresses, model::MainState& state,
                 model::DebugLog& log)
    : os_(os), addresses_(addresses), state_(state), log_(log) {}

platform::Handle TMemory::OpenClientNow(uint32_t access) {
  return os_.OpenProcess(access, os_.WindowProcess(state_.ClientWindow));
}

// Within a session the one handle serves the reads, writes and sends (they all ask for all
// access). A session that could not open the client does not try again.
platform::Handle TMemory::OpenClient(uint32_t access) {
  // Before a client is chosen ClientWindow holds 666, which the system may well resolve to some
  // other program's window: nothing is opened then.
  if (!state_.Attached()) return 0;
  if (sessions_ == 0 || access != platform::kProcessAllAccess) return OpenClientNow(access);
  if (!session_opened_) {
    session_handle_ = OpenClientNow(access);
    session_opened_ = true;
    snapshot_.Clear();  // nothing read before belongs to this process
  }
  return session_handle_;
}

void TMemory::CloseProcess(platform::Handle handle) {
  if (handle == 0 || (sessions_ > 0 && handle == session_handle_)) return;
  os_.CloseHandle(handle);
}

// A handler starts from what the client holds now, and what it read goes with it: between two
// handlers the program waits for its next message, unless both are ticks of one wake.
TMemory::ClientSession::ClientSession(TMemory& mem) : mem_(mem) {
  ++mem_.sessions_;
  if (!std::exchange(mem_.goes_on_, false)) mem_.snapshot_.Clear();
}

TMemory::ClientSession::~ClientSession() {
  if (mem_.wakes_ == 0) mem_.snapshot_.Clear();
  if (--mem_.sessions_ > 0) return;
  if (mem_.session_handle_ != 0) mem_.os_.CloseHandle(mem_.session_handle_);
  mem_.session_handle_ = 0;
  mem_.session_opened_ = false;
}

TMemory::Wake::Wake(TMemory& mem) : mem_(mem), session_(mem) { ++mem_.wakes_; }

TMemory::Wake::~Wake() {
  --mem_.wakes_;
  mem_.goes_on_ = false;
}

void TMemory::Wake::Run(const std::function<void()>& handler) {
  // A handler that opens no session (a tick that does not run) leaves nothing for the next.
  struct Settle {
    bool& goes_on;
    ~Settle() { goes_on = false; }
  } settle{mem_.goes_on_};
  mem_.goes_on_ = true;
  handler();
}

size_t TMemory::ReadUpToFault(int32_t address, std::span<uint8_t> out, bool text) {
  ++reads_;
  const platform::Handle process = OpenClient(platform::kProcessAllAccess);
  if (process == 0) return 0;
  const auto where = static_cast<platform::Address>(AddressSum(address, ModuleBase));
  size_t done = 0;
  // A range that runs past the end of the address space (a garbage pointer) is read as it
  // always was.
  if (sessions_ > 0 && where + uint64_t{out.size()} <= kAddressSpace) {
    done = ReadThroughSnapshot(process, where, out, text);
  } else {
    ++client_reads_;
    done = platform::ReadUpToFault(os_, process, where, out);
  }
  CloseProcess(process);
  return done;
}

// The bytes come from the snapshot as far as it holds them; the pages it lacks are read in one
// block and kept. Where a page cannot be read, the bytes before it are what a read of the range
// gives (whole pages are readable or not), so a read across a page that cannot be read fails,
// and a text before it ends there, exactly as a read of the client does.
size_t TMemory::ReadThroughSnapshot(platform::Handle process, platform::Address where,
                                    std::span<uint8_t> out, bool text) {
  size_t done = snapshot_.Copy(where, out);
  const bool text_ends = text && std::any_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(done), EndsText);
  if (done < out.size() && !text_ends) {
    ReadPages(process, PageStart(uint64_t{where} + done), PageEnd(uint64_t{where} + out.size()));
    done = snapshot_.Copy(where, out);
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), uint8_t{0});
  return done;
}

void TMemory::ReadPages(platform::Handle process, uint64_t first, uint64_t end) {
  ++client_reads_;
  block_.resize(static_cast<size_t>(end - first));
  const size_t readable =
      platform::ReadUpToFault(os_, process, static_cast<platform::Address>(first), block_);
  snapshot_.Keep(static_cast<platform::Address>(first), std::span(block_).first(readable));
}

void TMemory::ReadBlock(int32_t address, int64_t size) {
  if (sessions_ == 0 || size <= 0 || size > kMaxBlock) return;
  const platform::Handle process = OpenClient(platform::kProcessAllAccess);
  if (process == 0) return;
  const uint64_t where = static_cast<uint32_t>(AddressSum(address, ModuleBase));
  const uint64_t end = where + static_cast<uint64_t>(size);
  if (end <= kAddressSpace) {
    const size_t kept = snapshot_.Kept(static_cast<platform::Address>(where), static_cast<size_t>(size));
    if (kept < static_cast<size_t>(size)) ReadPages(process, PageStart(where + kept), PageEnd(end));
  }
  CloseProcess(process);
}

bool TMemory::Read(int32_t address, void* out, size_t size) {
  return ReadUpToFault(address, {static_cast<uint8_t*>(out), size}) == size;
}

int32_t TMemory::MemReadInteger(int32_t address) {
  std::array<uint8_t, 4> bytes{};
  if (!Read(address, bytes.data(), bytes.size())) return 0;
  return static_cast<int32_t>(LittleEndian(bytes.data(), bytes.size()));
}

int16_t TMemory::MemReadSmallInt(int32_t address) {
  std::array<uint8_t, 2> bytes{};
  if (!Read(address, bytes.data(), bytes.size())) return 0;
  return static_cast<int16_t>(LittleEndian(bytes.data(), bytes.size()));
}

uint8_t TMemory::MemReadByte(int32_t address) {
  uint8_t byte = 0;
  if (!Read(address, &byte, 1)) return 0;
  return byte;
}

std::string TMemory::MemReadString(int32_t address) {
  std::array<uint8_t, kStringRead> bytes{};
  // A text that lies just before a page that cannot be read ends where the readable memory ends;
  // read in one piece it would read as nothing at all.
  const auto readable =
      bytes.begin() + static_cast<std::ptrdiff_t>(ReadUpToFault(address, bytes, true));
  // A text ends before byte 0 or byte 15, whichever comes first.
  const auto end =
      std::find_if(bytes.begin(), readable, [](uint8_t b) { return b == 0 || b == 15; });
  return std::string(bytes.begin(), end);
}

void TMemory::MemWriteString(int32_t address, const std::string& text, int32_t size) {
  if (size <= 0) return;
  std::vector<uint8_t> bytes(static_cast<size_t>(size), 0);
  std::copy_n(text.begin(), std::min(text.size(), bytes.size()), bytes.begin());
  const platform::Handle process = OpenClient(platform::kProcessAllAccess);
  if (process == 0) return;
  const auto where = static_cast<platform::Address>(AddressSum(address, ModuleBase));
  // What was written is what a read now finds; a write that failed may have written part of it.
  if (os_.WriteMemory(process, where, bytes)) {
    snapshot_.Overwrite(where, bytes);
  } else {
    snapshot_.Drop(where, bytes.size());
  }
  CloseProcess(process);
}

ModuleLookup TMemory::FindModule(platform::ProcessId process, const std::string& module_name) {
  const platform::Handle handle = os_.OpenProcess(platform::kProcessQueryAndRead, process);
  if (handle == 0) return {ModuleSearch::kNotOpened, 0};
  const std::vector<platform::ModuleInfo> modules = os_.ListModules(handle, kMaxModules);
  CloseProcess(handle);
  // Every process has at least its program's module: an empty list is a list that failed.
  if (modules.empty()) return {ModuleSearch::kNotListed, 0};
  const std::string wanted = LowerAscii(module_name);
  for (const platform::ModuleInfo& module : modules) {
    if (LowerAscii(std::string_view(module.base_name).substr(0, kModuleNameChars)) == wanted) {
      return {ModuleSearch::kFound, module.load_address};
    }
  }
  return {ModuleSearch::kNotFound, 0};
}

uint32_t TMemory::GetModuleBaseAddress(platform::ProcessId process,
                                       const std::string& module_name) {
  return FindModule(process, module_name).base;
}

std::string TMemory::getName() {
  const int32_t own_id = MemReadInteger(addresses_.xselfID);
  ReadEntries(*this, 0, kNameScanLast + 1);
  std::string name;
  // Every entry is looked at and the last match wins, so a stale duplicate of the own id
  // further down the list decides the name.
  for (int32_t i = 0; i <= kNameScanLast; ++i) {
    const int32_t entry = AddressAt(addresses_.BATTLELIST_START, i, addresses_.bl_offset);
    const int32_t id = MemReadInteger(entry);
    if (own_id >= 0 && own_id == id) name = MemReadString(AddressSum(entry, kEntryName));
  }
  return name;
}

int32_t TMemory::getbpa(int32_t n) {
  // Steps 3 to 5 add ModuleBase on top of the reader's own addition, as the client chain was
  // always walked: exact only for a client at its preferred base (attachment warns otherwise).
  const Addresses& a = addresses_;
  const int32_t p1 = MemReadInteger(a.backpack_ptr);
  const int32_t p2 = MemReadInteger(AddressSum(p1, a.bp_offset1));
  const int32_t p3 = MemReadInteger(AddressAt(AddressSum(p2, a.bp_offset2, ModuleBase), n, 4));
  const int32_t p4 = MemReadInteger(AddressSum(p3, a.bp_offset3, ModuleBase));
  return AddressSum(p4, a.bp_offset4, ModuleBase);
}

void TMemory::todbg(const std::string& text) { log_.Add(text); }

}  // namespace zarvik::client
