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
#include "gui/program_windows.h"
#include "gui/qt_ui.h"
#include "gui/tcore_window.h"
#include "gui/timer_bridge.h"
#include "view/host.h"
#include "view/practice_settings.h"

int main(int argc, char** argv) {
  using namespace zarvik;
  // The usage needs no display; everything else waits until Qt has taken its own options.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::cout << view::HostUsage();
      return 0;
    }
  }
  QApplication application(argc, argv);
  view::HostOptions options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = view::ParseHostOptions(args, options)) {
    std::cerr << "zarvik: " << *error << "\n" << view::HostUsage();
    return 2;
  }

  gui::QtUi ui;
  std::unique_ptr<view::Host> host;
  try {
    host = view::MakeHost(options);
  } catch (const std::exception& e) {
    // Without its client or its message library the stand cannot run at all.
    std::cerr << "zarvik: " << e.what() << "\n";
    ui.ShowError(e.what());
    return 1;
  }

  app::Tcore core(view::DesktopServices(*host, ui));
  view::ApplyPracticeSettings(core, *host);
  // While the stand waits the windows paint and take the close button; the keys and clicks for
  // the controls wait with the stand.
  core.SetWaitPump([] {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
  });
  gui::ProgramWindows windows(core, &ui);
  if (auto practice = host->Practice()) windows.AddWorld(*practice);
  windows.main().show();
  gui::TimerBridge timers(core.timers());
  QTimer nudge;
  QObject::connect(&nudge, &QTimer::timeout, [&host, &nudge] {
    // Nothing may leave a Qt slot by an exception; a world that cannot move on stays put and
    // moves at the stand's next call instead.
    try {
      host->Nudge();
    } catch (const std::exception& e) {
      std::cerr << "zarvik: the simulated client stopped moving on its own: " << e.what() << "\n";
      nudge.stop();
    }
  });
  if (host->NeedsNudges()) nudge.start(view::Host::kNudgeMs);
  return application.exec();
}
