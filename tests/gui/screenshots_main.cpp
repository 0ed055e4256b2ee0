// zarvik-screenshots: renders every page of the main window and the other windows to PNG files,
// from a stand that has played a few virtual minutes against the simulated client in practice
// mode.
//
//   xvfb-run -a build/bin/zarvik-screenshots docs/screenshots
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTabWidget>
#include <cstdio>

#include "app/control_settings.h"
#include "gui/practice_stand.h"
#include "gui/qt_text.h"
#include "gui/tconnecter_window.h"
#include "gui/tdebugger_window.h"
#include "gui/tfklienty_window.h"
#include "gui/thilfe_window.h"
#include "view/layout_plan.h"

namespace {

using namespace zarvik::gui;

bool Save(QWidget& widget, const QDir& dir, const QString& name) {
  QApplication::processEvents();
  const QString path = dir.filePath(name + ".png");
  if (!widget.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// File names of the pages: their captions in lower case without the dot ("Adv." is adv.png).
QString PageFile(const QString& caption) { return caption.toLower().remove(QLatin1Char('.')); }

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots"));
  if (!QDir().mkpath(dir.path())) return 1;

  // Practice mode as the program starts it: the scenario's settings, then "Start" and "Enabled".
  const zarvik::sim::Scenario scenario = zarvik::sim::DefaultScenario();
  testing::PracticeStand stand(scenario);
  zarvik::app::Tcore& core = stand.core();
  core.Run(
      [&] { zarvik::app::ApplyControlValues(core.main(), core.connecter(), scenario.settings); });
  stand.StartAndChooseFirstClient();
  stand.Main<QCheckBox>("CheckBox5")->click();
  stand.RunFor(12 * 60 * 1000);
  stand.core().FormActivate();  // what the window manager's activation does on a desktop
  TcoreWindow& main = stand.main();
  main.resize(main.sizeHint());

  bool ok = true;
  QTabWidget* tabs = main.PageControl();
  for (int i = 0; i < tabs->count(); ++i) {
    // The HUD page's tab is hidden in the program; it is opened here only to be pictured.
    const bool hidden = !tabs->isTabVisible(i);
    tabs->setTabVisible(i, true);
    tabs->setCurrentIndex(i);
    ok = Save(main, dir, PageFile(tabs->tabText(i))) && ok;
    tabs->setTabVisible(i, !hidden);
  }
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tabText(i) == ToQ(zarvik::view::kStartPage)) tabs->setCurrentIndex(i);
  }
  ok = Save(main, dir, "main") && ok;

  ProgramWindows& windows = stand.windows();
  windows.klienty().show();
  ok = Save(windows.klienty(), dir, "select_tibia") && ok;
  windows.debugger().show();
  ok = Save(windows.debugger(), dir, "debug_log") && ok;
  windows.help().show();
  ok = Save(windows.help(), dir, "help") && ok;
  windows.connecter().show();
  ok = Save(windows.connecter(), dir, "auto_connect") && ok;
  return ok ? 0 : 1;
}
