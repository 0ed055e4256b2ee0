// The debug log window shows the stand's log as it grows, whether or not it was open, and its
// buttons save and clear the log itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "gui/practice_stand.h"
#include "gui/tdebugger_window.h"

namespace zarvik::gui::testing {
namespace {

class DebugLogWindow : public ::testing::Test {
 protected:
  TdebuggerWindow& window() { return stand.windows().debugger(); }
  QStringList Shown() { return window().Memo()->toPlainText().split('\n', Qt::SkipEmptyParts); }
  void Press(const char* name) { window().findChild<QPushButton*>(name)->click(); }

  PracticeStand stand;
};

TEST_F(DebugLogWindow, LinesWrittenWhileClosedAreThereWhenItOpens) {
  stand.core().log().Add("written while closed");
  stand.Click("Button2");
  ASSERT_TRUE(window().isVisible());
  ASSERT_FALSE(Shown().isEmpty());
  EXPECT_TRUE(Shown().back().endsWith(": written while closed"));
  stand.core().log().Add("first line\r\nsecond line");
  EXPECT_TRUE(Shown()[Shown().size() - 2].endsWith(": first line"));
  EXPECT_EQ(Shown().back(), "second line");
  EXPECT_EQ(static_cast<size_t>(Shown().size()), stand.core().log().Lines().size());
}

TEST_F(DebugLogWindow, ClearEmptiesTheWindowAndTheLog) {
  stand.core().log().Add("old");
  Press("Button2");
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_TRUE(stand.core().log().Lines().empty());
  stand.core().log().Add("new");
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown().front().endsWith(": new"));
}

TEST_F(DebugLogWindow, SaveWritesDbgTxtInTheWorkingDirectory) {
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  stand.core().log().Add("saved line");
  Press("Button1");
  Press("Button2");
  QFile saved(dir.filePath("dbg.txt"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().endsWith("saved line\r\n"));
  saved.close();
  Press("Button1");  // after "Clear", an empty file
  EXPECT_EQ(QFile(dir.filePath("dbg.txt")).size(), 0);
  QDir::setCurrent(before);
}

TEST_F(DebugLogWindow, TheWindowCannotBeEdited) {
  EXPECT_TRUE(window().Memo()->isReadOnly());
  EXPECT_EQ(window().Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

}  // namespace
}  // namespace zarvik::gui::testing
