// The help window and the "Info" box: fixed content, shown on demand, never editable.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "app/help_texts.h"
#include "gui/containers_picture.h"
#include "gui/practice_stand.h"
#include "gui/thilfe_window.h"
#include "support/help_lines.h"

namespace zarvik::gui::testing {
namespace {

TEST(ContainersPicture, SizeColourDepthAndContent) {
  const QImage image = DrawContainersPicture();
  EXPECT_EQ(image.size(), QSize(187, 242));
  EXPECT_EQ(image.format(), QImage::Format_RGB888);
  EXPECT_EQ(image.depth(), 24);
  // The white numbers stand in a column right of the container windows.
  int white_in_margin = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 150; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == QColor(Qt::white)) ++white_in_margin;
    }
  }
  EXPECT_GT(white_in_margin, 20);
}

class HelpWindow : public ::testing::Test {
 protected:
  PracticeStand stand;
  ThilfeWindow& help() { return stand.windows().help(); }
};

TEST_F(HelpWindow, HelpButtonShowsTheSameWindowAgain) {
  stand.Click("Button3");
  EXPECT_TRUE(help().isVisible());
  EXPECT_FALSE(help().isModal());
  help().close();
  EXPECT_FALSE(help().isVisible());
  stand.Click("Button3");
  EXPECT_TRUE(help().isVisible());
  EXPECT_EQ(help().Image()->pixmap(Qt::ReturnByValue).size(), QSize(187, 242));
}

TEST_F(HelpWindow, TextIsTheFourteenLinesReadOnlyAndScrollable) {
  QPlainTextEdit* memo = help().Memo();
  const QStringList lines = memo->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 14);
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(lines[i], QString::fromUtf8(test::ExpectedHelpLines()[i].c_str())) << i;
  }
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QTest::keyClicks(memo, "typed");
  EXPECT_EQ(memo->toPlainText().split('\n').size(), 14);
  EXPECT_FALSE(memo->toPlainText().contains("typed"));
}

TEST_F(HelpWindow, InfoButtonShowsThePlaceholderListOnce) {
  stand.Click("Button1");  // the Messages page can be operated
  stand.Click("Button7");
  ASSERT_EQ(stand.ui.boxes.size(), 1u);
  EXPECT_FALSE(stand.ui.boxes[0].error);
  EXPECT_EQ(stand.ui.boxes[0].text, app::InfoText());
  EXPECT_EQ(stand.ui.boxes[0].text,
            "Commands for Zarvik:\r\n%player% - Player nickname\r\n%min% - Result Min Bid\r\n"
            "%max% - Result Max Bid\r\n%payout% - Result payout\r\n"
            "%win% - Result amount of money won by a player");
}

TEST_F(HelpWindow, InfoButtonWaitsForStartLikeTheRestOfItsPage) {
  stand.Click("Button7");
  EXPECT_TRUE(stand.ui.boxes.empty());
}

}  // namespace
}  // namespace zarvik::gui::testing
