#pragma once
// The program's windows over one Tcore, created in the program's fixed order (main window,
// client selection, debug log, help, auto-connect) and refreshed after every handler of the
// stand. The Tcore must outlive them.
#include <functional>
#include <memory>

#include "win/gui/main_window.h"
#include "win/gui/metrics.h"
#include "win/gui/small_windows.h"
#include "view/world_model.h"
#include "win/gui/win32_ui.h"
#include "win/gui/world_window.h"

namespace zarvik::win::gui {

class ProgramWindows {
 public:
  ProgramWindows(app::Tcore& core, Win32Ui& ui, std::function<void()> nudge);
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  void Refresh();
  MainWindow& main() { return *main_; }
  // Practice mode: the "World" window, and the main window's button that opens it.
  void AddWorld(view::PracticeWorld world);

 private:
  app::Tcore& core_;
  Win32Ui& ui_;
  Metrics metrics_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<ClientWindow> klienty_;
  std::unique_ptr<LogWindow> debugger_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<ConnecterWindow> connecter_;
  std::unique_ptr<WorldWindow> world_;
};

}  // namespace zarvik::win::gui
