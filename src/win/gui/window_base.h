#pragma once
// A window of ours: a registered class whose procedure hands each message to the object that
// created the window. The tab pages' class forwards its controls' notifications to the
// top-level window, which owns the bindings.
#include <windows.h>

#include <string>
#include <string_view>

namespace zarvik::win::gui {

class WindowBase {
 public:
  virtual ~WindowBase();
  HWND hwnd() const { return hwnd_; }
  // Shows the window (again) and brings it to the front; the first time beside its owner, the
  // main window, which it would otherwise cover.
  void Open();
  void Close();  // hides it
  // Opens or hides the window to match `shown`; nothing when it already matches.
  void SetShown(bool shown);

 protected:
  WindowBase() = default;
  // Creates the top-level window of `window_class` (registered on first use).
  void Create(std::string_view window_class, std::string_view title, DWORD style, DWORD ex_style,
              HWND owner);
  // Sizes the window so that its client area is width x height.
  void SetClientSize(int width, int height);
  virtual LRESULT Handle(UINT message, WPARAM w, LPARAM l);

  HWND hwnd_ = nullptr;

 private:
  void PlaceBesideOwner();
  bool placed_ = false;
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
};

// The program's icon, from its resources.
HICON ProgramIcon();

// Registers the window class on first use: the program's icon, the arrow cursor, `background`
// (null when the window paints all of itself).
void RegisterWindowClass(const char* window_class, WNDPROC procedure, HBRUSH background);

// A tab page: a plain child window in the button face colour whose controls' notifications go to
// the top-level window.
HWND MakePage(HWND parent, int id);

}  // namespace zarvik::win::gui
