#pragma once
// Thin wrappers over the Win32 controls: each a handle and a few one-line methods, no framework.
// Texts are the stand's 8-bit strings (the ANSI code page); WideText takes UTF-8.
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <string>
#include <string_view>

namespace zarvik::win::gui {

class Control {
 public:
  Control(HWND hwnd = nullptr) : hwnd_(hwnd) {}
  HWND hwnd() const { return hwnd_; }
  explicit operator bool() const { return hwnd_ != nullptr; }
  int Id() const { return GetDlgCtrlID(hwnd_); }

  void SetText(std::string_view text) const;
  std::string Text() const;
  // A text the program ships as UTF-8 (the help window's guide), shown as such.
  void SetWideText(std::string_view utf8) const;
  void Enable(bool enabled) const { EnableWindow(hwnd_, enabled); }
  void Show(bool shown) const { ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE); }
  void Move(int x, int y, int width, int height) const {
    MoveWindow(hwnd_, x, y, width, height, TRUE);
  }
  void SetFont(HFONT font) const {
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) const {
    return SendMessageA(hwnd_, message, w, l);
  }

 protected:
  HWND hwnd_;
};

class CheckBox : public Control {
 public:
  using Control::Control;
  bool Checked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
  void SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
};

class Edit : public Control {
 public:
  using Control::Control;
  void SetLimit(int chars) const { Send(EM_SETLIMITTEXT, static_cast<WPARAM>(chars)); }
  void SetReadOnly(bool read_only) const { Send(EM_SETREADONLY, read_only); }
  int LineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }
  // Adds text at the end without moving the caret the user may have placed elsewhere.
  void Append(std::string_view text) const;
  // Removes the first `lines` lines.
  void DropLines(int lines) const;
  // A read-only multi-line edit wants every key, Tab too, and so would keep the focus for good:
  // this one leaves Tab, Enter and Escape to the window's dialog keys.
  void LeaveDialogKeys() const;
};

class ComboBox : public Control {
 public:
  using Control::Control;
  void Add(std::string_view item) const;
  int Selection() const { return static_cast<int>(Send(CB_GETCURSEL)); }
  void Select(int index) const { Send(CB_SETCURSEL, static_cast<WPARAM>(index)); }
};

class ListBox : public Control {
 public:
  using Control::Control;
  void Clear() const { Send(LB_RESETCONTENT); }
  void Add(std::string_view item) const;
  int Selection() const { return static_cast<int>(Send(LB_GETCURSEL)); }
};

class UpDown : public Control {
 public:
  using Control::Control;
  void SetRange(int min, int max) const { Send(UDM_SETRANGE32, static_cast<WPARAM>(min), max); }
  void SetPosition(int position) const { Send(UDM_SETPOS32, 0, position); }
  int Position() const { return static_cast<int>(Send(UDM_GETPOS32)); }
};

class TrackBar : public Control {
 public:
  using Control::Control;
  void SetRange(int min, int max) const {
    Send(TBM_SETRANGEMIN, FALSE, min);
    Send(TBM_SETRANGEMAX, TRUE, max);
  }
  void SetPosition(int position) const { Send(TBM_SETPOS, TRUE, position); }
  int Position() const { return static_cast<int>(Send(TBM_GETPOS)); }
};

class TabControl : public Control {
 public:
  using Control::Control;
  int Add(std::string_view caption) const;
  int Current() const { return static_cast<int>(Send(TCM_GETCURSEL)); }
  void Select(int index) const { Send(TCM_SETCURSEL, static_cast<WPARAM>(index)); }
  // The area inside the tabs, in the tab control's parent's coordinates.
  RECT DisplayArea() const;
};

class ListView : public Control {
 public:
  using Control::Control;
  void AddColumn(std::string_view title, int width, bool right_aligned) const;
  void SetRowCount(int rows) const;
  void SetCell(int row, int column, const std::string& text) const;
  int RowCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
};

// A child control of class `window_class` with the ID, style and text.
HWND MakeControl(HWND parent, const char* window_class, DWORD style, int id, std::string_view text,
                 DWORD ex_style = 0);

}  // namespace zarvik::win::gui
