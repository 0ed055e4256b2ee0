#include "win/gui/control_ids.h"

#include <array>

#include "view/history_texts.h"
#include "view/layout_plan.h"

namespace zarvik::win::gui {
namespace {

constexpr std::array<std::string_view, 12> kHistoryControls = {
    view::kHistoryViews,  view::kHistoryTaken,    view::kHistoryPaid,
    view::kHistoryNet,    view::kHistoryMismatch, view::kHistorySaveCsv,
    view::kHistoryRecent, view::kHistorySession,  view::kHistorySessionLine,
    view::kHistoryRounds, view::kHistoryGames,    view::kHistoryChartName};

}  // namespace

int ControlId(model::Window window, std::string_view name) {
  int row = 0;
  for (const model::ControlSpec& entry : model::Catalogue()) {
    if (entry.window != window) continue;
    if (entry.name == name) {
      return (window == model::Window::Main ? kMainIdBase : kConnecterIdBase) + row;
    }
    ++row;
  }
  return 0;
}

int FixedControlId(view::ProgramWindow window, std::string_view name) {
  const auto& fixed = view::FixedControls();
  for (size_t i = 0; i < fixed.size(); ++i) {
    if (fixed[i].window == window && fixed[i].name == name)
      return kFixedIdBase + static_cast<int>(i);
  }
  return 0;
}

int HistoryControlId(std::string_view name) {
  for (size_t i = 0; i < kHistoryControls.size(); ++i) {
    if (kHistoryControls[i] == name) return kHistoryIdBase + static_cast<int>(i);
  }
  return 0;
}

int PageId(std::string_view caption) {
  const auto& pages = view::Pages();
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].caption == caption) return kPageIdBase + static_cast<int>(i);
  }
  return caption == view::kHistoryPage ? kPageIdBase + static_cast<int>(pages.size()) : 0;
}

}  // namespace zarvik::win::gui
