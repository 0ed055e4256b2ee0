// zarvik: the desktop program. Creates the stand over this machine's host, its windows in their
// fixed order, the QTimers that drive the stand's timers, and runs the event loop until the main
// window closes.
#include <QApplication>
#include <QTimer>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/tcore.h"
#include "gui/host.h"
#include "gui/program_windows.h"
#include "gui/qt_ui.h"
#include "gui/tcore_window.h"
#include "gui/timer_bridge.h"

int main(int argc, char** argv) {
  using namespace zarvik;
  QApplication application(argc, argv);
  gui::HostOptions options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = gui::ParseHostOptions(args, options)) {
    std::cerr << "zarvik: " << *error << "\n" << gui::HostUsage();
    return 2;
  }
  if (options.help) {
    std::cout << gui::HostUsage();
    return 0;
  }

  gui::QtUi ui;
  std::unique_ptr<gui::Host> host;
  try {
    host = gui::MakeHost(options);
  } catch (const std::exception& e) {
    // Without its client or its message library the stand cannot run at all.
    ui.ShowError(e.what());
    return 1;
  }

  app::Tcore core({host->os(), host->library(), host->clock(), ui, host->sound(), host->secrets()});
  gui::ProgramWindows windows(core, &ui);
  windows.main().show();
  gui::TimerBridge timers(core.timers());
  QTimer nudge;
  QObject::connect(&nudge, &QTimer::timeout, [&host] { host->Nudge(); });
  nudge.start(gui::Host::kNudgeMs);
  return application.exec();
}
