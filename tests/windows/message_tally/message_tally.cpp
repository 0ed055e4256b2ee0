// message-tally.dll: a WH_CALLWNDPROC hook the driver sets on the program's window thread. It
// runs inside the program and adds each WM_ENABLE and WM_CANCELMODE to the shared tally.
#include "message_tally.h"

namespace {

zarvik::wintest::Tally* Shared() {
  static zarvik::wintest::Tally* tally = [] {
    HANDLE memory = OpenFileMappingA(FILE_MAP_WRITE, FALSE, zarvik::wintest::kTallyMemory);
    void* view = memory ? MapViewOfFile(memory, FILE_MAP_WRITE, 0, 0, 0) : nullptr;
    return static_cast<zarvik::wintest::Tally*>(view);
  }();
  return tally;
}

void Add(zarvik::wintest::Tally& tally, HWND window, UINT message) {
  for (LONG i = 0; i < tally.rows; ++i) {
    if (tally.row[i].window == window && tally.row[i].message == message) {
      InterlockedIncrement(&tally.row[i].count);
      return;
    }
  }
  if (tally.rows == static_cast<LONG>(sizeof tally.row / sizeof tally.row[0])) {
    InterlockedIncrement(&tally.dropped);
    return;
  }
  tally.row[tally.rows] = {window, message, 1};
  InterlockedIncrement(&tally.rows);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK TallyHook(int code, WPARAM w, LPARAM l) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(l);
  if (code == HC_ACTION && (sent->message == WM_ENABLE || sent->message == WM_CANCELMODE)) {
    if (zarvik::wintest::Tally* tally = Shared()) Add(*tally, sent->hwnd, sent->message);
  }
  return CallNextHookEx(nullptr, code, w, l);
}
