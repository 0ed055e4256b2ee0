#include "win/gui/controls.h"

#include <vector>

namespace zarvik::win::gui {
namespace {

std::string Copy(std::string_view text) { return std::string(text); }

}  // namespace

void Control::SetText(std::string_view text) const { SetWindowTextA(hwnd_, Copy(text).c_str()); }

std::string Control::Text() const {
  const int length = GetWindowTextLengthA(hwnd_);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(hwnd_, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

void Control::SetWideText(std::string_view utf8) const {
  const int size = static_cast<int>(utf8.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::vector<wchar_t> text(static_cast<size_t>(wide) + 1, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), wide);
  SetWindowTextW(hwnd_, text.data());
}

namespace {

// The edit's own procedure is kept in its user data: comctl32's subclassing looks its data up
// as a window property on every message, and under Wine each such look-up is a round trip to
// the server (the debug log's memo takes several messages for every line).
LRESULT CALLBACK WithoutDialogKeys(HWND edit, UINT message, WPARAM w, LPARAM l) {
  const auto edit_proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_USERDATA));
  const LRESULT result = CallWindowProcA(edit_proc, edit, message, w, l);
  if (message != WM_GETDLGCODE) return result;
  return result & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
}

}  // namespace

void Edit::LeaveDialogKeys() const {
  if (GetWindowLongPtrA(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(WithoutDialogKeys)) {
    return;
  }
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, GetWindowLongPtrA(hwnd_, GWLP_WNDPROC));
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WithoutDialogKeys));
}

void Edit::Append(std::string_view text) const {
  DWORD start = 0, end = 0;
  Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const int length = GetWindowTextLengthA(hwnd_);
  Send(EM_SETSEL, static_cast<WPARAM>(length), length);
  const std::string copy = Copy(text);
  Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(copy.c_str()));
  // A caret at the end follows the new text; one placed elsewhere stays where it was.
  if (static_cast<int>(end) < length) {
    Send(EM_SETSEL, start, static_cast<LPARAM>(end));
    return;
  }
  // Following it, the view went as far right as the new line's end: after one long line every
  // later line would show without its beginning (the time).
  Send(WM_HSCROLL, SB_LEFT, 0);
}

void Edit::DropLines(int lines) const {
  const LRESULT end = Send(EM_LINEINDEX, static_cast<WPARAM>(lines));
  if (end <= 0) return;
  Send(EM_SETSEL, 0, end);
  Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
}

void ComboBox::Add(std::string_view item) const {
  const std::string copy = Copy(item);
  Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

void ListBox::Add(std::string_view item) const {
  const std::string copy = Copy(item);
  Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

int TabControl::Add(std::string_view caption) const {
  std::string copy = Copy(caption);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = copy.data();
  const int count = static_cast<int>(Send(TCM_GETITEMCOUNT));
  return static_cast<int>(
      Send(TCM_INSERTITEMA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item)));
}

RECT TabControl::DisplayArea() const {
  RECT area{};
  GetClientRect(hwnd_, &area);
  Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  MapWindowPoints(hwnd_, GetParent(hwnd_), reinterpret_cast<POINT*>(&area), 2);
  return area;
}

void ListView::AddColumn(std::string_view title, int width, bool right_aligned) const {
  std::string copy = Copy(title);
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = right_aligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
  column.cx = width;
  column.pszText = copy.data();
  const int count = Header_GetItemCount(reinterpret_cast<HWND>(Send(LVM_GETHEADER)));
  Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column));
}

void ListView::SetRowCount(int rows) const {
  int count = RowCount();
  while (count > rows) Send(LVM_DELETEITEM, static_cast<WPARAM>(--count));
  for (; count < rows; ++count) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = count;
    item.pszText = const_cast<char*>("");
    Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void ListView::SetCell(int row, int column, const std::string& text) const {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  Send(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

HWND MakeControl(HWND parent, const char* window_class, DWORD style, int id, std::string_view text,
                 DWORD ex_style) {
  const std::string copy = Copy(text);
  return CreateWindowExA(ex_style, window_class, copy.c_str(), WS_CHILD | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

}  // namespace zarvik::win::gui
