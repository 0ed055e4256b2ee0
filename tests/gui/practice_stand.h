#pragma once
// The desktop program's real windows over a stand that plays against the simulated client on a
// virtual clock: every handler runs for real, the waits take no time, and the boxes and dialogs
// go to a recording Ui. The stand's timers are fired by the virtual loop, not by QTimers.
#include <QWidget>
#include <memory>
#include <string>

#include "app/tcore.h"
#include "gui/program_windows.h"
#include "gui/qt_ui.h"
#include "gui/tcore_window.h"
#include "gui/test_services.h"
#include "model/virtual_loop.h"
#include "model/watched_clock.h"
#include "sim/scenario.h"
#include "sim/sim_client.h"

namespace zarvik::gui::testing {

// The addresses file shipped with the program, matching the simulated client's layout.
std::string ShippedAddresses();

class PracticeStand {
 public:
  // `title_ui`, when given, is wired to the windows as the desktop program wires its Qt Ui;
  // `journal`, when given, is where the stand keeps its books (none by default).
  explicit PracticeStand(const sim::Scenario& scenario = sim::DefaultScenario(),
                         QtUi* title_ui = nullptr, app::JournalPlace journal = {});

  app::Tcore& core() { return *core_; }
  ProgramWindows& windows() { return *windows_; }
  TcoreWindow& main() { return windows_->main(); }
  sim::SimClient& client() { return *client_; }

  // A control of the main window, cast to its widget class; fails the test when absent.
  template <class W>
  W* Main(const std::string& name) {
    return qobject_cast<W*>(main().Control(name));
  }
  // Clicks a main-window button (as the user would: nothing when it is disabled).
  void Click(const std::string& name);
  // Fires the stand's timers for `ms` of virtual time.
  void RunFor(int64_t ms);
  // "Start", then the first entry of "Select Tibia", clicked with the mouse.
  void StartAndChooseFirstClient();
  // Practice mode's world, as the desktop program's host hands it to the World window.
  view::PracticeWorld practice() { return {*client_, watched}; }

  model::VirtualClock clock;
  model::WatchedClock watched{clock};  // the stand waits on it, as in the desktop program
  RecordingUi ui;
  CountingAlarm alarm;
  ReversibleSecrets secrets;

 private:
  std::unique_ptr<sim::SimClient> client_;
  std::unique_ptr<app::Tcore> core_;
  std::unique_ptr<ProgramWindows> windows_;
};

}  // namespace zarvik::gui::testing
