#pragma once
// The program's windows in the order the program creates them, with the names a test finds
// them by and their titles, and the fixed controls of the windows that the catalogue does not
// hold (client list, log, help). The main window's title is the stand's caption, which the stand
// may change; the others keep theirs.
#include <string_view>
#include <vector>

namespace zarvik::view {

enum class ProgramWindow { Main, SelectClient, DebugLog, Help, AutoConnect };

struct WindowPlan {
  ProgramWindow window;
  std::string_view object_name;  // Tcore, Tfklienty, ...
  std::string_view title;        // "" for the main window: the stand's caption
};

// Main window, client selection, debug log, help, auto-connect.
const std::vector<WindowPlan>& ProgramWindows();
const WindowPlan& PlanOf(ProgramWindow window);

// A control of a window outside the catalogue.
struct FixedControl {
  ProgramWindow window;
  std::string_view name;
  std::string_view caption;
};
const std::vector<FixedControl>& FixedControls();
// The caption of a fixed control; "" for none.
std::string_view FixedCaption(ProgramWindow window, std::string_view name);

// "Select Tibia"
inline constexpr std::string_view kClientList = "listClients";
inline constexpr std::string_view kClientRefresh = "Button1";
// "Debug Log"
inline constexpr std::string_view kLogMemo = "Memo1";
inline constexpr std::string_view kLogSave = "Button1";
inline constexpr std::string_view kLogClear = "Button2";
// "Help"
inline constexpr std::string_view kHelpGroup = "GroupBox1";
inline constexpr std::string_view kHelpImage = "Image1";
inline constexpr std::string_view kHelpMemo = "Memo1";
// The main window's tab control.
inline constexpr std::string_view kPageControl = "PageControl1";
// The debug log window's first size, in pixels at 96 dpi.
inline constexpr int kLogWidth = 640;
inline constexpr int kLogHeight = 360;
// The help text box's width in average characters.
inline constexpr int kHelpMemoChars = 66;

}  // namespace zarvik::view
