// The Qt dialogs and boxes: modal with a nested loop in which the stand's timers keep firing,
// the application's title on every box, the "*.txt" filter, cancel as "no file".
#include "gui/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "gui/modal.h"
#include "gui/timer_bridge.h"
#include "platform/clock.h"
#include "view/user_edits.h"

namespace zarvik::gui {
namespace {

using testing::WhenModalOpens;

TEST(QtUiBoxes, MessageBoxCarriesTheTitleAndTheTextWithoutCarriageReturns) {
  QtUi ui;
  ui.SetTitleSource([] { return std::string("Some Name"); });
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::Question;
  WhenModalOpens([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    box->accept();
  });
  ui.ShowMessage("line one\r\nline two");
  EXPECT_EQ(title, "Some Name");
  EXPECT_EQ(text, "line one\nline two");
  EXPECT_EQ(icon, QMessageBox::NoIcon);
}

TEST(QtUiBoxes, ErrorBoxIsCritical) {
  QtUi ui;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  WhenModalOpens([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    icon = box->icon();
    title = box->windowTitle();
    box->accept();
  });
  ui.ShowError("'x' is not a valid integer value");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(title, "Tibia Zarvik Pro");
}

// A clock whose time the test moves by hand, so that the model timer is due at once.
class HandClock : public platform::Clock {
 public:
  platform::LocalTime Now() override { return {}; }
  int64_t MonotonicMs() override { return now; }
  void Sleep(int64_t ms) override { now += ms; }
  int64_t now = 0;
};

// The box is opened by a timer's own handler, as the stand's boxes are: Qt does not deliver a
// QTimer again while its timeout slot has not returned, so the bridge must not run the handler
// inside that slot, or the timer that raised a box would stop until somebody closed it.
TEST(QtUiBoxes, TheTimerWhoseHandlerOpenedTheBoxKeepsFiringInsideIt) {
  HandClock clock;
  model::Timers timers([&clock] { return clock.MonotonicMs(); });
  for (const auto& timer : timers.All()) timer->SetEnabled(false);
  QtUi ui;
  int own_ticks = 0, other_ticks = 0, own_inside = 0, other_inside = 0;
  bool open = false;
  timers.Timer5().SetHandler([&] {
    ++own_ticks;
    if (open || own_ticks > 1) return;
    open = true;
    WhenModalOpens([&](QWidget* modal) {
      auto* wait = new QTimer();
      wait->setInterval(1);
      auto polls = std::make_shared<int>(0);
      QObject::connect(wait, &QTimer::timeout, [&, wait, modal, polls] {
        // Closed anyway after a while, so that a held timer fails the test instead of hanging.
        if ((own_ticks < 4 || other_ticks < 3) && ++*polls < 2000) return;
        own_inside = own_ticks - 1;
        other_inside = other_ticks;
        wait->stop();
        wait->deleteLater();
        qobject_cast<QMessageBox*>(modal)->accept();
      });
      wait->start();
    });
    ui.ShowMessage("Zarvik have problem to detect dice! ");
    open = false;
  });
  timers.Timer1().SetHandler([&] { ++other_ticks; });
  for (model::Timer* timer : {&timers.Timer5(), &timers.Timer1()}) {
    timer->SetInterval(1);
    timer->SetEnabled(true);
  }
  TimerBridge bridge(timers);
  while (own_ticks == 0 || open) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_GE(own_inside, 3);
  EXPECT_GE(other_inside, 3);
}

TEST(QtUiDialogs, OpenDialogOffersTheFilterAndReturnsTheChosenFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("stand.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QtUi ui;
  QStringList filters;
  WhenModalOpens([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides its override
  });
  const auto chosen = ui.OpenFileDialog("*.txt");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QString::fromLocal8Bit(chosen->c_str()), path);
  EXPECT_EQ(filters, QStringList{"*.txt (*.txt)"});
}

TEST(QtUiDialogs, CancelMeansNoFile) {
  QtUi ui;
  WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(ui.OpenFileDialog("*.txt").has_value());
  WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(ui.SaveFileDialog("*.txt").has_value());
}

TEST(QtUiDialogs, SaveDialogAddsTheExtensionToABareName) {
  QTemporaryDir dir;
  QtUi ui;
  WhenModalOpens([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->setDirectory(dir.path());
    dialog->selectFile("mystand");
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides its override
  });
  const auto chosen = ui.SaveFileDialog("*.txt");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QString::fromLocal8Bit(chosen->c_str()), dir.filePath("mystand.txt"));
}

TEST(QtUiExit, EndsThroughTheExitHandler) {
  QtUi ui;
  std::optional<int> code;
  ui.SetExitHandler([&](int c) { code = c; });
  ui.ExitProcess(0);
  EXPECT_EQ(code, 0);
}

TEST(QtUiFilters, QtFormOfTheDialogFilter) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"*.txt", "*.txt (*.txt)", "txt"},
      {"Text (*.txt)", "Text (*.txt)", ""},
      {"*.*", "*.* (*.*)", ""},
      {"*", "* (*)", ""},
      {"", "", ""},
  };
  for (const auto& [filter, qt, suffix] : cases) {
    EXPECT_EQ(QtFilter(filter), qt) << filter;
    EXPECT_EQ(view::DefaultSuffix(filter), suffix) << filter;
  }
}

}  // namespace
}  // namespace zarvik::gui
