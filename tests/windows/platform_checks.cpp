// The Win32 platform services on their own, without a client: what must hold on any Windows
// (and under Wine) before the stand can rely on them.
#include "platform/win32/windows_api.h"
// After <windows.h>, whose types it uses.
#include <mmsystem.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "check.h"
#include "client/clients.h"
#include "groups.h"
#include "platform/win32/alarm_sound.h"
#include "platform/win32/client_os.h"
#include "platform/win32/clock.h"
#include "platform/win32/handles.h"
#include "platform/win32/packet_library.h"
#include "platform/win32/secret_protector.h"

namespace zarvik::wintest {
namespace {

using platform::win32::Win32ClientOs;

uint32_t Address(const void* p) { return platform::win32::FromPointer(p); }

bool Throws(const std::function<void()>& f, const std::string& part) {
  try {
    f();
  } catch (const std::exception& e) {
    return std::string(e.what()).find(part) != std::string::npos;
  }
  return false;
}

DWORD WINAPI NothingToSend(LPVOID) { return 0; }

// A send routine that hangs until the check lets it go.
HANDLE g_let_go = nullptr;
DWORD WINAPI HangingSend(LPVOID) { return WaitForSingleObject(g_let_go, INFINITE); }

void SecretRoundTrips() {
  platform::win32::Win32SecretProtector secrets;
  for (std::string secret : {std::string("hunter2"), std::string(), std::string("a\0b=c\r\n", 7)}) {
    auto sealed = secrets.Protect(secret);
    Expect(sealed.has_value(), "Protect gave nothing");
    Expect(sealed->find("hunter2") == std::string::npos, "the sealed bytes show the secret");
    auto opened = secrets.Unprotect(*sealed);
    Expect(opened.has_value(), "Unprotect refused our own bytes");
    ExpectEq(*opened, secret, "round trip");
  }
}

void SecretRefusesForeignBytes() {
  platform::win32::Win32SecretProtector secrets;
  auto sealed = secrets.Protect("hunter2");
  Expect(sealed.has_value() && sealed->size() > 8, "Protect gave nothing");
  // The blob ends with its signature: a changed byte there is what another user's or another
  // machine's key looks like to the signature check.
  std::string broken = *sealed;
  broken.back() = static_cast<char>(broken.back() ^ 0x5A);
  Expect(!secrets.Unprotect(broken).has_value(), "a damaged blob opened");
  Expect(!secrets.Unprotect("not a blob at all").has_value(), "plain text opened");
  Expect(!secrets.Unprotect("").has_value(), "the empty text opened");
}

void ClockSleepsAndTells() {
  platform::win32::Win32Clock clock;
  platform::LocalTime now = clock.Now();
  Expect(now.year >= 2020 && now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31,
         "local date out of range");
  Expect(now.hour < 24 && now.minute < 60 && now.second < 61, "local time out of range");
  int64_t before = clock.MonotonicMs();
  clock.Sleep(120);
  int64_t slept = clock.MonotonicMs() - before;
  Expect(slept >= 100, "Sleep(120) took only " + std::to_string(slept) + " ms");
  before = clock.MonotonicMs();
  clock.Sleep(-5);
  clock.Sleep(0);
  Expect(clock.MonotonicMs() - before < 100, "a negative or zero sleep waited");
}

void AlarmFallsBackAndReturns() {
  platform::win32::Win32AlarmSound sound;
  DeleteFileA("no-such-alert.wav");
  ULONGLONG start = GetTickCount64();
  sound.PlayAsync("no-such-alert.wav");
  Expect(!sound.LastPlayedFile(), "a missing file counted as played");
  // A real (silent) WAV file: whether a sound device exists decides whether it plays, but the
  // call must return at once either way.
  {
    std::ofstream wav("wine-alert.wav", std::ios::binary);
    const uint32_t samples = 800;
    auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
    wav.write("RIFF", 4), u32(36 + samples), wav.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(8000), u32(8000), u16(1), u16(8), wav.write("data", 4), u32(samples);
    for (uint32_t i = 0; i < samples; ++i) wav.put(static_cast<char>(128));
  }
  sound.PlayAsync("wine-alert.wav");
  Expect(GetTickCount64() - start < 2000, "PlayAsync blocked");
  PlaySoundA(nullptr, nullptr, 0);
  DeleteFileA("wine-alert.wav");
}

void LibraryLoadingSaysWhatIsMissing() {
  using platform::win32::Win32PacketLibrary;
  Expect(
      Throws([] { Win32PacketLibrary("no-such-library.dll"); }, "Cannot load no-such-library.dll"),
      "a missing library is not named in the error");
  Expect(Throws([] { Win32PacketLibrary("kernel32.dll"); },
                "kernel32.dll has no function GetProcessImageBase"),
         "a library without the functions is not refused by name");
  Win32PacketLibrary safe2;  // ours, beside the program
}

void Safe2RefusesBadSends() {
  platform::win32::Win32PacketLibrary safe2;
  HANDLE self = OpenProcess(PROCESS_ALL_ACCESS, FALSE, GetCurrentProcessId());
  auto me = platform::win32::FromHandle(self);
  static uint8_t buffer[64];
  static uint32_t length = 0;
  const uint8_t message[] = {0x96, 0x01, 0x02, 0x00, 'h', 'i'};
  const uint32_t stream = Address(buffer), len_addr = Address(&length);
  // A routine that does nothing: a send that reaches it succeeds.
  auto routine = Address(reinterpret_cast<const void*>(&NothingToSend));
  ExpectEq(safe2.SendPacketToServerEx(me, message, 0, stream, len_addr, routine), 0u, "empty");
  ExpectEq(safe2.SendPacketToServerEx(me, message, 0x10000, stream, len_addr, routine), 0u,
           "longer than a message can be");
  ExpectEq(safe2.SendPacketToServerEx(0, message, 6, stream, len_addr, routine), 0u, "no process");
  ExpectEq(safe2.SendPacketToServerEx(me, message, 6, 0x10, len_addr, routine), 0u,
           "unwritable buffer");
  ExpectEq(safe2.SendPacketToServerEx(me, message, 6, 0xFFFFFFF0u, len_addr, routine), 0u,
           "buffer past the end of the address space");
  ExpectEq(safe2.SendPacketToServerEx(me, message, 6, stream, len_addr, routine), 1u, "good send");
  Expect(std::memcmp(buffer + 8, message, sizeof message) == 0, "bytes not at stream + 8");
  ExpectEq(length, 6u, "length not at len_addr");
  ExpectEq(safe2.GetProcessImageBase(me), Address(GetModuleHandleA(nullptr)), "image base");
  CloseHandle(self);
}

// A send routine that outlives the library's time-out still owns the client's buffer: the next
// send fails without writing into it, and once the routine has finished, sends go through again.
void Safe2NeverReusesABufferStillBeingSent() {
  platform::win32::Win32PacketLibrary safe2;
  HANDLE self = OpenProcess(PROCESS_ALL_ACCESS, FALSE, GetCurrentProcessId());
  auto me = platform::win32::FromHandle(self);
  static uint8_t buffer[64];
  static uint32_t length = 0;
  const uint8_t first[] = {0x96, 0x01, 0x02, 0x00, 'h', 'i'};
  const uint8_t second[] = {0x96, 0x01, 0x03, 0x00, 'b', 'y', 'e'};
  const uint32_t stream = Address(buffer), len_addr = Address(&length);
  g_let_go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  const auto hanging = Address(reinterpret_cast<const void*>(&HangingSend));
  const auto nothing = Address(reinterpret_cast<const void*>(&NothingToSend));
  ExpectEq(safe2.SendPacketToServerEx(me, first, sizeof first, stream, len_addr, hanging), 0u,
           "a routine past the time-out");
  ExpectEq(safe2.SendPacketToServerEx(me, second, sizeof second, stream, len_addr, nothing), 0u,
           "a send while the routine still runs");
  Expect(std::memcmp(buffer + 8, first, sizeof first) == 0, "the pending message was overwritten");
  ExpectEq(length, static_cast<uint32_t>(sizeof first), "the pending length was overwritten");
  SetEvent(g_let_go);
  ExpectEq(safe2.SendPacketToServerEx(me, second, sizeof second, stream, len_addr, nothing), 1u,
           "a send after the routine has finished");
  Expect(std::memcmp(buffer + 8, second, sizeof second) == 0, "bytes not at stream + 8");
  CloseHandle(g_let_go);
  CloseHandle(self);
}

void OwnProcessMemory() {
  Win32ClientOs os;
  platform::Handle self = os.OpenProcess(platform::kProcessAllAccess, GetCurrentProcessId());
  Expect(self != 0, "cannot open our own process");
  uint8_t source[8] = {1, 2, 3, 4, 5, 6, 7, 8}, out[8] = {};
  Expect(os.ReadMemory(self, Address(source), out), "read failed");
  Expect(std::memcmp(source, out, 8) == 0, "read the wrong bytes");
  const uint8_t fresh[3] = {9, 9, 9};
  Expect(os.WriteMemory(self, Address(source + 2), fresh), "write failed");
  ExpectEq(static_cast<int>(source[4]), 9, "write did not land");
  Expect(!os.ReadMemory(self, 0, out), "a read at address 0 succeeded");
  // A read that would run past the end of the address space. (Wine reads reserved and
  // no-access pages of a live process as zeros, so a read into such a page cannot be shown to
  // fail here; on Windows it fails like this one.)
  Expect(!os.ReadMemory(self, 0xFFFFFFFCu, out), "a read past 4 GiB succeeded");
  Expect(!os.WriteMemory(self, 0xFFFFFFFCu, std::span<const uint8_t>(out, 8)),
         "a write past 4 GiB succeeded");
  os.CloseHandle(self);
  ExpectEq(os.OpenProcess(platform::kProcessAllAccess, 0), 0u, "process 0 opened");
}

void OwnModulesAndToken() {
  Win32ClientOs os;
  platform::Handle self = os.OpenProcess(platform::kProcessQueryAndRead, GetCurrentProcessId());
  auto modules = os.ListModules(self, 1024);
  Expect(modules.size() >= 2, "fewer than two modules");
  ExpectEq(modules[0].load_address, Address(GetModuleHandleA(nullptr)), "first module's base");
  Expect(modules[0].base_name.find(".exe") != std::string::npos, "first module is no program");
  ExpectEq(os.ListModules(self, 1).size(), size_t{1}, "room for one module");
  os.CloseHandle(self);
  Expect(os.ListModules(0, 1024).empty(), "modules of no process");

  Expect(os.LookupPrivilegeValue("SeDebugPrivilege").has_value(), "SeDebugPrivilege unknown");
  Expect(!os.LookupPrivilegeValue("SeNoSuchPrivilege").has_value(), "a made-up privilege known");
  Expect(client::EnablePrivilege(os, "SeNoSuchPrivilege", true) ==
             platform::PrivilegeAdjustment::kFailed,
         "a made-up privilege not refused");
}

// What our token says of a privilege: "enabled", "held" (not enabled) or "not held".
std::string TokenState(const std::string& name) {
  HANDLE token = nullptr;
  LUID luid;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return "no token";
  std::string state = "not held";
  DWORD size = 0;
  GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
  std::vector<uint8_t> buffer(size);
  if (LookupPrivilegeValueA(nullptr, name.c_str(), &luid) &&
      GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size)) {
    const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
    for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
      const LUID_AND_ATTRIBUTES& p = privileges->Privileges[i];
      if (p.Luid.LowPart == luid.LowPart && p.Luid.HighPart == luid.HighPart) {
        state = (p.Attributes & SE_PRIVILEGE_ENABLED) != 0 ? "enabled" : "held";
      }
    }
  }
  CloseHandle(token);
  return state;
}

// Which privileges a user holds depends on the user (Wine's holds nearly all, a Windows user
// without administrator rights neither of the two the stand asks for): what must hold everywhere
// is that the answer agrees with the token. No ordinary process holds SeCreateTokenPrivilege, so
// that one shows the answer for a privilege not granted (ERROR_NOT_ALL_ASSIGNED).
void PrivilegeAnswersAgreeWithTheToken() {
  Win32ClientOs os;
  for (const std::string name :
       {"SeDebugPrivilege", "SeSecurityPrivilege", "SeCreateTokenPrivilege"}) {
    const platform::PrivilegeAdjustment answer = client::EnablePrivilege(os, name, true);
    const std::string state = TokenState(name);
    const bool agrees =
        (answer == platform::PrivilegeAdjustment::kAssigned && state == "enabled") ||
        (answer == platform::PrivilegeAdjustment::kNotAssigned && state == "not held");
    Expect(agrees, name + ": the token says " + state + ", the answer was " +
                       std::to_string(static_cast<int>(answer)));
  }
  ExpectEq(TokenState("SeCreateTokenPrivilege"), std::string("not held"), "SeCreateTokenPrivilege");
  Expect(client::EnablePrivilege(os, "SeCreateTokenPrivilege", true) ==
             platform::PrivilegeAdjustment::kNotAssigned,
         "a privilege not held was not answered as not granted");
}

void UnknownWindows() {
  Win32ClientOs os;
  Expect(os.FindWindowsByClass("").empty(), "windows of the empty class");
  Expect(os.FindWindowsByClass("zarvik-no-such-class").empty(), "windows of an unknown class");
  ExpectEq(os.WindowTitle(0, 255), std::string(), "title of no window");
  Expect(!os.WindowRect(0).has_value(), "rectangle of no window");
  ExpectEq(os.WindowProcess(0), 0u, "process of no window");
  Expect(os.CaptionHeight() > 0, "no caption height");
}

}  // namespace

std::vector<Case> PlatformCases() {
  return {
      {"platform: DPAPI protects and opens secrets of any bytes", SecretRoundTrips},
      {"platform: DPAPI refuses damaged or foreign bytes", SecretRefusesForeignBytes},
      {"platform: the wall clock tells the time and sleeps", ClockSleepsAndTells},
      {"platform: the alarm falls back to the warning sound and never blocks",
       AlarmFallsBackAndReturns},
      {"platform: loading the packet library names what is missing",
       LibraryLoadingSaysWhatIsMissing},
      {"platform: safe2.dll refuses bad sends and delivers good ones", Safe2RefusesBadSends},
      {"platform: safe2.dll never reuses a buffer a send routine still holds",
       Safe2NeverReusesABufferStillBeingSent},
      {"platform: process memory is read and written exactly or not at all", OwnProcessMemory},
      {"platform: modules and privileges of our own process", OwnModulesAndToken},
      {"platform: enabling a privilege answers what the token holds (not granted included)",
       PrivilegeAnswersAgreeWithTheToken},
      {"platform: unknown windows give empty answers", UnknownWindows},
  };
}

}  // namespace zarvik::wintest
