#include "view/window_list.h"

#include "app/help_texts.h"

namespace zarvik::view {

const std::vector<WindowPlan>& ProgramWindows() {
  static const std::vector<WindowPlan> windows = {
      {ProgramWindow::Main, "Tcore", ""},
      {ProgramWindow::SelectClient, "Tfklienty", "Select Tibia"},
      {ProgramWindow::DebugLog, "Tdebugger", "Debug Log"},
      {ProgramWindow::Help, "Thilfe", app::kHelpCaption},
      {ProgramWindow::AutoConnect, "Tconnecter", "Auto-Connect"},
  };
  return windows;
}

const WindowPlan& PlanOf(ProgramWindow window) {
  for (const WindowPlan& plan : ProgramWindows()) {
    if (plan.window == window) return plan;
  }
  return ProgramWindows().front();
}

const std::vector<FixedControl>& FixedControls() {
  using W = ProgramWindow;
  static const std::vector<FixedControl> controls = {
      {W::Main, kPageControl, ""},
      {W::SelectClient, kClientList, ""},
      {W::SelectClient, kClientRefresh, "Refresh"},
      {W::DebugLog, kLogMemo, ""},
      {W::DebugLog, kLogSave, "Save"},
      {W::DebugLog, kLogClear, "Clear"},
      {W::Help, kHelpGroup, app::kHelpGroupCaption},
      {W::Help, kHelpImage, ""},
      {W::Help, kHelpMemo, ""},
  };
  return controls;
}

std::string_view FixedCaption(ProgramWindow window, std::string_view name) {
  for (const FixedControl& control : FixedControls()) {
    if (control.window == window && control.name == name) return control.caption;
  }
  return {};
}

}  // namespace zarvik::view
