// The windows as the program starts: every control of the catalogue on its page and group,
// the gates closed until "Start", the hidden HUD tab, the captions and the bold texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "gui/practice_stand.h"
#include "gui/qt_text.h"
#include "gui/tconnecter_window.h"
#include "gui/tdebugger_window.h"
#include "gui/tfklienty_window.h"
#include "gui/thilfe_window.h"
#include "view/layout_plan.h"

namespace zarvik::gui::testing {
namespace {

using model::Kind;

// The tab page a widget stands on, or nullptr outside the pages.
QWidget* PageOf(QTabWidget* tabs, QWidget* widget) {
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->widget(i)->isAncestorOf(widget)) return tabs->widget(i);
  }
  return nullptr;
}

QGroupBox* GroupOf(QWidget* widget) {
  for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
    if (auto* box = qobject_cast<QGroupBox*>(up)) return box;
  }
  return nullptr;
}

class WindowsAtStart : public ::testing::Test {
 protected:
  PracticeStand stand;
};

TEST_F(WindowsAtStart, EveryMainControlStandsOnItsPageAndGroup) {
  QTabWidget* tabs = stand.main().PageControl();
  for (const model::ControlSpec& entry : model::Catalogue()) {
    if (entry.window != model::Window::Main) continue;
    SCOPED_TRACE(std::string(entry.name));
    QWidget* widget = stand.main().Control(std::string(entry.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->objectName(), ToQ(entry.name));
    QWidget* page = PageOf(tabs, widget);
    if (entry.page.empty()) {
      EXPECT_EQ(page, nullptr);
      continue;
    }
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(tabs->tabText(tabs->indexOf(page)), ToQ(entry.page));
    const view::Placement& placement = view::PlacementOf(entry.window, entry.name);
    const std::string_view group = placement.group.empty() ? entry.group : placement.group;
    if (!group.empty() && !view::IsLabelControl(entry.window, entry.name)) {
      ASSERT_NE(GroupOf(widget), nullptr);
      EXPECT_EQ(GroupOf(widget)->title(), ToQ(group));
    }
  }
}

TEST_F(WindowsAtStart, EveryAutoConnectControlIsInItsWindow) {
  TconnecterWindow& window = stand.windows().connecter();
  for (const model::ControlSpec& entry : model::Catalogue()) {
    if (entry.window != model::Window::Connecter) continue;
    QWidget* widget = window.Control(std::string(entry.name));
    ASSERT_NE(widget, nullptr) << entry.name;
    EXPECT_TRUE(window.isAncestorOf(widget)) << entry.name;
  }
  EXPECT_EQ(window.windowTitle(), "Auto-Connect");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.Control("password"))->echoMode(), QLineEdit::Password);
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.Control("sEdit1"))->text(), "10:10");
}

TEST_F(WindowsAtStart, PagesAndEnabledAreClosedUntilStart) {
  EXPECT_FALSE(stand.main().PageControl()->isEnabled());
  EXPECT_FALSE(stand.Main<QCheckBox>("CheckBox5")->isEnabled());
  EXPECT_FALSE(stand.Main<QCheckBox>("CheckBox5")->isChecked());
  // The box cannot be ticked by a click while it is disabled.
  stand.Main<QCheckBox>("CheckBox5")->click();
  EXPECT_FALSE(stand.core().main().Checked("CheckBox5"));

  stand.Click("Button1");
  EXPECT_TRUE(stand.main().PageControl()->isEnabled());
  EXPECT_TRUE(stand.Main<QCheckBox>("CheckBox5")->isEnabled());
  EXPECT_TRUE(stand.windows().klienty().isVisible());
  EXPECT_TRUE(stand.Main<QPushButton>("Button1")->isEnabled());  // until a client is chosen
}

TEST_F(WindowsAtStart, OptionsPageIsActiveAndHudTabIsHidden) {
  QTabWidget* tabs = stand.main().PageControl();
  ASSERT_EQ(tabs->count(), 8);
  EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Options");
  const char* captions[] = {"Messages", "Options", "Info", "Payout",
                            "HUD",      "Other",   "Adv.", "History"};
  for (int i = 0; i < tabs->count(); ++i) {
    EXPECT_EQ(tabs->tabText(i), captions[i]);
    EXPECT_EQ(tabs->widget(i)->objectName(), QString("TabSheet%1").arg(i + 1));
    EXPECT_EQ(tabs->isTabVisible(i), i != 4) << captions[i];
  }
  // The HUD's controls exist and hold their values though nobody can reach them.
  EXPECT_EQ(stand.Main<QLineEdit>("xpos")->text(), "40");
}

TEST_F(WindowsAtStart, CaptionsHintsAndStatus) {
  EXPECT_EQ(stand.main().windowTitle(), "Tibia Zarvik 2.99");
  EXPECT_EQ(stand.Main<QLabel>("Label13")->text(), "Packets sent:");
  EXPECT_EQ(stand.Main<QLabel>("Label25")->text(), "0");
  EXPECT_EQ(stand.Main<QPushButton>("Button5")->text(), "Load ");
  EXPECT_TRUE(stand.Main<QPushButton>("Button8")->isHidden());
  EXPECT_FALSE(stand.Main<QPushButton>("Button4")->isHidden());
  EXPECT_EQ(stand.Main<QLabel>("LabelHintTop")->text(), "Open your bp first, then choose client!");
  EXPECT_EQ(stand.Main<QLabel>("LabelHintBottom")->text(), "Stay always on right side of dp");
  EXPECT_EQ(stand.Main<QLabel>("LabelHintBug")->text(), "Found bug? PM Admins!");
  for (const char* bold : {"CheckBox5", "LabelHintTop", "LabelHintBottom"}) {
    EXPECT_TRUE(stand.main().Control(bold)->font().bold()) << bold;
  }
  EXPECT_FALSE(stand.main().Control("LabelHintBug")->font().bold());
}

TEST_F(WindowsAtStart, FixedTextsOfThePages) {
  auto texts = [&](const char* page) {
    QStringList all;
    QTabWidget* tabs = stand.main().PageControl();
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->tabText(i) != page) continue;
      for (QLabel* label : tabs->widget(i)->findChildren<QLabel*>()) all << label->text();
      for (QGroupBox* box : tabs->widget(i)->findChildren<QGroupBox*>()) all << box->title();
    }
    return all;
  };
  const QStringList other = texts("Other");
  for (const char* text : {"Tibia Version", "Basing on confguration in addresses.txt file",
                           "Tibia Version: ", "Accept Items", "Wait for 3.0 version"}) {
    EXPECT_TRUE(other.contains(text)) << text;
  }
  const QStringList adv = texts("Adv.");
  ASSERT_TRUE(adv.contains("Do not edit this settings if you don't know how!"));
  for (QLabel* label : stand.main().findChildren<QLabel*>()) {
    if (label->text() == "Do not edit this settings if you don't know how!") {
      EXPECT_TRUE(label->font().bold());
    }
  }
  EXPECT_TRUE(texts("Payout").contains("(100 is 1cc)"));
  EXPECT_TRUE(texts("Options").contains("Position: "));
}

TEST_F(WindowsAtStart, OtherWindowsAreCreatedHiddenWithTheirCaptions) {
  EXPECT_FALSE(stand.windows().klienty().isVisible());
  EXPECT_FALSE(stand.windows().debugger().isVisible());
  EXPECT_FALSE(stand.windows().help().isVisible());
  EXPECT_FALSE(stand.windows().connecter().isVisible());
  EXPECT_EQ(stand.windows().klienty().windowTitle(), "Select Tibia");
  EXPECT_EQ(stand.windows().debugger().windowTitle(), "Debug Log");
  EXPECT_EQ(stand.windows().help().windowTitle(), "Help");
}

TEST_F(WindowsAtStart, ButtonsOpenTheirWindows) {
  stand.Click("Button2");
  EXPECT_TRUE(stand.windows().debugger().isVisible());
  EXPECT_TRUE(stand.core().DebugWindowVisible());
  stand.windows().debugger().close();
  EXPECT_FALSE(stand.core().DebugWindowVisible());

  stand.Click("Button9");
  EXPECT_TRUE(stand.windows().connecter().isVisible());
  stand.windows().connecter().close();
  stand.Click("Button9");
  EXPECT_TRUE(stand.windows().connecter().isVisible());
}

TEST_F(WindowsAtStart, ActivatingTheMainWindowShowsTheAddressTableVersion) {
  stand.core().main().SetText("Label37", "");
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&stand.main(), &activate);
  EXPECT_EQ(stand.Main<QLabel>("Label37")->text(), ToQ(stand.core().tadr().Version()));
  EXPECT_FALSE(stand.core().tadr().Version().empty());
}

}  // namespace
}  // namespace zarvik::gui::testing
