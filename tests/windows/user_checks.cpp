// zarvik.exe --sim as a new user meets it: the keyboard in its windows, what it costs while it
// idles under the pointer, where its windows open, what its labels show, its dialogs, and how
// its windows behave while the stand waits: they keep answering, and Alt+F4 ends the program
// even in the middle of a wait of weeks.
#include "platform/win32/windows_api.h"
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/help_texts.h"
#include "check.h"
#include "common/convert.h"
#include "common/file_io.h"
#include "groups.h"
#include "model/catalogue.h"
#include "ui_driver.h"
#include "view/history_texts.h"
#include "view/layout_plan.h"
#include "view/window_list.h"
#include "win/gui/control_ids.h"

namespace zarvik::wintest {
namespace {

using model::Kind;
using model::Window;
using view::ProgramWindow;
using win::gui::ControlId;
using win::gui::FixedControlId;

// The /proc stat file of the Linux process whose command line is `program` (any folder) and then
// `option`; "" for none.
std::string UnixStat(const std::string& program, const std::string& option) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) return "";
  std::string stat;
  do {
    const std::string pid = found.cFileName;
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string line;
    try {
      line = ReadFileBytes("Z:\\proc\\" + pid + "\\cmdline");
    } catch (const std::exception&) {
      continue;
    }
    const std::string first = line.substr(0, line.find('\0'));
    const std::string second =
        first.size() < line.size() ? line.substr(first.size() + 1, option.size()) : "";
    const bool named =
        first.size() >= program.size() &&
        lstrcmpiA(first.substr(first.size() - program.size()).c_str(), program.c_str()) == 0;
    if (named && second == option) stat = "Z:\\proc\\" + pid + "\\stat";
  } while (stat.empty() && FindNextFileA(search, &found));
  FindClose(search);
  return stat;
}

struct User {
  std::string exe;
  PROCESS_INFORMATION process{};
  bool started = false;

  ~User() {
    if (!started) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(process.hProcess, 9);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }

  DWORD Pid() const { return process.dwProcessId; }
  HWND Top(ProgramWindow window) const {
    return ProcessWindow(Pid(), std::string(win::gui::WindowClass(window)).c_str());
  }
  HWND Main() const { return Top(ProgramWindow::Main); }
  HWND Control(std::string_view name, Window window = Window::Main) const {
    return ControlById(
        Top(window == Window::Main ? ProgramWindow::Main : ProgramWindow::AutoConnect),
        ControlId(window, name));
  }
  HWND Fixed(ProgramWindow window, std::string_view name) const {
    return ControlById(Top(window), FixedControlId(window, name));
  }
  int64_t PacketsSent() const { return TryStrToInt(TextOf(Control("Label25"))).value_or(-1); }
  // The window that has the keyboard in the program's (one) thread.
  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(process.dwThreadId, &info) ? info.hwndFocus : nullptr;
  }
  // The CPU time of the program so far. Wine tells a process only its own times, so they are
  // read where the system keeps them, in the Linux process's /proc entry (10 ms steps).
  double CpuMs() {
    if (unix_stat.empty()) unix_stat = UnixStat("zarvik.exe", "--sim");
    const std::string stat = unix_stat.empty() ? "" : ReadFileBytes(unix_stat);
    const size_t end = stat.rfind(')');
    if (end == std::string::npos) return -1;
    // After the name: state, then the 11 fields up to utime and stime, in clock ticks.
    std::vector<std::string> fields;
    for (size_t at = end + 2; at < stat.size();) {
      const size_t blank = stat.find(' ', at);
      fields.push_back(stat.substr(at, blank - at));
      if (blank == std::string::npos) break;
      at = blank + 1;
    }
    if (fields.size() < 13) return -1;
    return 10.0 * static_cast<double>(std::stoll(fields[11]) + std::stoll(fields[12]));
  }
  std::string unix_stat;

  void Start() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string command = "\"" + exe + "\" --sim";
    Expect(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process) != 0,
           "cannot start " + exe);
    started = true;
    Expect(WaitUntil([&] { return Visible(Main()); }, 60000), "no main window of class Tcore");
  }
  bool Ended(int timeout_ms) const {
    return WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout_ms)) == WAIT_OBJECT_0;
  }
};

// A key pressed and let go, as the keyboard posts it to the window with the focus.
void Key(HWND window, UINT key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 1 | (3u << 30));
}

void Type(HWND edit, const std::string& text) {
  for (char c : text) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both;
  return IntersectRect(&both, &a, &b) != 0;
}

// The longest wait for an answer of the main window, pinged every 100 ms for `ms`.
DWORD LongestAnswer(HWND window, int ms, int* unanswered) {
  DWORD longest = 0;
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  while (GetTickCount64() < end) {
    const ULONGLONG sent = GetTickCount64();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 3000, &result)) ++*unanswered;
    longest = std::max(longest, static_cast<DWORD>(GetTickCount64() - sent));
    Sleep(100);
  }
  return longest;
}

// The message font the program lays itself out with, plain or bold.
HFONT MessageFont(bool bold) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  if (bold) metrics.lfMessageFont.lfWeight = FW_BOLD;
  return CreateFontIndirectA(&metrics.lfMessageFont);
}

int TextWidth(const std::wstring& text, bool bold) {
  HDC screen = GetDC(nullptr);
  HFONT font = MessageFont(bold);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return size.cx;
}

std::wstring Wide(const std::string& text, UINT code_page) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<size_t>(MultiByteToWideChar(code_page, 0, text.data(),
                                                      static_cast<int>(text.size()), wide.data(),
                                                      static_cast<int>(wide.size()))));
  return wide;
}

// "" when the control's text fits it, else what is cut.
std::string CutText(HWND control, const std::string& name, int room, bool bold) {
  // Shown, on whatever page.
  if (!control || (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) == 0) return "";
  const std::string text = TextOf(control);
  RECT client{};
  GetClientRect(control, &client);
  const int width = TextWidth(Wide(text, CP_ACP), bold);
  if (text.empty() || width + room <= client.right) return "";
  return name + " " + Show(text) + " needs " + std::to_string(width + room) + " px, has " +
         std::to_string(client.right);
}

std::vector<Case> Cases(std::shared_ptr<User> u) {
  return {
      {"user: idle before \"Start\", a second with the pointer on \"Enabled\" costs what it "
       "costs elsewhere",
       [u] {
         u->Start();
         Sleep(2000);  // settled
         const auto cost = [&](HWND under) {
           const RECT r = ScreenRect(under);
           SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
           Sleep(500);
           const double before = u->CpuMs();
           Sleep(4000);
           return (u->CpuMs() - before) / 4;
         };
         const double elsewhere = cost(u->Control("LabelHintBottom"));
         const double on_enabled = cost(u->Control("CheckBox5"));
         std::printf("NOTE idle second before \"Start\": %.1f ms of CPU with the pointer on "
                     "\"Enabled\", %.1f ms elsewhere\n",
                     on_enabled, elsewhere);
         std::fflush(stdout);
         Expect(elsewhere >= 0, "no CPU time of zarvik.exe to read");
         Expect(on_enabled <= 2 * elsewhere + 5, "an idle second costs " +
                                                     std::to_string(on_enabled) +
                                                     " ms with the pointer on \"Enabled\", " +
                                                     std::to_string(elsewhere) + " ms elsewhere");
       }},
      {"user: \"Select Tibia\" opens beside the main window with the keys in its list; Escape "
       "closes it",
       [u] {
         Click(u->Control("Button1"));
         HWND select = nullptr, list = nullptr;
         Expect(WaitUntil(
                    [&] {
                      select = u->Top(ProgramWindow::SelectClient);
                      list = u->Fixed(ProgramWindow::SelectClient, view::kClientList);
                      return Visible(select) && SendTimed(list, LB_GETCOUNT) >= 1;
                    },
                    10000),
                "no client in \"Select Tibia\"");
         Expect(!Overlap(ScreenRect(select), ScreenRect(u->Main())),
                "\"Select Tibia\" opened over the main window");
         Expect(WaitUntil([&] { return u->Focus() == list; }, 5000), "the list has no focus");
         Key(list, VK_ESCAPE);
         Expect(WaitUntil([&] { return !Visible(select); }, 5000), "Escape left it open");
       }},
      {"user: \"Start\" again, Tab, Tab, Down and Enter in \"Select Tibia\" attach",
       [u] {
         Click(u->Control("Button1"));
         HWND list = u->Fixed(ProgramWindow::SelectClient, view::kClientList);
         HWND refresh = u->Fixed(ProgramWindow::SelectClient, view::kClientRefresh);
         Expect(WaitUntil([&] { return u->Focus() == list; }, 10000), "the list has no focus");
         Key(list, VK_TAB);
         Expect(WaitUntil([&] { return u->Focus() == refresh; }, 5000), "Tab missed \"Refresh\"");
         Key(refresh, VK_TAB);
         Expect(WaitUntil([&] { return u->Focus() == list; }, 5000), "Tab missed the list");
         Key(list, VK_DOWN);
         Key(list, VK_RETURN);
         Expect(WaitUntil(
                    [&] {
                      return TextOf(u->Control("Label3")).size() > std::string("Player: ").size();
                    },
                    15000),
                "Enter attached nobody: " + Show(TextOf(u->Control("Label3"))));
         Expect(!Visible(u->Top(ProgramWindow::SelectClient)), "\"Select Tibia\" still shown");
       }},
      {"user: \"World\" stands in the Tab order after the row it closes",
       [u] {
         HWND world = GetDlgItem(u->Main(), win::gui::kWorldButtonId);
         Expect(world != nullptr, "no \"World\" button");
         const int before = GetDlgCtrlID(GetWindow(world, GW_HWNDPREV));
         bool in_row = false;
         for (std::string_view name : view::TopRows().back()) {
           in_row = in_row || before == ControlId(Window::Main, name);
         }
         Expect(in_row, "Tab comes to \"World\" from the control with ID " + Show(before));
       }},
      {"user: typed key by key, \"85%\" in \"Payout:\" reads back as typed",
       [u] {
         HWND combo = u->Control("ComboBox1");
         HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
         Expect(edit != nullptr, "\"Payout:\" has no edit");
         SendTimed(edit, EM_SETSEL, 0, -1);
         Type(edit, "85%");
         Expect(WaitUntil([&] { return TextOf(combo) == "85%"; }, 5000),
                "\"Payout:\" shows " + Show(TextOf(combo)));
         SendTimed(combo, CB_SETCURSEL, 0);  // back to "100%"
       }},
      {"user: the Numbers Payout slider takes the width its row has",
       [u] {
         HWND slider = u->Control("numberspayout"), percent = u->Control("Edit14");
         HWND page = GetParent(slider);
         const RECT at = ScreenRect(slider);
         RECT group{};
         for (HWND child = GetWindow(page, GW_CHILD); child;
              child = GetWindow(child, GW_HWNDNEXT)) {
           char name[16] = {};
           GetClassNameA(child, name, sizeof name);
           const bool box = lstrcmpiA(name, "Button") == 0 &&
                            (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
           if (box && Overlap(ScreenRect(child), at)) group = ScreenRect(child);
         }
         Expect(group.right > 0, "the slider stands in no group box");
         const LONG gap = group.right - ScreenRect(percent).right;
         Expect(gap < 40,
                "the row ends " + Show(static_cast<int>(gap)) + " px before its group box");
       }},
      {"user: a settings file typed without \".txt\" is saved and loaded as name.txt",
       [u] {
         const std::string typed = []() {
           char full[MAX_PATH] = {};
           GetFullPathNameA("user-settings", MAX_PATH, full, nullptr);
           return std::string(full);
         }();
         const std::string file = typed + ".txt";
         DeleteFileA(file.c_str());
         // "Advert text:" is kept under two keys of the file, and the later one decides when
         // it is loaded: the round trip is told by the program's own save.
         HWND advert = u->Control("Edit1");
         const auto set_advert = [&](const char* text) {
           SendTimed(advert, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
           Expect(WaitUntil([&] { return TextOf(advert) == text; }, 10000),
                  "\"Advert text:\" did not take " + Show(std::string(text)));
         };
         set_advert("Saved by its typed name");
         Click(u->Control("Button6"));
         ExpectEq(AnswerFileDialog(FileDialog(u->Pid(), 15000), typed, 15000), std::string(),
                  "save dialog");
         HWND box = nullptr;
         Expect(WaitUntil([&] { return !MessageBoxText(u->Pid(), &box).empty(); }, 10000),
                "no box after the save");
         Click(GetDlgItem(box, IDOK));
         Expect(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000),
                "the box stayed open");
         Expect(GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES &&
                    GetFileAttributesA(typed.c_str()) == INVALID_FILE_ATTRIBUTES,
                "the save did not write " + file);
         set_advert("Changed after the save");
         Click(u->Control("Button5"));
         ExpectEq(AnswerFileDialog(FileDialog(u->Pid(), 15000), typed, 15000), std::string(),
                  "open dialog");
         Expect(WaitUntil([&] { return TextOf(advert) == "Saved by its typed name"; }, 10000),
                "\"Advert text:\" is " + Show(TextOf(advert)) + " after the load" +
                    Show(MessageBoxText(u->Pid())));
       }},
      {"user: the other windows open beside the main window; Tab leaves every read-only text",
       [u] {
         Click(u->Control("Button2"));  // "Debug log"
         Click(u->Control("Button3"));  // "HELP"
         Click(u->Control("Button9"));  // "Auto-Connect"
         Click(GetDlgItem(u->Main(), win::gui::kWorldButtonId));
         HMONITOR monitor = MonitorFromWindow(u->Main(), MONITOR_DEFAULTTONEAREST);
         MONITORINFO screen{};
         screen.cbSize = sizeof screen;
         GetMonitorInfoA(monitor, &screen);
         const RECT main = ScreenRect(u->Main());
         for (ProgramWindow window :
              {ProgramWindow::DebugLog, ProgramWindow::Help, ProgramWindow::AutoConnect}) {
           const std::string title(view::PlanOf(window).object_name);
           Expect(WaitUntil([&] { return Visible(u->Top(window)); }, 10000), "no " + title);
           const RECT r = ScreenRect(u->Top(window));
           const int width = r.right - r.left;
           const bool room =
               main.right + width <= screen.rcWork.right || main.left - width >= screen.rcWork.left;
           Expect(room ? !Overlap(r, main) : r.right == screen.rcWork.right,
                  title + " opened over the main window");
         }
         const HWND world = ProcessWindow(u->Pid(), "TWorld");
         Expect(WaitUntil([&] { return Visible(world); }, 10000), "no World window");
         Expect(ScreenRect(world).left != main.left || ScreenRect(world).top != main.top,
                "the World window opened on the main window's corner");
         PostMessageA(world, WM_CLOSE, 0, 0);

         HWND auto_info = u->Control("Memo1", Window::Connecter);
         for (HWND memo : {u->Fixed(ProgramWindow::DebugLog, view::kLogMemo),
                           u->Fixed(ProgramWindow::Help, view::kHelpMemo), auto_info}) {
           const LRESULT wants = SendTimed(memo, WM_GETDLGCODE, VK_TAB, 0);
           Expect((wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) == 0,
                  "a read-only text keeps Tab (ID " + Show(GetDlgCtrlID(memo)) + ")");
         }
         HWND log = u->Fixed(ProgramWindow::DebugLog, view::kLogMemo);
         // A long line (the journal's path) went by: the lines still show from their start.
         Expect(GetScrollPos(log, SB_HORZ) == 0,
                "the debug log is scrolled " + Show(GetScrollPos(log, SB_HORZ)) + " to the right");
         ClickAt(log, 5, 5);
         Expect(WaitUntil([&] { return u->Focus() == log; }, 5000),
                "a click left the log unfocused");
         Key(log, VK_TAB);
         Expect(WaitUntil(
                    [&] { return u->Focus() == u->Fixed(ProgramWindow::DebugLog, view::kLogSave); },
                    5000),
                "Tab in the debug log did not reach \"Save\", the focus is on ID " +
                    Show(GetDlgCtrlID(u->Focus())));
         for (ProgramWindow window : {ProgramWindow::Help, ProgramWindow::AutoConnect})
           PostMessageA(u->Top(window), WM_CLOSE, 0, 0);
       }},
      {"user: while a round waits (\"Loot delay:\" 3000) the main window answers within a second",
       [u] {
         if (TextOf(u->Control("Label3")) == "Player: ") {  // not attached by the keys
           Click(u->Control("Button1"));
           HWND list = u->Fixed(ProgramWindow::SelectClient, view::kClientList);
           Expect(WaitUntil([&] { return SendTimed(list, LB_GETCOUNT) >= 1; }, 10000), "no client");
           ClickAt(list, 8, static_cast<int>(SendTimed(list, LB_GETITEMHEIGHT, 0)) / 2);
           Expect(WaitUntil([&] { return TextOf(u->Control("Label3")) != "Player: "; }, 15000),
                  "not attached");
         }
         SendTimed(u->Control("Edit19"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("3000"));
         const int64_t before = u->PacketsSent();
         Click(u->Control("CheckBox5"));
         Expect(WaitUntil([&] { return Checked(u->Control("CheckBox5")); }, 5000), "not ticked");
         int unanswered = 0;
         const DWORD longest = LongestAnswer(u->Main(), 45000, &unanswered);
         Expect(u->PacketsSent() > before, "nothing played in 45 s");
         Expect(unanswered == 0 && longest < 1000,
                "the main window took " + Show(static_cast<int>(longest)) + " ms to answer, " +
                    Show(unanswered) + " pings unanswered");
       }},
      {"user: every label, check box and button of the catalogue, the History figures and the "
       "help lines fit their controls",
       [u] {
         std::vector<std::string> cut;
         for (const model::ControlSpec& entry : model::Catalogue()) {
           const bool bold = view::PlacementOf(entry.window, entry.name).bold;
           const std::string name(entry.name);
           HWND control = u->Control(entry.name, entry.window);
           std::string problem;
           if (entry.kind == Kind::Label) problem = CutText(control, name, 0, bold);
           if (entry.kind == Kind::Check) problem = CutText(control, name, 16, bold);
           if (entry.kind == Kind::Button) problem = CutText(control, name, 6, bold);
           if (!problem.empty()) cut.push_back(problem);
         }
         for (std::string_view meter :
              {view::kHistoryTaken, view::kHistoryPaid, view::kHistoryNet}) {
           HWND figure = ControlById(u->Main(), win::gui::HistoryControlId(meter));
           RECT client{};
           GetClientRect(figure, &client);
           // As a long session shows them: more digits than a short one has yet.
           const std::string grown = "-" + std::string(9, '0') + std::string(view::kMoneyUnit);
           if (TextWidth(Wide(grown, CP_ACP), true) > client.right)
             cut.push_back(std::string(meter) + " cannot show " + Show(grown));
         }
         HWND help = u->Fixed(ProgramWindow::Help, view::kHelpMemo);
         RECT area{};
         SendTimed(help, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
         for (const std::string& line : app::HelpLines()) {
           if (TextWidth(Wide(line, CP_UTF8), false) > area.right - area.left)
             cut.push_back("help line " + Show(line));
         }
         Expect(cut.empty(), std::to_string(cut.size()) +
                                 " cut, the first: " + (cut.empty() ? "" : cut.front()));
       }},
      {"user: a wait of weeks (\"Loot delay:\" 2000000000): the windows answer, closing ends "
       "zarvik.exe",
       [u] {
         // Set by another program, the text reaches zarvik.exe inside whatever wait the stand
         // is in, and is the user's all the same: the control shows it once the stand has it.
         HWND delay = u->Control("Edit19");
         SendTimed(delay, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2000000000"));
         Expect(WaitUntil([&] { return TextOf(delay) == "2000000000"; }, 60000),
                "\"Loot delay:\" went back to " + Show(TextOf(delay)));
         // The stand logs each loot just before it waits the loot delay: from the next one on,
         // it sits in a wait of weeks.
         HWND log = u->Fixed(ProgramWindow::DebugLog, view::kLogMemo);
         const size_t logged = TextOf(log).size();
         Expect(WaitUntil([&] { return TextOf(log).find("] Loot ", logged) != std::string::npos; },
                          180000),
                "no bet was looted in 180 s");
         int unanswered = 0;
         const DWORD longest = LongestAnswer(u->Main(), 3000, &unanswered);
         Expect(unanswered == 0 && longest < 1000,
                "in the wait the main window took " + Show(static_cast<int>(longest)) + " ms");
         // The close button and Alt+F4 both come to the window as this command.
         PostMessageA(u->Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
         Expect(u->Ended(15000), "zarvik.exe still running after its close command");
         DWORD code = 1;
         GetExitCodeProcess(u->process.hProcess, &code);
         ExpectEq(static_cast<int>(code), 0, "exit code");
       }},
  };
}

}  // namespace

std::vector<Case> UserDesktopCases(const std::string& exe) {
  auto user = std::make_shared<User>();
  user->exe = exe;
  return Cases(user);
}

}  // namespace zarvik::wintest
