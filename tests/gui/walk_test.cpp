// The whole walk through the desktop program's windows: "Start", the choice of the client, the
// character's name, "Enabled", and players' bets played and paid, with the message count rising
// and the debug log window showing what the stand did. The stand plays against the simulated
// client on a virtual clock; the widgets are the real ones.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/ledger.h"
#include "common/convert.h"
#include "gui/modal.h"
#include "gui/practice_stand.h"
#include "gui/tdebugger_window.h"
#include "gui/tfklienty_window.h"

namespace zarvik::gui::testing {
namespace {

class Walk : public ::testing::Test {
 protected:
  int PacketsSent() { return StrToInt(stand.Main<QLabel>("Label25")->text().toStdString()); }
  QString LogShown() { return stand.windows().debugger().Memo()->toPlainText(); }
  // Plays on until the stand has paid a win, at most `limit_ms` of virtual time.
  const game::RoundRecord* PlayUntilPaidWin(int64_t limit_ms) {
    for (int64_t played = 0; played < limit_ms; played += 10000) {
      stand.RunFor(10000);
      for (const game::RoundRecord& round : stand.core().ledger().Rounds()) {
        if (round.result == game::RoundResult::Win && round.paid > 0) return &round;
      }
    }
    return nullptr;
  }

  PracticeStand stand;
};

TEST_F(Walk, StartChooseEnableAndPlay) {
  stand.Click("Button2");  // the debug log open from the beginning
  stand.StartAndChooseFirstClient();
  EXPECT_FALSE(stand.windows().klienty().isVisible());
  EXPECT_FALSE(stand.Main<QPushButton>("Button1")->isEnabled());
  EXPECT_EQ(stand.Main<QLabel>("Label3")->text().toStdString(),
            "Player: " + stand.client().world().self().name);
  EXPECT_TRUE(LogShown().contains("Client HWND: "));
  EXPECT_TRUE(LogShown().contains(" as base module address"));
  EXPECT_TRUE(stand.ui.boxes.empty());

  stand.Main<QCheckBox>("CheckBox5")->click();
  ASSERT_TRUE(stand.core().main().Checked("CheckBox5")) << "the Enabled checks refused";
  const int sent_before = PacketsSent();

  const game::RoundRecord* win = PlayUntilPaidWin(15 * 60 * 1000);
  ASSERT_NE(win, nullptr) << "no bet was won and paid in 15 virtual minutes";
  EXPECT_GT(PacketsSent(), sent_before);
  EXPECT_EQ(stand.Main<QLabel>("Label25")->text().toStdString(), std::to_string(PacketsSent()));
  const QString log = LogShown();
  EXPECT_TRUE(log.contains("Say: "));
  EXPECT_TRUE(log.contains(" LAST STATE: "));
  EXPECT_TRUE(log.contains("PAYOUT"));
  EXPECT_TRUE(log.contains(QString::fromStdString("Player: " + win->command)));
  EXPECT_TRUE(stand.Main<QLabel>("Label2")->text().startsWith("Uptime: "));
  EXPECT_TRUE(stand.Main<QLabel>("Label10")->text().startsWith("Last roll: "));
  EXPECT_EQ(stand.Main<QLabel>("sLabelFX1")->text(), stand.Main<QLabel>("Label3")->text());
  EXPECT_TRUE(stand.ui.Texts(true).empty());
}

TEST_F(Walk, StartStaysDisabledAndTheListCanBeShownAgainBeforeAChoice) {
  stand.Click("Button1");
  stand.windows().klienty().close();
  EXPECT_TRUE(stand.Main<QPushButton>("Button1")->isEnabled());
  stand.Click("Button1");
  EXPECT_TRUE(stand.windows().klienty().isVisible());
  QListWidget* list = stand.windows().klienty().listClients();
  list->clearSelection();
  // A click beside the entries chooses nothing.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(5, list->viewport()->height() - 3));
  EXPECT_TRUE(stand.windows().klienty().isVisible());
  EXPECT_FALSE(stand.core().state().Attached());

  stand.StartAndChooseFirstClient();
  EXPECT_TRUE(stand.core().state().Attached());
  stand.Click("Button1");  // disabled now: nothing happens
  EXPECT_FALSE(stand.windows().klienty().isVisible());
}

TEST_F(Walk, RefreshListsTheClassNamedInClassname) {
  stand.Click("Button1");
  QListWidget* list = stand.windows().klienty().listClients();
  ASSERT_EQ(list->count(), 1);
  EXPECT_TRUE(list->item(0)->text().startsWith("$"));
  QLineEdit* classname = stand.Main<QLineEdit>("Edit17");
  classname->selectAll();
  QTest::keyClicks(classname, "otherclass");
  stand.windows().klienty().findChild<QPushButton*>("Button1")->click();
  EXPECT_EQ(list->count(), 0);
}

TEST_F(Walk, ABadSettingShowsTheErrorBoxAndTheProgramGoesOn) {
  stand.StartAndChooseFirstClient();
  stand.Main<QCheckBox>("CheckBox5")->click();
  QLineEdit* min_bid = stand.Main<QLineEdit>("Edit5");
  min_bid->selectAll();
  QTest::keyClicks(min_bid, "5x");
  stand.RunFor(1000);
  ASSERT_FALSE(stand.ui.Texts(true).empty());
  EXPECT_EQ(stand.ui.Texts(true).front(), "'5x' is not a valid integer value");
  min_bid->selectAll();
  QTest::keyClicks(min_bid, "500");
  const size_t errors = stand.ui.Texts(true).size();
  stand.RunFor(5000);
  EXPECT_EQ(stand.ui.Texts(true).size(), errors);
}

TEST(WalkTitles, NicknameOnTitleRenamesTheMainWindowAndTheBoxes) {
  QtUi boxes;
  PracticeStand stand(sim::DefaultScenario(), &boxes);
  stand.StartAndChooseFirstClient();
  stand.Main<QCheckBox>("CheckBox25")->click();
  stand.RunFor(1000);
  const QString name = QString::fromStdString(stand.client().world().self().name);
  EXPECT_EQ(stand.main().windowTitle(), name);
  QString box_title;
  WhenModalOpens([&](QWidget* modal) {
    box_title = modal->windowTitle();
    qobject_cast<QMessageBox*>(modal)->accept();
  });
  boxes.ShowMessage("Save Completed");
  EXPECT_EQ(box_title, name);
}

}  // namespace
}  // namespace zarvik::gui::testing
