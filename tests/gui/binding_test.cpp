// The widgets and the stand's forms agree both ways: a user's edit reaches the form through the
// stand's handlers (click rules included), and every change of the form, whoever makes it,
// shows in the widget without being taken for a user's edit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "gui/form_binding.h"
#include "gui/practice_stand.h"
#include "gui/tconnecter_window.h"
#include "gui/up_down.h"

namespace zarvik::gui::testing {
namespace {

class Binding : public ::testing::Test {
 protected:
  void SetUp() override { stand.Click("Button1"); }  // the pages can be operated
  model::Form& form() { return stand.core().main(); }

  // Counts the form's change notifications per control.
  void CountChanges() {
    form().AddListener([this](const std::string& name) { ++changes[name]; });
  }

  PracticeStand stand;
  std::map<std::string, int> changes;
};

TEST_F(Binding, TypingIntoAnEditSetsTheFormOnce) {
  CountChanges();
  QLineEdit* edit = stand.Main<QLineEdit>("Edit5");
  edit->selectAll();
  QTest::keyClicks(edit, "750");
  EXPECT_EQ(form().Text("Edit5"), "750");
  EXPECT_EQ(changes["Edit5"], 3);  // one change per typed character, no echo from the widget
  EXPECT_EQ(edit->text(), "750");
}

TEST_F(Binding, AnEditRespectsItsLimit) {
  QLineEdit* edit = stand.Main<QLineEdit>("Edit8");  // 3 characters
  edit->selectAll();
  QTest::keyClicks(edit, "12345");
  EXPECT_EQ(form().Text("Edit8"), "123");
}

// A loaded advert of 130 characters: the stand says all of it, so the box shows all of it; the
// limit stops typing only, and the first keystroke must not replace the value with a cut one.
TEST_F(Binding, ALoadedTextLongerThanTheLimitIsShownWholeAndOnlyTypingIsLimited) {
  const std::string loaded(130, 'a');
  form().SetText("Edit1", loaded);  // "Advert text:", 124 characters
  QLineEdit* edit = stand.Main<QLineEdit>("Edit1");
  EXPECT_EQ(edit->text().size(), 130);
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_X);
  EXPECT_EQ(form().Text("Edit1"), loaded) << "typing past the limit is refused";
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(form().Text("Edit1"), std::string(129, 'a'));
  edit->home(false);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(form().Text("Edit1"), std::string(128, 'a'));
  EXPECT_EQ(edit->text().size(), 128);
}

TEST_F(Binding, FormChangesShowInEveryKindOfWidget) {
  form().SetText("Edit1", "Come and play");
  form().SetChecked("CheckBox15", true);
  form().SetItemIndex("ComboBox1", 2);
  form().SetPosition("numberspayout", 7);
  form().SetLines("Memo1", {"one", "", "three"});
  form().SetText("Label3", "Player: Someone");
  form().SetEnabled("Button4", false);
  EXPECT_EQ(stand.Main<QLineEdit>("Edit1")->text(), "Come and play");
  EXPECT_TRUE(stand.Main<QCheckBox>("CheckBox15")->isChecked());
  EXPECT_EQ(stand.Main<QComboBox>("ComboBox1")->currentText(), "80%");
  EXPECT_EQ(stand.Main<QSlider>("numberspayout")->value(), 7);
  EXPECT_EQ(stand.Main<QPlainTextEdit>("Memo1")->toPlainText(), "one\n\nthree");
  EXPECT_EQ(stand.Main<QLabel>("Label3")->text(), "Player: Someone");
  EXPECT_FALSE(stand.main().Control("Button4")->isEnabled());
}

TEST_F(Binding, ShowingAValueIsNotAnEdit) {
  CountChanges();
  form().SetPosition("numberspayout", 5);  // the slider's rule writes Edit14 once
  form().SetLines("Memo1", {"a", "b"});
  form().SetText("Edit1", "x");
  EXPECT_EQ(changes["numberspayout"], 1);
  EXPECT_EQ(changes["Edit14"], 1);
  EXPECT_EQ(changes["Memo1"], 1);
  EXPECT_EQ(changes["Edit1"], 1);
}

TEST_F(Binding, NorthAndSouthClearEachOtherThroughTheirClicks) {
  QCheckBox* north = stand.Main<QCheckBox>("CheckBox1");
  QCheckBox* south = stand.Main<QCheckBox>("CheckBox2");
  ASSERT_TRUE(south->isChecked());
  north->click();
  EXPECT_TRUE(form().Checked("CheckBox1"));
  EXPECT_FALSE(form().Checked("CheckBox2"));
  EXPECT_FALSE(south->isChecked());
  south->click();
  EXPECT_TRUE(south->isChecked());
  EXPECT_FALSE(north->isChecked());
  south->click();  // both cleared is allowed
  EXPECT_FALSE(north->isChecked());
  EXPECT_FALSE(south->isChecked());
}

TEST_F(Binding, SliderAtTwentyShowsAThousandPercent) {
  QSlider* slider = stand.Main<QSlider>("numberspayout");
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_End);
  EXPECT_EQ(form().Position("numberspayout"), 20);
  EXPECT_EQ(stand.Main<QLineEdit>("Edit14")->text(), "1000%");
  QTest::keyClick(slider, Qt::Key_Home);
  EXPECT_EQ(stand.Main<QLineEdit>("Edit14")->text(), "100%");
}

TEST_F(Binding, PayoutChoiceByItemAndByTypedText) {
  QComboBox* box = stand.Main<QComboBox>("ComboBox1");
  box->setCurrentIndex(3);
  emit box->activated(3);
  EXPECT_EQ(form().ItemIndex("ComboBox1"), 3);
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), "55%");
  EXPECT_EQ(form().ItemIndex("ComboBox1"), -1);
  EXPECT_EQ(form().Text("ComboBox1"), "55%");
  form().SetItemIndex("ComboBox1", 7);  // outside the items: nothing selected, box empty
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_EQ(box->currentText(), "");
}

TEST_F(Binding, UpDownClickRewritesTheOutfitLabelButALoadedPositionDoesNot) {
  auto* up_down = stand.Main<UpDown>("UpDown1");
  QLabel* label = stand.Main<QLabel>("Label22");
  QToolButton* up = up_down->findChild<QToolButton*>("up");
  ASSERT_NE(up, nullptr);
  up->click();
  EXPECT_EQ(form().Position("UpDown1"), 6);
  EXPECT_EQ(label->text(), "Outfit time: 6");
  form().SetPosition("UpDown1", 30);  // as a settings file sets it
  EXPECT_EQ(up_down->Position(), 30);
  EXPECT_EQ(label->text(), "Outfit time: 6");
  up->click();
  EXPECT_EQ(label->text(), "Outfit time: 31");
}

TEST_F(Binding, UpDownStopsAtItsRange) {
  auto* up_down = stand.Main<UpDown>("UpDown1");
  QToolButton* down = up_down->findChild<QToolButton*>("down");
  for (int i = 0; i < 10; ++i) down->click();
  EXPECT_EQ(form().Position("UpDown1"), 1);
  EXPECT_EQ(stand.Main<QLabel>("Label22")->text(), "Outfit time: 1");
}

TEST_F(Binding, HudMemoEditsKeepEveryLine) {
  QPlainTextEdit* memo = stand.Main<QPlainTextEdit>("Memo1");
  ASSERT_EQ(form().Lines("Memo1").size(), 11u);  // the default ends in two empty lines
  EXPECT_EQ(SplitMemo(memo->toPlainText()), form().Lines("Memo1"));
  memo->moveCursor(QTextCursor::Start);
  QTest::keyClicks(memo, "My ");
  EXPECT_EQ(form().Lines("Memo1").front(), "My Zarvik");
  EXPECT_EQ(form().Lines("Memo1").size(), 11u);
}

TEST_F(Binding, AutoConnectBoxesAndEditsReachTheirForm) {
  TconnecterWindow& window = stand.windows().connecter();
  auto* enabled = qobject_cast<QCheckBox*>(window.Control("sCheckBox6"));
  enabled->click();
  EXPECT_TRUE(stand.core().connecter().Checked("sCheckBox6"));
  auto* name = qobject_cast<QLineEdit*>(window.Control("name"));
  name->selectAll();
  QTest::keyClicks(name, "account");
  EXPECT_EQ(stand.core().connecter().Text("name"), "account");
  stand.core().connecter().SetText("sEdit3", "1,2,3");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.Control("sEdit3"))->text(), "1,2,3");
}

TEST_F(Binding, ReadOnlyDisplaysCannotBeTypedInto) {
  for (const char* name : {"Edit14", "Edit3"}) {
    QLineEdit* edit = stand.Main<QLineEdit>(name);
    const std::string before = form().Text(name);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(form().Text(name), before) << name;
  }
}

TEST(MemoLines, SplitAndJoinAreInverse) {
  const std::vector<std::vector<std::string>> cases = {
      {""}, {"a"}, {"a", ""}, {"", "", ""}, {"Zarvik", "", "Last win: %win%", "", ""}};
  for (const auto& lines : cases) EXPECT_EQ(SplitMemo(JoinMemo(lines)), lines);
}

}  // namespace
}  // namespace zarvik::gui::testing
