// "Save" and "Load " from the main window: the file dialogs (answered by the recording Ui), the
// files written, and the loaded values showing in every widget, click rules included.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "common/file_io.h"
#include "common/text.h"
#include "gui/practice_stand.h"
#include "gui/tconnecter_window.h"
#include "gui/up_down.h"

namespace zarvik::gui::testing {
namespace {

class SettingsDialogs : public ::testing::Test {
 protected:
  std::string Path(const char* name) { return dir.filePath(name).toLocal8Bit().toStdString(); }
  std::vector<std::string> FileLines(const std::string& path) {
    return SplitLines(ReadFileBytes(path));
  }

  QTemporaryDir dir;
  PracticeStand stand;
};

TEST_F(SettingsDialogs, SaveAsksForATxtFileAndWritesItWithItsCompanion) {
  const std::string path = Path("stand.txt");
  stand.ui.Answer(path);
  stand.Click("Button6");
  EXPECT_EQ(stand.ui.filters, std::vector<std::string>{"*.txt"});
  EXPECT_EQ(stand.ui.Texts(false), std::vector<std::string>{"Save Completed"});
  const std::vector<std::string> lines = FileLines(path);
  ASSERT_EQ(lines.size(), 83u);
  EXPECT_EQ(lines.front(), "winid=100");
  EXPECT_EQ(lines[22], "bool9=0");
  EXPECT_EQ(FileLines(path + ".hud").size(), 11u);
}

TEST_F(SettingsDialogs, CancelledSaveWritesNothingAndSaysNothing) {
  stand.ui.Answer(std::nullopt);
  stand.Click("Button6");
  EXPECT_TRUE(stand.ui.boxes.empty());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SettingsDialogs, LoadedValuesShowInTheWidgetsOfAFreshRun) {
  stand.Click("Button1");  // the pages can be operated
  QLineEdit* advert = stand.Main<QLineEdit>("Edit1");
  advert->selectAll();
  QTest::keyClicks(advert, "Dice here=fast pay");
  stand.Main<QCheckBox>("CheckBox18")->click();
  stand.Main<QCheckBox>("CheckBox1")->click();  // North, which clears South
  stand.core().main().SetPosition("numberspayout", 6);
  stand.Main<QComboBox>("ComboBox1")->setCurrentIndex(2);
  emit stand.Main<QComboBox>("ComboBox1")->activated(2);
  auto* name = qobject_cast<QLineEdit*>(stand.windows().connecter().Control("name"));
  name->selectAll();
  QTest::keyClicks(name, "myaccount");
  auto* password = qobject_cast<QLineEdit*>(stand.windows().connecter().Control("password"));
  password->selectAll();
  QTest::keyClicks(password, "s3cret");
  const std::string path = Path("mine.txt");
  stand.ui.Answer(path);
  stand.Click("Button6");
  // The password is not written as typed.
  for (const std::string& line : FileLines(path)) EXPECT_EQ(line.find("s3cret"), std::string::npos);

  PracticeStand fresh;
  fresh.ui.Answer(path);
  fresh.Click("Button5");
  EXPECT_EQ(fresh.ui.filters, std::vector<std::string>{"*.txt"});
  EXPECT_TRUE(fresh.ui.Texts(true).empty());
  EXPECT_EQ(fresh.Main<QLineEdit>("Edit1")->text(), "Dice here=fast pay");
  EXPECT_TRUE(fresh.Main<QCheckBox>("CheckBox18")->isChecked());
  EXPECT_TRUE(fresh.Main<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_FALSE(fresh.Main<QCheckBox>("CheckBox2")->isChecked());
  EXPECT_EQ(fresh.Main<QSlider>("numberspayout")->value(), 6);
  EXPECT_EQ(fresh.Main<QLineEdit>("Edit14")->text(), "300%");  // the slider's rule ran
  EXPECT_EQ(fresh.Main<QComboBox>("ComboBox1")->currentText(), "80%");
  auto* fresh_name = qobject_cast<QLineEdit*>(fresh.windows().connecter().Control("name"));
  auto* fresh_password = qobject_cast<QLineEdit*>(fresh.windows().connecter().Control("password"));
  EXPECT_EQ(fresh_name->text(), "myaccount");
  EXPECT_EQ(fresh_password->text(), "s3cret");
}

TEST_F(SettingsDialogs, LoadedOutfitTimeLeavesItsLabel) {
  const std::string path = Path("outfit.txt");
  stand.core().main().SetPosition("UpDown1", 42);
  stand.ui.Answer(path);
  stand.Click("Button6");

  PracticeStand fresh;
  fresh.ui.Answer(path);
  fresh.Click("Button5");
  EXPECT_EQ(fresh.Main<UpDown>("UpDown1")->Position(), 42);
  EXPECT_EQ(fresh.Main<QLabel>("Label22")->text(), "Outfit time: 5");
}

TEST_F(SettingsDialogs, ABadBooleanStopsTheLoadInTheErrorBox) {
  const std::string path = Path("bad.txt");
  WriteFileBytes(path, "Edit1=kept\r\nxxa30=changed\r\npipa=7\r\nbool9=yes\r\n");
  stand.ui.Answer(path);
  stand.Click("Button5");
  EXPECT_EQ(stand.ui.Texts(true), std::vector<std::string>{"'yes' is not a valid boolean value"});
  EXPECT_EQ(stand.Main<QLineEdit>("Edit1")->text(), "kept");  // set before the failing step
  EXPECT_EQ(stand.Main<UpDown>("UpDown1")->Position(), 7);
  EXPECT_FALSE(stand.Main<QCheckBox>("CheckBox5")->isChecked());
}

TEST_F(SettingsDialogs, CancelledLoadChangesNothing) {
  stand.ui.Answer(std::nullopt);
  stand.Click("Button5");
  EXPECT_TRUE(stand.ui.boxes.empty());
  EXPECT_EQ(stand.Main<QLineEdit>("Edit1")->text(), "[H/L] %payout% payout! Min %min%k - %max%k.");
}

}  // namespace
}  // namespace zarvik::gui::testing
