#pragma once
// The main window, Tcore: the rows of buttons and status above and below the tab pages, every
// control of the catalogue made and placed by the view layer's plan and bound to the stand's
// main form, the History page, and the stand's timers on SetTimer. Its caption and the pages'
// gate follow the stand after each handler; closing it ends the program.
#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "view/layout_plan.h"
#include "view/main_buttons.h"
#include "view/timer_mirror.h"
#include "win/gui/binding.h"
#include "win/gui/controls.h"
#include "win/gui/layout.h"
#include "win/gui/metrics.h"
#include "win/gui/window_base.h"

namespace zarvik::app {
class Tcore;
}

namespace zarvik::win::gui {

class HistoryPage;

class MainWindow : public WindowBase {
 public:
  // `nudge`, when given, runs every view::Host::kNudgeMs (the simulated world moving on).
  MainWindow(app::Tcore& core, const Metrics& metrics, view::WindowRequests requests,
             std::function<void()> nudge);
  ~MainWindow() override;

  void Refresh();
  HWND Widget(std::string_view name) const { return controls_.Widget(name); }
  // A button of the program's own after the last control of the top rows (practice mode's
  // "World").
  void AddButton(int id, std::string_view caption, std::function<void()> pressed);

 protected:
  LRESULT Handle(UINT message, WPARAM w, LPARAM l) override;

 private:
  struct Page {
    HWND window;
    int tab;  // -1: the page's tab is hidden
  };
  void Build();
  int PlaceRows(const view::Rows& rows, int y, int width);
  void ShowPage(int tab);
  bool OnCommand(HWND control, int code);
  bool OnNotify(const NMHDR& header);
  void OnTimer(UINT_PTR id);
  std::vector<size_t> TicksQueuedWith(size_t index);

  app::Tcore& core_;
  const Metrics& metrics_;
  view::WindowRequests requests_;
  std::function<void()> nudge_;
  ControlSet controls_;
  TabControl tabs_;
  std::vector<Page> pages_;
  std::unique_ptr<HistoryPage> history_;
  std::vector<std::pair<HWND, std::function<void()>>> own_buttons_;
  std::unique_ptr<Binding> binding_;
  std::unique_ptr<view::TimerMirror> timers_;
};

}  // namespace zarvik::win::gui
