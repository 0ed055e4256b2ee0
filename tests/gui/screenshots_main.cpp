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
#include "gui/world_window.h"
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

// A round in the middle of its payout: coins dropped onto the counter a moment ago.
bool PayingOut(const zarvik::picture::WorldScene& scene) {
  using zarvik::picture::SquareRole;
  const auto* me = scene.Square(SquareRole::kCharacter);
  const auto* counter = scene.Square(SquareRole::kCounter);
  for (const auto& arrow : scene.arrows) {
    if (arrow.from_column == me->column && arrow.from_row == me->row &&
        arrow.to_column == counter->column && arrow.to_row == counter->row && arrow.age < 0.5) {
      return scene.CreatureOn(SquareRole::kSpot) != nullptr;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots"));
  if (!QDir().mkpath(dir.path())) return 1;

  // Practice mode as the program starts it: the scenario's settings, then "Start" and "Enabled".
  const zarvik::sim::Scenario scenario = zarvik::sim::DefaultScenario();
  testing::PracticeStand stand(scenario);
  stand.windows().AddWorld(stand.practice());  // practice mode: the main window's "World"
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

  // The World window caught in a round, as it looks in on the stand's waits.
  WorldWindow& world = *windows.world();
  bool caught = false;
  world.SetOnLook([&](const zarvik::picture::WorldScene& scene) {
    if (caught || !PayingOut(scene)) return;
    caught = true;
    const QString path = dir.filePath("world.png");
    ok = world.grab().save(path) && ok;
    std::printf("%s\n", qPrintable(path));
  });
  world.Open();
  world.resize(world.NaturalSize());
  for (int64_t played = 0; !caught && played < 10 * 60 * 1000; played += 1000) stand.RunFor(1000);
  if (!caught) std::fprintf(stderr, "no payout within ten more minutes to picture\n");
  return ok && caught ? 0 : 1;
}
