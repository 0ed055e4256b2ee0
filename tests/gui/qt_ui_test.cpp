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

#include "gui/modal.h"
#include "gui/timer_bridge.h"
#include "platform/clock.h"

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

TEST(QtUiBoxes, TimersFireWhileABoxIsOpen) {
  HandClock clock;
  model::Timers timers([&clock] { return clock.MonotonicMs(); });
  for (const auto& timer : timers.All()) timer->SetEnabled(false);
  int ticks = 0;
  timers.Timer5().SetHandler([&] { ++ticks; });
  timers.Timer5().SetInterval(1);
  timers.Timer5().SetEnabled(true);
  TimerBridge bridge(timers);

  QtUi ui;
  int ticks_inside = 0;
  WhenModalOpens([&](QWidget* modal) {
    // Close the box only once the timer has ticked inside its loop.
    auto* wait = new QTimer();
    wait->setInterval(0);
    QObject::connect(wait, &QTimer::timeout, [&, wait, modal] {
      if (ticks < 2) return;
      ticks_inside = ticks;
      wait->stop();
      wait->deleteLater();
      qobject_cast<QMessageBox*>(modal)->accept();
    });
    wait->start();
  });
  ui.ShowMessage("Zarvik have problem to detect dice! ");
  EXPECT_GE(ticks_inside, 2);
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
    EXPECT_EQ(DefaultSuffix(filter), suffix) << filter;
  }
}

}  // namespace
}  // namespace zarvik::gui
