#pragma once
// The program's windows over one Tcore, created in the program's fixed order (main window,
// client selection, debug log, help, auto-connect) and refreshed after every handler of the
// stand. The Tcore must outlive them.
#include <memory>

#include "view/world_model.h"

namespace zarvik::app {
class Tcore;
}

namespace zarvik::gui {

class QtUi;
class TcoreWindow;
class TfklientyWindow;
class TdebuggerWindow;
class ThilfeWindow;
class TconnecterWindow;
class WorldWindow;

class ProgramWindows {
 public:
  // `ui`, when given, takes its title from the stand and its dialogs' parent from the main
  // window.
  explicit ProgramWindows(app::Tcore& core, QtUi* ui = nullptr);
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  // Brings every window up to date with the stand: caption, gates, which windows are shown.
  void Refresh();
  // Practice mode: the "World" window, and the main window's button that opens it.
  void AddWorld(view::PracticeWorld world);

  TcoreWindow& main() { return *main_; }
  TfklientyWindow& klienty() { return *klienty_; }
  TdebuggerWindow& debugger() { return *debugger_; }
  ThilfeWindow& help() { return *help_; }
  TconnecterWindow& connecter() { return *connecter_; }
  WorldWindow* world() { return world_; }  // nullptr outside practice mode

 private:
  app::Tcore& core_;
  QtUi* ui_;
  // The other windows belong to the main window, which deletes them with itself.
  std::unique_ptr<TcoreWindow> main_;
  TfklientyWindow* klienty_ = nullptr;
  TdebuggerWindow* debugger_ = nullptr;
  ThilfeWindow* help_ = nullptr;
  TconnecterWindow* connecter_ = nullptr;
  WorldWindow* world_ = nullptr;
};

}  // namespace zarvik::gui
