#include "ui_driver.h"

#include <commctrl.h>

#include "check.h"

namespace zarvik::wintest {
namespace {

struct Search {
  DWORD process;
  const char* window_class;
  bool visible_only;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND window, LPARAM l) {
  auto& search = *reinterpret_cast<Search*>(l);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.process) return TRUE;
  if (search.visible_only && !IsWindowVisible(window)) return TRUE;
  if (search.window_class) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, search.window_class) != 0) return TRUE;
  }
  search.found.push_back(window);
  return TRUE;
}

struct IdSearch {
  int id;
  HWND found;
};

BOOL CALLBACK FindId(HWND window, LPARAM l) {
  auto& search = *reinterpret_cast<IdSearch*>(l);
  if (GetDlgCtrlID(window) != search.id) return TRUE;
  search.found = window;
  return FALSE;
}

}  // namespace

std::vector<HWND> ProcessWindows(DWORD process, const char* window_class) {
  Search search{process, window_class, true, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ProcessWindow(DWORD process, const char* window_class) {
  Search search{process, window_class, false, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
  return search.found.empty() ? nullptr : search.found.front();
}

HWND ControlById(HWND root, int id) {
  IdSearch search{id, nullptr};
  EnumChildWindows(root, FindId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

LRESULT SendTimed(HWND window, UINT message, WPARAM w, LPARAM l, UINT ms) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, w, l, SMTO_ABORTIFHUNG, ms, &result)) return 0;
  return static_cast<LRESULT>(result);
}

std::string TextOf(HWND window) {
  const LRESULT length = SendTimed(window, WM_GETTEXTLENGTH);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got =
      SendTimed(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(got));
  return text;
}

bool Visible(HWND window) { return window && IsWindowVisible(window); }
bool Enabled(HWND window) { return window && IsWindowEnabled(window); }
bool Checked(HWND check_box) { return SendTimed(check_box, BM_GETCHECK) == BST_CHECKED; }

void Click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

void ClickAt(HWND window, int x, int y) {
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

namespace {

// The file name box: a combo box (cmb13) in the dialogs of Windows 2000 on, an edit (edt1) in
// older ones; whichever is shown. nullptr for a dialog without one (a message box).
HWND FileNameBox(HWND dialog) {
  for (int id : {0x47C, 0x480}) {
    HWND box = GetDlgItem(dialog, id);
    if (!box) box = ControlById(dialog, id);
    if (box && IsWindowVisible(box)) return box;
  }
  return nullptr;
}

struct ClassSearch {
  const char* window_class;
  HWND found;
};

BOOL CALLBACK FindClass(HWND window, LPARAM l) {
  auto& search = *reinterpret_cast<ClassSearch*>(l);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpiA(name, search.window_class) != 0) return TRUE;
  search.found = window;
  return FALSE;
}

// Whether the dialog's folder view lists the folder's entries: the dialog fills it once shown,
// and what it selects there goes into the file name box.
bool FolderListed(HWND dialog) {
  ClassSearch search{"SysListView32", nullptr};
  EnumChildWindows(dialog, FindClass, reinterpret_cast<LPARAM>(&search));
  return search.found && SendTimed(search.found, LVM_GETITEMCOUNT) > 0;
}

bool Closed(HWND dialog) { return !IsWindow(dialog) || !IsWindowVisible(dialog); }

}  // namespace

HWND FileDialog(DWORD process, int timeout_ms) {
  HWND dialog = nullptr;
  WaitUntil(
      [&] {
        dialog = nullptr;
        for (HWND candidate : ProcessWindows(process, "#32770")) {
          if (FileNameBox(candidate)) dialog = candidate;
        }
        return dialog != nullptr;
      },
      timeout_ms);
  if (dialog) WaitUntil([&] { return FolderListed(dialog); }, timeout_ms);
  return dialog;
}

// The name is typed, read back and the default button pressed until the dialog closes: a dialog
// that is still filling its folder view may write another name over it (a folder's, into which
// it then goes).
std::string AnswerFileDialog(HWND dialog, const std::string& path, int timeout_ms) {
  if (!dialog) return "no file dialog appeared";
  HWND name = FileNameBox(dialog);
  if (!name) {
    char title[128] = {};
    GetWindowTextA(dialog, title, sizeof title);
    return std::string("the file dialog \"") + title + "\" has no file name box";
  }
  HWND edit = FindWindowExA(name, nullptr, "Edit", nullptr);
  if (!edit) edit = name;
  // Its default button ("Save", "Open"), as Enter in the file name box presses it.
  HWND ok = GetDlgItem(dialog, IDOK);
  if (!ok) return "the file dialog has no OK button";
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
  while (!Closed(dialog)) {
    if (GetTickCount64() >= end) {
      return "the file dialog stayed open, its file name " + TextOf(edit);
    }
    if (TextOf(edit) != path) {
      SendTimed(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
      if (edit != name) SendTimed(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
      continue;
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    WaitUntil([&] { return Closed(dialog); }, 3000);
  }
  return "";
}

std::string MessageBoxText(DWORD process, HWND* box) {
  for (HWND dialog : ProcessWindows(process, "#32770")) {
    // The box's text has the ID 0xFFFF; failing that, it is the longest static text in it.
    std::string text;
    if (HWND label = ControlById(dialog, 0xFFFF)) text = TextOf(label);
    for (HWND label = FindWindowExA(dialog, nullptr, "Static", nullptr); label && text.empty();
         label = FindWindowExA(dialog, label, "Static", nullptr)) {
      const std::string candidate = TextOf(label);
      if (candidate.size() > text.size()) text = candidate;
    }
    if (text.empty()) continue;
    if (box) *box = dialog;
    return text;
  }
  return "";
}

}  // namespace zarvik::wintest
