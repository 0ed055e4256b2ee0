// zarvik.exe as a user works it, through its windows' handles: it starts against the real
// clients of the machine (a Tibia.exe running a scenario of bettors), shows every control of the
// catalogue by its published ID, is started, attached and enabled, plays and pays bets, saves its
// settings through the real save dialog, shows the error box for a bad settings file and plays
// on, and ends when its main window closes. Every window is photographed on the way.
#include "platform/win32/windows_api.h"
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "check.h"
#include "common/convert.h"
#include "common/file_io.h"
#include "desk.h"
#include "journal/file_name.h"
#include "groups.h"
#include "model/catalogue.h"
#include "model/form.h"
#include "platform/win32/data_dir.h"
#include "screenshot.h"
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

struct Desktop {
  std::string exe;
  std::string options;  // "--sim" for practice mode
  std::string shots;
  PROCESS_INFORMATION process{};
  bool started = false;
  std::unique_ptr<Desk> desk;  // reads the client's chat line, as the client shows it
  std::vector<std::string> missing_shots;

  ~Desktop() {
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
  HWND Control(const char* name) const {
    return ControlById(Main(), ControlId(Window::Main, name));
  }
  HWND Fixed(ProgramWindow window, std::string_view name) const {
    return ControlById(Top(window), FixedControlId(window, name));
  }
  // Waits (up to 10 s) for "Select Tibia" to show with a client in its list; the list.
  HWND ShownClientList(const std::string& failure) const {
    HWND list = nullptr;
    Expect(WaitUntil(
               [&] {
                 list = Fixed(ProgramWindow::SelectClient, view::kClientList);
                 return Visible(Top(ProgramWindow::SelectClient)) &&
                        SendTimed(list, LB_GETCOUNT) >= 1;
               },
               10000),
           failure);
    return list;
  }
  int64_t PacketsSent() const { return TryStrToInt(TextOf(Control("Label25"))).value_or(-1); }

  void Shot(HWND window, const std::string& name) {
    const std::string error = Screenshot(window, shots + "\\" + name + ".png");
    if (!error.empty()) missing_shots.push_back(name + ": " + error);
  }

  void Start() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string command = "\"" + exe + "\"" + (options.empty() ? "" : " " + options);
    Expect(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process) != 0,
           "cannot start " + exe);
    started = true;
    Expect(WaitUntil([&] { return Visible(Main()); }, 60000), "no main window of class Tcore");
  }

  // The settings file's name as the dialogs take it: a full path in the working directory.
  static std::string FullPath(const std::string& name) {
    char full[MAX_PATH] = {};
    GetFullPathNameA(name.c_str(), MAX_PATH, full, nullptr);
    return full;
  }

  HWND Tabs() const {
    return ControlById(Main(), FixedControlId(ProgramWindow::Main, view::kPageControl));
  }
  // Goes through the pages with the arrow keys, as a user would, photographing each.
  void ShootPages() {
    std::vector<std::string> captions;
    for (const view::PagePlan& plan : view::Pages()) {
      if (plan.tab_visible) captions.push_back(std::string(plan.caption));
    }
    captions.push_back("History");
    HWND tabs = Tabs();
    for (size_t i = 0; i < captions.size(); ++i) PostMessageA(tabs, WM_KEYDOWN, VK_LEFT, 0);
    for (size_t page = 0; page < captions.size(); ++page) {
      std::string name = "page_" + captions[page];
      if (name.back() == '.') name.pop_back();
      if (WaitUntil([&] { return SendTimed(tabs, TCM_GETCURSEL) == static_cast<LRESULT>(page); },
                    10000)) {
        Shot(Main(), name);
      } else {
        missing_shots.push_back(name + ": the page did not come up");
      }
      PostMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
    }
    // Back to "Options", where the program starts.
    for (size_t i = 0; i < captions.size(); ++i) PostMessageA(tabs, WM_KEYDOWN, VK_LEFT, 0);
    PostMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0);
  }
};

}  // namespace
}  // namespace zarvik::wintest

namespace zarvik::wintest {
namespace {

// An item of a list or combo box. Asked for in UTF-16: across processes Wine hands the item of
// a list over as the control keeps it, whatever form the asker wanted.
std::string ItemText(HWND box, int index, bool combo) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(box, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0, SMTO_ABORTIFHUNG,
                           5000, &length) ||
      static_cast<LRESULT>(length) < 0) {
    return "";
  }
  std::wstring wide(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(box, combo ? CB_GETLBTEXT : LB_GETTEXT, index,
                      reinterpret_cast<LPARAM>(wide.data()), SMTO_ABORTIFHUNG, 5000, &got);
  wide.resize(std::min<size_t>(got, length));
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), bytes,
                      nullptr, nullptr);
  return text;
}

// A catalogue control as made: found by its ID, with the caption, default, limit and items of
// its row, and shown or hidden as the row says.
void ExpectControl(HWND root, const model::ControlSpec& entry) {
  const std::string name(entry.name);
  HWND control = ControlById(root, ControlId(entry.window, entry.name));
  Expect(control != nullptr,
         name + " has no control with ID " + std::to_string(ControlId(entry.window, entry.name)));
  switch (entry.kind) {
    case Kind::Check:
    case Kind::Button:
      ExpectEq(TextOf(control), std::string(entry.caption), name + " caption");
      break;
    case Kind::Text:
    case Kind::Number:
      if (!entry.read_only)
        ExpectEq(TextOf(control), std::string(entry.default_text), name + " text");
      if (entry.max_length > 0) {
        ExpectEq(static_cast<int>(SendTimed(control, EM_GETLIMITTEXT)), entry.max_length,
                 name + " limit");
      }
      break;
    case Kind::Choice: {
      const std::vector<std::string> items = model::ChoiceItems(entry);
      ExpectEq(static_cast<size_t>(SendTimed(control, CB_GETCOUNT)), items.size(), name + " items");
      for (size_t i = 0; i < items.size(); ++i) {
        ExpectEq(ItemText(control, static_cast<int>(i), true), items[i], name + " item");
      }
      ExpectEq(static_cast<int>(SendTimed(control, CB_GETCURSEL)), entry.default_value,
               name + " selection");
      break;
    }
    case Kind::Spin:
      ExpectEq(static_cast<int>(SendTimed(control, UDM_GETPOS32)), entry.default_value,
               name + " position");
      break;
    case Kind::Slider:
      ExpectEq(static_cast<int>(SendTimed(control, TBM_GETPOS)), entry.default_value,
               name + " position");
      ExpectEq(static_cast<int>(SendTimed(control, TBM_GETRANGEMAX)), entry.max, name + " maximum");
      break;
    default:
      break;
  }
  const bool shown = (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
  ExpectEq(shown, entry.visible, name + " visible");
}

std::vector<Case> Cases(std::shared_ptr<Desktop> d) {
  const std::string saved = Desktop::FullPath("desktop-saved.txt");
  const std::string bad = Desktop::FullPath("desktop-bad.txt");
  const std::string csv = Desktop::FullPath("desktop-rounds.csv");
  return {
      {"desktop: zarvik.exe starts against the machine's clients and shows \"Tibia Zarvik 2.99\"",
       [d] {
         d->Start();
         ExpectEq(TextOf(d->Main()), std::string("Tibia Zarvik 2.99"), "main window caption");
         // The clock label has its time from the first tick on.
         Expect(WaitUntil([&] { return TextOf(d->Control("Label38")).size() > 6; }, 10000),
                "the clock label shows " + Show(TextOf(d->Control("Label38"))));
         d->Shot(d->Main(), "main");
       }},
      {"desktop: every catalogue control is there by its published ID, with caption, default, "
       "limit, items and visibility",
       [d] {
         for (const model::ControlSpec& entry : model::Catalogue()) {
           const ProgramWindow window =
               entry.window == Window::Main ? ProgramWindow::Main : ProgramWindow::AutoConnect;
           ExpectControl(d->Top(window), entry);
         }
         // Six pages to choose and "History"; the HUD page keeps its controls without a tab.
         ExpectEq(static_cast<int>(SendTimed(d->Tabs(), TCM_GETITEMCOUNT)), 7, "tabs");
         for (const view::FixedControl& fixed : view::FixedControls()) {
           Expect(d->Fixed(fixed.window, fixed.name) != nullptr,
                  std::string(fixed.name) + " of " +
                      std::string(view::PlanOf(fixed.window).object_name));
         }
       }},
      {"desktop: before \"Start\" the pages and \"Enabled\" are disabled, \"Start\" is not",
       [d] {
         Expect(!Enabled(d->Tabs()), "the pages are enabled");
         Expect(!Enabled(d->Control("CheckBox5")), "\"Enabled\" is enabled");
         Expect(!Enabled(d->Control("Edit1")), "\"Advert text:\" is enabled");
         Expect(Enabled(d->Control("Button1")), "\"Start\" is disabled");
       }},
      {"desktop: \"Start\" shows \"Select Tibia\" with the client in its list",
       [d] {
         Click(d->Control("Button1"));
         const HWND list = d->ShownClientList("no client in \"Select Tibia\"");
         const std::string entry = ItemText(list, 0, false);
         Expect(entry.find("Tibia - Stand Keeper") != std::string::npos, "entry " + Show(entry));
         Expect(Enabled(d->Tabs()) && Enabled(d->Control("CheckBox5")), "pages still disabled");
         d->Shot(d->Top(ProgramWindow::SelectClient), "select_tibia");
       }},
      {"desktop: a click on the client attaches: \"Player: Stand Keeper\", \"Start\" disabled",
       [d] {
         HWND list = d->Fixed(ProgramWindow::SelectClient, view::kClientList);
         const int height = static_cast<int>(SendTimed(list, LB_GETITEMHEIGHT, 0));
         ClickAt(list, 8, height / 2);
         Expect(WaitUntil([&] { return TextOf(d->Control("Label3")) == "Player: Stand Keeper"; },
                          15000),
                "\"Player: \" shows " + Show(TextOf(d->Control("Label3"))));
         Expect(!Visible(d->Top(ProgramWindow::SelectClient)), "\"Select Tibia\" still shown");
         Expect(!Enabled(d->Control("Button1")), "\"Start\" still enabled");
       }},
      {"desktop: \"Save\" writes the settings through the save dialog, 83 lines",
       [d, saved] {
         DeleteFileA(saved.c_str());
         Click(d->Control("Button6"));
         HWND dialog = FileDialog(d->Pid(), 15000);
         d->Shot(dialog, "save_dialog");
         ExpectEq(AnswerFileDialog(dialog, saved, 15000), std::string(), "save dialog");
         Expect(
             WaitUntil([&] { return GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES; },
                       10000),
             "no file " + saved);
         const std::string text = ReadFileBytes(saved);
         const auto lines = std::count(text.begin(), text.end(), '\n');
         ExpectEq(static_cast<int>(lines), 83, "lines in " + saved);
         HWND box = nullptr;
         std::string message;
         Expect(
             WaitUntil([&] { return !(message = MessageBoxText(d->Pid(), &box)).empty(); }, 10000),
             "no box after the save");
         ExpectEq(message, std::string("Save Completed"), "the box after the save");
         Click(GetDlgItem(box, IDOK));
         Expect(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000),
                "the box stayed open");
       }},
      {"desktop: ticking \"Enabled\" plays and pays a bet: packets, the debug log's payout "
       "lines, the win text in the client's chat",
       [d] {
         const int64_t before = d->PacketsSent();
         Click(d->Control("CheckBox5"));
         Expect(WaitUntil([&] { return Checked(d->Control("CheckBox5")); }, 5000), "not ticked");
         d->desk = std::make_unique<Desk>("addresses.txt");
         d->desk->AttachTo("Stand Keeper");
         Expect(WaitUntil([&] { return d->desk->ChatLine().find("You win") != std::string::npos; },
                          240000),
                "no win in the client's chat, last line " + Show(d->desk->ChatLine()));
         Expect(d->PacketsSent() > before, "\"Packets sent:\" did not rise from " + Show(before));
         Click(d->Control("Button2"));
         HWND memo = nullptr;
         Expect(WaitUntil(
                    [&] {
                      memo = d->Fixed(ProgramWindow::DebugLog, view::kLogMemo);
                      return Visible(d->Top(ProgramWindow::DebugLog)) &&
                             TextOf(memo).find("PAYOUT CC:") != std::string::npos;
                    },
                    20000),
                "no payout line in the debug log");
         Expect(TextOf(memo).find("PAYOUT PC:") != std::string::npos, "no platinum payout line");
         d->Shot(d->Top(ProgramWindow::DebugLog), "debug_log");
       }},
      {"desktop: the History page counts the money paid, and \"Save CSV...\" writes the rounds",
       [d, csv] {
         HWND paid = ControlById(d->Main(), win::gui::HistoryControlId(view::kHistoryPaid));
         const std::string text = TextOf(paid);
         Expect(text.size() > 3 && text != "0 PC" && text.substr(text.size() - 3) == " PC",
                "\"Money paid:\" shows " + Show(text));
         DeleteFileA(csv.c_str());
         Click(ControlById(d->Main(), win::gui::HistoryControlId(view::kHistorySaveCsv)));
         ExpectEq(AnswerFileDialog(FileDialog(d->Pid(), 15000), csv, 15000), std::string(),
                  "save dialog");
         // A header and a line for every round played so far, one of them paid. The dialog's
         // answer comes before the file is made, and the file is made before its text is
         // written: it may be missing, then empty, for a moment.
         std::string rows;
         Expect(WaitUntil(
                    [&] {
                      if (GetFileAttributesA(csv.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
                      rows = ReadFileBytes(csv);
                      return std::count(rows.begin(), rows.end(), '\n') >= 2;
                    },
                    10000),
                "the CSV " + csv + " holds " + Show(rows));
         // The books are on the disk too: the character's journal in the user's data folder
         // (practice mode's in its own subfolder).
         const std::optional<std::string> data = platform::win32::ZarvikDataDirectory();
         Expect(data.has_value(), "no APPDATA folder");
         std::string books;
         for (const char* folder : {"", "\\practice"}) {
           const std::string path = *data + folder + "\\" + journal::JournalFileName("Stand Keeper");
           if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) books = ReadFileBytes(path);
         }
         // A round is a line of its own, or a batch's record beside the books it changed.
         Expect(books.find(" session started=") != std::string::npos &&
                    books.find("round ms=") != std::string::npos,
                "the journal holds " + Show(books.substr(0, 300)));
       }},
      {"desktop: a settings file with a bad boolean shows the error box; closed, the stand plays "
       "on",
       [d, saved, bad] {
         std::string text = ReadFileBytes(saved);
         // "North" (bool51), unticked: "0"; the file's booleans are 0 and -1.
         const std::string north = "\nbool51=0";
         const size_t at = text.find(north);
         Expect(at != std::string::npos, "no bool51=0 in the saved file");
         text.replace(at, north.size(), "\nbool51=Maybe");
         // Saved before "Enabled" was ticked; the file to load says it is ticked, as it is now,
         // so that what the load applied before the bad line leaves the stand running.
         const size_t enabled = text.find("\nbool9=0");
         Expect(enabled != std::string::npos, "no bool9=0 in the saved file");
         text.replace(enabled, 9, "\nbool9=-1");
         WriteFileBytes(bad, text);
         Click(d->Control("Button5"));
         HWND dialog = FileDialog(d->Pid(), 15000);
         d->Shot(dialog, "open_dialog");
         ExpectEq(AnswerFileDialog(dialog, bad, 15000), std::string(), "open dialog");
         HWND box = nullptr;
         std::string message;
         Expect(
             WaitUntil([&] { return !(message = MessageBoxText(d->Pid(), &box)).empty(); }, 15000),
             "no error box");
         Expect(message.find("'Maybe' is not a valid boolean value") != std::string::npos,
                "box says " + Show(message));
         d->Shot(box, "error_box");
         const int64_t before = d->PacketsSent();
         Click(GetDlgItem(box, IDOK));
         Expect(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000),
                "the box stayed open");
         Expect(Checked(d->Control("CheckBox5")), "\"Enabled\" no longer ticked");
         Expect(WaitUntil([&] { return d->PacketsSent() > before; }, 90000),
                "no packet sent after the box, still " + Show(before));
       }},
      {"desktop: every window laid out and photographed",
       [d] {
         // Real clients: no practice world to show.
         Expect(GetDlgItem(d->Main(), win::gui::kWorldButtonId) == nullptr,
                "a \"World\" button without practice mode");
         // The other windows belong to the main window and stand in front of it: closed first.
         PostMessageA(d->Top(ProgramWindow::DebugLog), WM_CLOSE, 0, 0);
         Expect(WaitUntil([&] { return !Visible(d->Top(ProgramWindow::DebugLog)); }, 5000),
                "the debug log stayed open");
         d->ShootPages();
         Click(d->Control("Button3"));
         Expect(WaitUntil([&] { return Visible(d->Top(ProgramWindow::Help)); }, 10000), "no help");
         d->Shot(d->Top(ProgramWindow::Help), "help");
         Click(d->Control("Button9"));
         Expect(WaitUntil([&] { return Visible(d->Top(ProgramWindow::AutoConnect)); }, 10000),
                "no auto-connect");
         d->Shot(d->Top(ProgramWindow::AutoConnect), "auto_connect");
         Expect(d->missing_shots.empty(), d->missing_shots.empty() ? "" : d->missing_shots.front());
       }},
      {"desktop: closing the main window ends zarvik.exe",
       [d] {
         PostMessageA(d->Main(), WM_CLOSE, 0, 0);
         Expect(WaitForSingleObject(d->process.hProcess, 20000) == WAIT_OBJECT_0,
                "zarvik.exe still running");
         DWORD code = 1;
         GetExitCodeProcess(d->process.hProcess, &code);
         ExpectEq(static_cast<int>(code), 0, "exit code");
       }},
  };
}

// Practice mode: the built-in simulated client inside zarvik.exe, attached as a real one is.
std::vector<Case> PracticeCases(std::shared_ptr<Desktop> d) {
  return {
      {"desktop --sim: zarvik.exe lists the simulated client, attaches and plays",
       [d] {
         d->Start();
         Click(d->Control("Button1"));
         const HWND list = d->ShownClientList("no simulated client in \"Select Tibia\"");
         const int height = static_cast<int>(SendTimed(list, LB_GETITEMHEIGHT, 0));
         ClickAt(list, 8, height / 2);
         Expect(WaitUntil(
                    [&] {
                      const std::string player = TextOf(d->Control("Label3"));
                      return player.size() > std::string("Player: ").size();
                    },
                    15000),
                "\"Player: \" names nobody");
         // Practice mode offers all five games from the start, as its scenario lists.
         Expect(Checked(d->Control("CheckBox18")) && Checked(d->Control("CheckBox21")),
                "the scenario's settings are not applied");
         const int64_t before = d->PacketsSent();
         Click(d->Control("CheckBox5"));
         Expect(WaitUntil([&] { return d->PacketsSent() > before; }, 60000),
                "no packet sent to the simulated client");
         // The World window, from the main window's button: live with the simulated world.
         HWND world_button = GetDlgItem(d->Main(), win::gui::kWorldButtonId);
         Expect(world_button != nullptr, "no \"World\" button in practice mode");
         ExpectEq(TextOf(world_button), std::string("World"), "the button's caption");
         Click(world_button);
         HWND world = nullptr;
         Expect(WaitUntil(
                    [&] {
                      world = ProcessWindow(d->Pid(), "TWorld");
                      return world && Visible(world);
                    },
                    10000),
                "no World window");
         ExpectEq(TextOf(world), std::string("World"), "the World window's title");
         RECT area{};
         GetClientRect(world, &area);
         Expect(area.right > 300 && area.bottom > 200, "the World window is too small to show");
         PostMessageA(world, WM_CLOSE, 0, 0);
         Expect(WaitUntil([&] { return !Visible(world); }, 5000), "the World window stayed open");
         PostMessageA(d->Main(), WM_CLOSE, 0, 0);
         Expect(WaitForSingleObject(d->process.hProcess, 20000) == WAIT_OBJECT_0,
                "zarvik.exe --sim still running");
       }},
  };
}

}  // namespace

std::vector<Case> PracticeDesktopCases(const std::string& exe) {
  auto desktop = std::make_shared<Desktop>();
  desktop->exe = exe;
  desktop->options = "--sim";
  return PracticeCases(desktop);
}

std::vector<Case> DesktopCases(const std::string& exe, const std::string& shots) {
  auto desktop = std::make_shared<Desktop>();
  desktop->exe = exe;
  desktop->shots = shots;
  return Cases(desktop);
}

}  // namespace zarvik::wintest
