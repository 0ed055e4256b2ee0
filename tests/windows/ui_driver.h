#pragma once
// Working another program's windows through their handles, as a user would: finding its
// windows and controls, reading their texts and states, clicking, typing into dialogs. Every
// message to the other process has a time-out, so a program that hangs fails a check instead of
// the driver.
#include <windows.h>

#include <string>
#include <vector>

namespace zarvik::wintest {

// The visible top-level windows of the process, of the class when one is given.
std::vector<HWND> ProcessWindows(DWORD process, const char* window_class = nullptr);
// The process's top-level window of the class (visible or not); nullptr for none.
HWND ProcessWindow(DWORD process, const char* window_class);
// The first descendant of `root` with the control ID; nullptr for none.
HWND ControlById(HWND root, int id);

std::string TextOf(HWND window);
bool Visible(HWND window);
bool Enabled(HWND window);
bool Checked(HWND check_box);
// A message sent with a time-out of `ms`; 0 when it timed out.
LRESULT SendTimed(HWND window, UINT message, WPARAM w = 0, LPARAM l = 0, UINT ms = 5000);

// A click on a button or check box, posted as the button's own click.
void Click(HWND button);
// A mouse click at (x, y) of the window's client area.
void ClickAt(HWND window, int x, int y);

// The common file dialog the process shows, waited for; nullptr when none came.
HWND FileDialog(DWORD process, int timeout_ms);
// Types the full path into the dialog's file name box and presses its default button, as a user
// would. An error text, or "".
std::string AnswerFileDialog(HWND dialog, const std::string& path, int timeout_ms);
// The text of a message box of the process that is open now; "" for none.
std::string MessageBoxText(DWORD process, HWND* box = nullptr);

}  // namespace zarvik::wintest
