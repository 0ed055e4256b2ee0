// The desktop program left alone for a night, under the offscreen platform: its real windows,
// its real Qt message boxes (modal, each with its own nested loop) and nobody to close them. The
// stand's timers are fired on a virtual clock by a pump that delivers each tick the way the
// timer bridge does (queued, outside any timer event), so a night takes seconds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <map>
#include <memory>
#include <set>

#include "app/tcore.h"
#include "gui/practice_stand.h"
#include "gui/program_windows.h"
#include "gui/qt_ui.h"
#include "gui/test_services.h"
#include "model/virtual_loop.h"
#include "support/night.h"

namespace zarvik::gui::testing {
namespace {

namespace night = test::night;

class QtNight {
 public:
  QtNight() : clock(night::kDusk), client(sim::MakeClient(night::Scenario(), clock)) {
    core = std::make_unique<app::Tcore>(
        app::Services{*client, *client, clock, ui, alarm, secrets, ShippedAddresses()});
    windows = std::make_unique<ProgramWindows>(*core, &ui);
    windows->main().show();
    ui.SetExitHandler([this](int code) { Exit(code); });
  }

  // Runs until the program ends or `limit_ms` from now; boxes are never closed by anyone.
  void RunNight(std::vector<std::pair<int64_t, std::function<void()>>> events, int64_t limit_ms) {
    const int64_t start = clock.MonotonicMs();
    for (auto& [at, event] : events) schedule.emplace(start + at, std::move(event));
    limit = start + limit_ms;
    QTimer pump;
    pump.setInterval(0);
    QObject::connect(&pump, &QTimer::timeout, [this] { Pump(); });
    pump.start();
    QEventLoop night;
    QObject::connect(&pump, &QTimer::timeout, &night, [&night, this] {
      if (done && !QApplication::activeModalWidget()) night.quit();
    });
    night.exec();
  }

  model::VirtualClock clock;
  QtUi ui;
  CountingAlarm alarm;
  ReversibleSecrets secrets;
  std::unique_ptr<sim::SimClient> client;
  std::unique_ptr<app::Tcore> core;
  std::unique_ptr<ProgramWindows> windows;
  std::optional<int> exit_code;
  int64_t exit_ms = -1;
  size_t most_open_with_one_text = 0;
  std::set<QString> texts_shown;
  size_t boxes_shown = 0;

 private:
  // One step of the night per pass of the event loop: the boxes open now are counted, then the
  // next event or tick is delivered, queued like the timer bridge's ticks.
  void Pump() {
    if (done) {
      // What the handler that ended the program would still do never happens in the program:
      // a box it opens is closed unseen.
      CloseBoxes();
      return;
    }
    CountOpenBoxes();
    if (pending) return;
    model::Timer* timer = core->timers().NextDue();
    const bool event_first =
        !schedule.empty() && (!timer || schedule.begin()->first <= timer->DueMs());
    const int64_t at = event_first ? schedule.begin()->first : timer ? timer->DueMs() : limit;
    if (at > limit) {
      done = true;
      return;
    }
    pending = true;
    QMetaObject::invokeMethod(
        windows->main().window(),
        [this, event_first, timer, at] {
          pending = false;
          clock.AdvanceTo(at);
          if (event_first) {
            auto event = std::move(schedule.begin()->second);
            schedule.erase(schedule.begin());
            core->Run(event);
          } else if (timer->Active() && timer->DueMs() <= clock.MonotonicMs()) {
            timer->Fire();
          }
        },
        Qt::QueuedConnection);
  }

  void CountOpenBoxes() {
    std::map<QString, size_t> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      most_open_with_one_text = std::max(most_open_with_one_text, ++open[box->text()]);
      if (seen.insert(box).second) {
        ++boxes_shown;
        texts_shown.insert(box->text());
      }
    }
  }

  // The program ends here: every box still open is closed, which lets their loops return.
  void Exit(int code) {
    exit_code = code;
    exit_ms = clock.MonotonicMs();
    done = true;
    CloseBoxes();
  }

  static void CloseBoxes() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) box->reject();
    }
  }

  std::multimap<int64_t, std::function<void()>> schedule;
  std::set<QMessageBox*> seen;
  int64_t limit = 0;
  bool pending = false;
  bool done = false;
};

TEST(UnattendedNightQt, OneBoxPerTextThePlayGoesOnOnceMendedAndTheProgramEndsAtTheExitTime) {
  QtNight f;
  std::vector<int64_t> rounds;
  f.core->ledger().AddListener([&](const game::RoundRecord& r) { rounds.push_back(r.virtual_ms); });
  night::SetUp(*f.core);
  f.core->Button1Click();
  f.core->ChooseClient(0);
  f.core->SetEnabledBox(true);
  const int64_t start = f.clock.MonotonicMs();
  f.RunNight(night::Events(*f.core, *f.client), night::kLength);

  EXPECT_EQ(f.exit_code, 0);
  EXPECT_EQ((f.exit_ms - start) / night::kMinute, night::kExitAt / night::kMinute);
  EXPECT_EQ(f.most_open_with_one_text, 1u);
  EXPECT_EQ(f.boxes_shown, f.texts_shown.size()) << "no text was shown twice";
  EXPECT_TRUE(f.texts_shown.count(QString::fromUtf8(night::kBadMinBid)));
  EXPECT_LE(f.boxes_shown, 5u);

  using night::RoundsBetween;
  const auto at = [start](int64_t t) { return start + t; };
  EXPECT_GT(RoundsBetween(rounds, at(0), at(night::kBadSettingAt)), 10u);
  EXPECT_EQ(
      RoundsBetween(rounds, at(night::kBadSettingAt + night::kMinute), at(night::kSettingMendedAt)),
      0u);
  EXPECT_GT(RoundsBetween(rounds, at(night::kSettingMendedAt), at(night::kKickAt)), 5u);
  EXPECT_GT(
      RoundsBetween(rounds, at(night::kPasswordMendedAt + 5 * night::kMinute), at(night::kExitAt)),
      100u)
      << "the stand plays again once the password is mended";
}

}  // namespace
}  // namespace zarvik::gui::testing
