#include "platform/win32/client_os.h"

#include "platform/win32/windows_api.h"
// psapi.h needs the Windows types first.
#include <psapi.h>

#include <algorithm>
#include <exception>

#include "common/text.h"
#include "platform/win32/handles.h"

namespace zarvik::platform::win32 {
namespace {

// Window class names are at most 256 characters; module base names fit in 261.
constexpr int kClassNameChars = 257;
constexpr DWORD kModuleNameChars = 262;
// GetWindowTextA takes an int count; a title longer than this is cut anyway.
constexpr size_t kMaxTitleChars = 65535;

struct ClassSearch {
  std::string wanted;  // lower-cased: the system compares class names without regard to case
  std::vector<WindowHandle> found;
  std::exception_ptr failure;
};

// Runs inside EnumWindows: an exception must not unwind through the system's frames, so it is
// carried out and thrown again once EnumWindows has returned.
BOOL CALLBACK CollectByClass(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<ClassSearch*>(context);
  try {
    char name[kClassNameChars] = {};
    int length = GetClassNameA(window, name, kClassNameChars);
    if (length > 0 &&
        LowerAscii(std::string_view(name, static_cast<size_t>(length))) == search->wanted) {
      search->found.push_back(FromHwnd(window));
    }
    return TRUE;
  } catch (...) {
    search->failure = std::current_exception();
    return FALSE;
  }
}

// Whether every page of the range is committed and neither a no-access nor a guard page.
bool RangeCommittedAndReadable(HANDLE process, uint64_t first, uint64_t last) {
  while (first < last) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQueryEx(process, ToPointer(static_cast<Address>(first)), &info, sizeof info) == 0 ||
        info.State != MEM_COMMIT || (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) != 0) {
      return false;
    }
    const uint64_t next = uint64_t{FromPointer(info.BaseAddress)} + info.RegionSize;
    if (next <= first) return false;
    first = next;
  }
  return true;
}

}  // namespace

// Windows fails a read as a whole when its range runs into a page that cannot be read. Wine
// reads such pages all the same (a no-access or guard page gives its bytes, a reserved one
// zeros), so a read that spans pages is checked page by page, to fail here as it fails there:
// a text read up to such a page then ends at the page under Wine too. A read within one page
// is left to the system (on Windows it is refused, and checking it would cost a call per read).
bool Win32ClientOs::PagesReadable(Handle process, Address address, size_t size) {
  const uint64_t first = address, last = first + size;
  if (first / kPageSize == (last - 1) / kPageSize) return true;
  return RangeCommittedAndReadable(ToHandle(process), first, last);
}

Win32ClientOs::Win32ClientOs()
    : kept_({[](uint32_t access, ProcessId process) {
               return FromHandle(::OpenProcess(access, FALSE, process));
             },
             [](Handle handle) { ::CloseHandle(ToHandle(handle)); }}) {}

// A handle that names no window must give the empty answers of the interface; some calls would
// otherwise take 0 for the desktop window (GetWindowTextA(0) does so under Wine). Any other
// handle that names no window is refused by the call itself: asking IsWindow first would cost a
// round trip to the wineserver more for every window of another process.
std::vector<WindowHandle> Win32ClientOs::FindWindowsByClass(const std::string& class_name) {
  ClassSearch search{LowerAscii(class_name), {}, nullptr};
  if (search.wanted.empty()) return {};
  EnumWindows(CollectByClass, reinterpret_cast<LPARAM>(&search));
  if (search.failure) std::rethrow_exception(search.failure);
  return search.found;
}

std::string Win32ClientOs::WindowTitle(WindowHandle window, size_t max_chars) {
  size_t limit = std::min(max_chars, kMaxTitleChars);
  if (limit == 0 || window == 0) return {};
  std::string buffer(limit + 1, '\0');
  int length = GetWindowTextA(ToHwnd(window), buffer.data(), static_cast<int>(limit + 1));
  buffer.resize(static_cast<size_t>(std::clamp(length, 0, static_cast<int>(limit))));
  return buffer;
}

std::optional<Rect> Win32ClientOs::WindowRect(WindowHandle window) {
  RECT r;
  if (window == 0 || !GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

ProcessId Win32ClientOs::WindowProcess(WindowHandle window) {
  DWORD process = 0;
  if (window == 0 || GetWindowThreadProcessId(ToHwnd(window), &process) == 0) return 0;
  return process;
}

void Win32ClientOs::ShowWindowNormal(WindowHandle window) {
  ShowWindow(ToHwnd(window), SW_SHOWNORMAL);
}

int32_t Win32ClientOs::CaptionHeight() { return GetSystemMetrics(SM_CYCAPTION); }

void Win32ClientOs::SendWindowMessage(WindowHandle window, uint32_t message, uint32_t wparam,
                                      uint32_t lparam) {
  SendMessageA(ToHwnd(window), message, static_cast<WPARAM>(wparam),
               static_cast<LPARAM>(static_cast<int32_t>(lparam)));
}

Handle Win32ClientOs::OpenProcess(uint32_t access, ProcessId process) {
  return kept_.Open(access, process);
}

void Win32ClientOs::CloseHandle(Handle handle) { kept_.Close(handle); }

bool Win32ClientOs::ReadMemory(Handle process, Address address, std::span<uint8_t> out) {
  if (out.empty()) return true;
  SIZE_T done = 0;
  return ReadProcessMemory(ToHandle(process), ToPointer(address), out.data(), out.size(), &done) &&
         done == out.size() && PagesReadable(process, address, out.size());
}

bool Win32ClientOs::WriteMemory(Handle process, Address address, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return true;
  SIZE_T done = 0;
  return WriteProcessMemory(ToHandle(process), ToMutablePointer(address), bytes.data(),
                            bytes.size(), &done) &&
         done == bytes.size();
}

std::vector<ModuleInfo> Win32ClientOs::ListModules(Handle process, size_t max_modules) {
  if (max_modules == 0) return {};
  std::vector<HMODULE> modules(max_modules);
  DWORD needed = 0;
  auto room = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
  if (!EnumProcessModules(ToHandle(process), modules.data(), room, &needed)) return {};
  modules.resize(std::min<size_t>(needed / sizeof(HMODULE), max_modules));
  std::vector<ModuleInfo> result;
  for (HMODULE module : modules) {
    char name[kModuleNameChars] = {};
    DWORD length = GetModuleBaseNameA(ToHandle(process), module, name, kModuleNameChars);
    result.push_back(
        {std::string(name, std::min<DWORD>(length, kModuleNameChars - 1)), FromPointer(module)});
  }
  return result;
}

Handle Win32ClientOs::OpenOwnProcessToken(uint32_t access) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), access, &token)) return 0;
  return FromHandle(token);
}

std::optional<uint64_t> Win32ClientOs::LookupPrivilegeValue(const std::string& name) {
  LUID luid;
  if (!LookupPrivilegeValueA(nullptr, name.c_str(), &luid)) return std::nullopt;
  return (static_cast<uint64_t>(static_cast<uint32_t>(luid.HighPart)) << 32) | luid.LowPart;
}

PrivilegeAdjustment Win32ClientOs::AdjustTokenPrivilege(Handle token, uint64_t luid,
                                                        uint32_t attributes) {
  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Luid.LowPart = static_cast<DWORD>(luid & 0xFFFFFFFFu);
  privileges.Privileges[0].Luid.HighPart = static_cast<LONG>(static_cast<uint32_t>(luid >> 32));
  privileges.Privileges[0].Attributes = attributes;
  // A privilege the user does not hold is not an error to the call: it succeeds and says so
  // with ERROR_NOT_ALL_ASSIGNED, leaving the token as it was.
  SetLastError(ERROR_SUCCESS);
  if (!AdjustTokenPrivileges(ToHandle(token), FALSE, &privileges, sizeof privileges, nullptr,
                             nullptr)) {
    return PrivilegeAdjustment::kFailed;
  }
  return GetLastError() == ERROR_NOT_ALL_ASSIGNED ? PrivilegeAdjustment::kNotAssigned
                                                  : PrivilegeAdjustment::kAssigned;
}

}  // namespace zarvik::platform::win32
