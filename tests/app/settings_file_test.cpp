#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>

#include "app/fake_secrets.h"
#include "app/stored_password.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "common/text.h"

namespace zarvik::app {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using model::Form;
using model::Window;

// Scripted dialog answers (nullopt: the user cancels) and every box the code shows.
class FakeUi : public platform::Ui {
 public:
  std::deque<std::optional<std::string>> open_answers, save_answers;
  Lines filters, messages, errors;

  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  std::optional<std::string> OpenFileDialog(const std::string& filter) override {
    return Answer(open_answers, filter);
  }
  std::optional<std::string> SaveFileDialog(const std::string& filter) override {
    return Answer(save_answers, filter);
  }
  void ExitProcess(int) override { ADD_FAILURE() << "the settings never end the program"; }

 private:
  std::optional<std::string> Answer(std::deque<std::optional<std::string>>& answers,
                                    const std::string& filter) {
    filters.push_back(filter);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected dialog";
      return std::nullopt;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// One run of the program as far as the settings go: the two windows, the store, the outside.
struct Session {
  Form main{Window::Main};
  Form connecter{Window::Connecter};
  SettingsStore saver;

  // Checking "North" clears "South" and the reverse, as the main window does.
  void InstallPositionRule() {
    main.SetRule("CheckBox1", [this] {
      if (main.Checked("CheckBox1")) main.SetChecked("CheckBox2", false);
    });
    main.SetRule("CheckBox2", [this] {
      if (main.Checked("CheckBox2")) main.SetChecked("CheckBox1", false);
    });
  }
};

// One change to a file: the line of `key` replaced by `line` ("" drops it), or added.
struct Edit {
  std::string key, line;
};

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() /
           ("zarvik-settings-" + std::to_string(random()) + "-" + std::to_string(random()));
    fs::create_directories(dir_);
    run_.InstallPositionRule();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  Lines FileLines(const std::string& name) const { return SplitLines(ReadFileBytes(Path(name))); }
  void WriteLines(const std::string& name, const Lines& lines) const {
    WriteFileBytes(Path(name), SettingsStore::LinesToBytes(lines));
  }

  void Save(Session& run, const std::string& name) {
    ui_.save_answers.push_back(Path(name));
    Button6Click(run.main, run.connecter, run.saver, ui_, secrets_);
  }
  void Load(Session& run, const std::string& name) {
    ui_.open_answers.push_back(Path(name));
    Button5Click(run.main, run.connecter, run.saver, ui_, secrets_);
  }
  // Loads and returns the message of the system's error that stopped it, "" when none did.
  std::string LoadError(Session& run, const std::string& name) {
    try {
      Load(run, name);
    } catch (const Error& e) {
      return e.what();
    }
    return "";
  }

  // The lines a save right after start writes.
  Lines DefaultLines() {
    Session fresh;
    Save(fresh, "defaults.txt");
    return FileLines("defaults.txt");
  }
  // The default file with the edits made, in order; a line for a key it lacks goes at the end.
  Lines DefaultsWith(const std::vector<Edit>& edits) {
    Lines lines = DefaultLines();
    for (const Edit& edit : edits) {
      auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return LowerAscii(line.substr(0, line.find('='))) == LowerAscii(edit.key);
      });
      if (it == lines.end()) {
        if (!edit.line.empty()) lines.push_back(edit.line);
      } else if (edit.line.empty()) {
        lines.erase(it);
      } else {
        *it = edit.line;
      }
    }
    return lines;
  }

  fs::path dir_;
  FakeUi ui_;
  testing::FakeSecrets secrets_;
  Session run_;
};

const char* const kAdvert = "[H/L] %payout% payout! Min %min%k - %max%k.";

TEST_F(SettingsFile, SaveRightAfterStartWritesTheEightyThreeDefaultLines) {
  Save(run_, "stand.txt");
  const std::string a = kAdvert;
  const Lines expected = {
      "winid=100", "lostid=100", "resttime=120", "Edit1=" + a,
      "Edit6=Hi %player%! Do you want to get rich fast?", "Edit2=Min bid is %min%, max is %max%",
      "Edit9=You win %win%!", "Edit4=2949", "Edit5=500", "Edit7=10000", "Edit10=" + a,
      "Edit12=Wait a few seconds, restacking...", "Edit8=15", "Edit11=32", "Edit13=You lost!",
      "Edit15=9:59", "Edit16=10", "pipa=5", "xpos=40", "np=2", "hlp=0", "ypos=40",
      // Check boxes of the main window.
      "bool9=0", "bool51=0", "bool52=-1", "bool53=0", "bool55=-1", "bool56=-1", "bool57=0",
      "bool58=-1", "bool59=-1", "bool60=0", "bool61=0", "bool62=-1", "bool63=0", "bool64=-1",
      "bool66=-1", "bool67=0", "bool68=0", "bool70=0", "bool71=0", "bool72=0", "bool74=0",
      "bool106=0", "bool131=0",
      // Text boxes of the main window.
      "xxa28=Hi %player%! Do you want to get rich fast?", "xxa29=15", "xxa30=" + a,
      "xxa31=Min bid is %min%, max is %max%", "xxa32=You win %win%!", "xxa33=2949", "xxa35=" + a,
      "xxa36=32", "xxa37=Wait a few seconds, restacking...", "xxa38=You lost!", "xxa65=120",
      "xxa69=9:59", "xxa73=10", "xxa75=100", "xxa76=100", "xxa86=0", "xxa93=10000", "xxa94=500",
      "xxa97=100%", "xxa132=tibiaclient", "xxa133=$4c", "xxa134=200", "xxa135=500", "xxa136=700",
      "xxa137=600", "xxa138=300", "xxa139=600", "xxa140=500", "xxa141=0",
      // The auto-connect window.
      "sbool8=0", "sbool12=0", "sbool13=0", "sbool14=0", "sedit6=name",
      "sedit7=" + ProtectedPasswordValue(secrets_, "password").value(), "sedit9=10:10", "sedit10=0",
      "sedit11=0,0,0"};
  ASSERT_EQ(expected.size(), 83u);
  EXPECT_EQ(FileLines("stand.txt"), expected);
  EXPECT_EQ(ReadFileBytes(Path("stand.txt")).substr(0, 11), "winid=100\r\n");
  EXPECT_EQ(ReadFileBytes(Path("stand.txt.hud")),
            "Zarvik\r\n\r\nCurrent player:\r\n%player%\r\nSettings:\r\n"
            "Min/Max bid = %min%k/%max%k\r\nPayout = %payout%\r\n\r\nLast win: %win%\r\n\r\n\r\n");
  EXPECT_EQ(run_.saver.Lines(), expected);
  EXPECT_EQ(ui_.filters, Lines{"*.txt"});
  EXPECT_EQ(ui_.messages, Lines{"Save Completed"});
}

// Every stored control away from its default, as a user might leave them.
void ChangeEverything(Session& run) {
  Form& m = run.main;
  for (const char* box : {"Edit1", "Edit2", "Edit6", "Edit9", "Edit10", "Edit12", "Edit13",
                          "Edit15", "Edit17", "Edit18"}) {
    m.SetText(box, std::string("new ") + box + " = with \xE9 byte");
  }
  for (const char* box : {"winid",  "lostid", "resttime", "Edit3",  "Edit4",  "Edit5",  "Edit7",
                          "Edit8",  "Edit11", "Edit16",   "Edit19", "Edit20", "Edit21", "Edit22",
                          "Edit23", "Edit24", "Edit25",   "Edit26", "xpos",   "ypos"}) {
    m.SetText(box, std::to_string(m.Text(box).size() + 7));
  }
  m.SetText("Edit14", "350%");
  m.SetPosition("UpDown1", 42);
  m.SetPosition("numberspayout", 7);
  m.SetItemIndex("ComboBox1", 3);
  for (const std::string& name : m.Names()) {
    const auto& entry = *m.Value(name).entry;
    if (entry.kind == model::Kind::Check) m.SetChecked(name, !m.Checked(name));
  }
  m.SetLines("Memo1", {"one", "", "three"});
  Form& c = run.connecter;
  for (const char* box : {"ontime", "sCheckBox1", "sCheckBox5", "sCheckBox6"}) {
    c.SetChecked(box, true);
  }
  c.SetText("name", "account");
  c.SetText("password", "s3cret=pass");
  c.SetText("sEdit1", "9:5");
  c.SetText("sEdit2", "2");
  c.SetText("sEdit3", "32369,32241,7");
}

TEST_F(SettingsFile, SavedFileRestoresEveryStoredControlAndSavesBackTheSameLines) {
  Session first;  // without the North/South rule, so both boxes can hold any state
  ChangeEverything(first);
  Save(first, "a.txt");

  Session second;
  Load(second, "a.txt");
  for (const Form* form : {&first.main, &first.connecter}) {
    const Form& loaded = form == &first.main ? second.main : second.connecter;
    for (const std::string& name : form->Names()) {
      const auto& want = form->Value(name);
      const auto& got = loaded.Value(name);
      if (want.entry->kind == model::Kind::Label || want.entry->kind == model::Kind::Button) continue;
      EXPECT_EQ(got.text, want.text) << name;
      EXPECT_EQ(got.checked, want.checked) << name;
      EXPECT_EQ(got.position, want.position) << name;
      EXPECT_EQ(got.item_index, want.item_index) << name;
      EXPECT_EQ(got.lines, want.lines) << name;
    }
  }
  Save(second, "b.txt");
  EXPECT_EQ(ReadFileBytes(Path("b.txt")), ReadFileBytes(Path("a.txt")));
  EXPECT_EQ(ReadFileBytes(Path("b.txt.hud")), "one\r\n\r\nthree\r\n");
  EXPECT_EQ(ReadFileBytes(Path("a.txt")).find("s3cret"), std::string::npos);
}

TEST_F(SettingsFile, LoadSetsControlsInItsFixedOrder) {
  // Values unlike every default, so that every setter reports a change; the "xxa" value of a
  // box differs from its fixed-key value, so the second pass shows too.
  Lines lines;
  for (const char* key : {"resttime", "Edit1", "Edit2", "Edit9", "Edit4", "Edit5", "winid",
                          "lostid", "Edit6", "Edit7", "Edit10", "Edit12", "Edit8", "Edit11",
                          "Edit13", "Edit15", "Edit16", "xpos", "ypos"}) {
    lines.push_back(std::string(key) + "=fixed");
  }
  lines.insert(lines.end(), {"pipa=9", "np=9", "hlp=2"});
  // Every "bool" key must be there or the load stops; only 9, 52 and 55 leave their defaults.
  for (const char* line :
       {"bool9=-1", "bool51=0",  "bool52=0",  "bool53=0",  "bool55=0", "bool56=-1",
        "bool57=0", "bool58=-1", "bool59=-1", "bool60=0",  "bool61=0", "bool62=-1",
        "bool63=0", "bool64=-1", "bool66=-1", "bool67=0",  "bool68=0", "bool70=0",
        "bool71=0", "bool72=0",  "bool74=0",  "bool106=0", "bool131=0"}) {
    lines.push_back(line);
  }
  for (int n : {28, 29, 30, 31, 32,  33,  35,  36,  37,  38,  65,  69,  73,  75, 76,
                86, 93, 94, 97, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141}) {
    lines.push_back("xxa" + std::to_string(n) + "=generated");
  }
  lines.insert(lines.end(), {"sbool8=-1", "sbool12=0", "sbool13=0", "sbool14=1", "sedit6=n",
                             "sedit7=p", "sedit9=t", "sedit10=i", "sedit11=x"});
  WriteLines("order.txt", lines);
  WriteLines("order.txt.hud", {"hud"});

  Session run;
  Lines changes;
  run.main.AddListener([&](const std::string& name) { changes.push_back(name); });
  run.connecter.AddListener([&](const std::string& name) { changes.push_back("c:" + name); });
  Load(run, "order.txt");
  const Lines expected = {// The fixed keys.
                          "resttime", "Edit1", "Edit2", "Edit9", "UpDown1", "Edit4", "Edit5",
                          "winid", "lostid", "Edit6", "Edit7", "Edit10", "Edit12", "Edit8",
                          "Edit11", "Edit13", "Edit15", "Edit16", "numberspayout", "ComboBox1",
                          // The check boxes whose state changes, by number.
                          "CheckBox5", "CheckBox2", "CheckBox4",
                          // Text boxes by number.
                          "Edit6", "Edit8", "Edit1", "Edit2", "Edit9", "Edit4", "Edit10", "Edit11",
                          "Edit12", "Edit13", "resttime", "Edit15", "Edit16", "winid", "lostid",
                          "Edit3", "Edit7", "Edit5", "Edit14", "Edit17", "Edit18", "Edit19",
                          "Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26",
                          // The auto-connect window, check boxes first.
                          "c:ontime", "c:sCheckBox6", "c:name", "c:password", "c:sEdit1",
                          "c:sEdit2", "c:sEdit3",
                          // The HUD position and text last.
                          "xpos", "ypos", "Memo1"};
  EXPECT_EQ(changes, expected);
}

struct LoadCase {
  const char* name;
  std::vector<Edit> edits;
  std::function<void(const Session&)> check;
};

TEST_F(SettingsFile, LoadReadsEachValueFormAndForgivesWhatItMay) {
  const auto text = [](const char* control, std::string want) {
    return [=](const Session& s) { EXPECT_EQ(s.main.Text(control), want) << control; };
  };
  const auto position = [](const char* control, int want) {
    return [=](const Session& s) { EXPECT_EQ(s.main.Position(control), want) << control; };
  };
  const auto payout = [](int index, std::string shown) {
    return [=](const Session& s) {
      EXPECT_EQ(s.main.ItemIndex("ComboBox1"), index);
      EXPECT_EQ(s.main.Text("ComboBox1"), shown);
    };
  };
  const auto ticked = [](Window window, const char* control, bool want) {
    return [=](const Session& s) {
      const Form& form = window == Window::Main ? s.main : s.connecter;
      EXPECT_EQ(form.Checked(control), want) << control;
    };
  };
  const LoadCase cases[] = {
      {"keys match in any case", {{"xxa30", "XXA30=hello"}}, text("Edit1", "hello")},
      {"the xxa pass decides, a missing key empties the box",
       {{"Edit1", "Edit1=hello"}, {"xxa30", ""}},
       text("Edit1", "")},
      {"a value keeps its own '='", {{"xxa30", "xxa30=a=b"}}, text("Edit1", "a=b")},
      {"HUD position keeps its '='", {{"xpos", "xpos=1=2"}}, text("xpos", "1=2")},
      {"text as it is", {{"xxa69", "xxa69= 10:05 "}}, text("Edit15", " 10:05 ")},
      {"np above the slider", {{"np", "np=25"}}, position("numberspayout", 20)},
      {"np below the slider", {{"np", "np=0"}}, position("numberspayout", 2)},
      {"np not a number", {{"np", "np=x"}}, position("numberspayout", 2)},
      {"np missing", {{"np", ""}}, position("numberspayout", 2)},
      {"np in hex", {{"np", "np=$A"}}, position("numberspayout", 10)},
      {"pipa above the range", {{"pipa", "pipa=99"}}, position("UpDown1", 60)},
      {"pipa below the range", {{"pipa", "pipa=-5"}}, position("UpDown1", 1)},
      {"pipa zero", {{"pipa", "pipa=0"}}, position("UpDown1", 1)},
      {"pipa in hex", {{"pipa", "pipa=$1e"}}, position("UpDown1", 30)},
      {"hlp empty selects 90%", {{"hlp", "hlp="}}, payout(1, "90%")},
      {"hlp missing selects 90%", {{"hlp", ""}}, payout(1, "90%")},
      {"hlp last item", {{"hlp", "hlp=3"}}, payout(3, "70%")},
      {"hlp beyond the items", {{"hlp", "hlp=7"}}, payout(-1, "")},
      {"hlp of typed text", {{"hlp", "hlp=-1"}}, payout(-1, "")},
      {"bool True", {{"bool9", "bool9=True"}}, ticked(Window::Main, "CheckBox5", true)},
      {"bool fALSE", {{"bool52", "bool52=fALSE"}}, ticked(Window::Main, "CheckBox2", false)},
      {"bool any non-zero number",
       {{"bool60", "bool60=2"}},
       ticked(Window::Main, "CheckBox12", true)},
      {"bool hex zero", {{"bool56", "bool56=$0"}}, ticked(Window::Main, "CheckBox3", false)},
      {"sbool True", {{"sbool14", "sbool14=TRUE"}}, ticked(Window::Connecter, "sCheckBox6", true)},
      {"North then South ends South",
       {{"bool51", "bool51=-1"}, {"bool52", "bool52=-1"}},
       [](const Session& s) {
         EXPECT_FALSE(s.main.Checked("CheckBox1"));
         EXPECT_TRUE(s.main.Checked("CheckBox2"));
       }},
      {"North alone unticks South",
       {{"bool51", "bool51=-1"}, {"bool52", "bool52=0"}},
       [](const Session& s) {
         EXPECT_TRUE(s.main.Checked("CheckBox1"));
         EXPECT_FALSE(s.main.Checked("CheckBox2"));
       }},
      {"a plain password is taken as it is",
       {{"sedit7", "sedit7=hunter2"}},
       [](const Session& s) { EXPECT_EQ(s.connecter.Text("password"), "hunter2"); }},
      {"a broken protected password empties the box",
       {{"sedit7", "sedit7=enc:zz"}},
       [](const Session& s) { EXPECT_EQ(s.connecter.Text("password"), ""); }},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLines("case.txt", DefaultsWith(c.edits));
    Session session;
    session.InstallPositionRule();
    EXPECT_EQ(LoadError(session, "case.txt"), "");
    c.check(session);
  }
}

TEST_F(SettingsFile, LoadRunsTheRulesOfTheControlsItChanges) {
  int enabled_checks = 0, slider_moves = 0;
  run_.main.SetRule("CheckBox5", [&] { ++enabled_checks; });
  run_.main.SetRule("numberspayout", [&] { ++slider_moves; });
  WriteLines("rules.txt", DefaultsWith({{"bool9", "bool9=True"}, {"np", "np=9"}}));
  Load(run_, "rules.txt");
  EXPECT_TRUE(run_.main.Checked("CheckBox5"));
  EXPECT_EQ(enabled_checks, 1);
  EXPECT_EQ(slider_moves, 1);
}

struct FailCase {
  const char* name;
  std::vector<Edit> edits;
  const char* message;
  std::function<void(const Session&)> check;  // what was set before the step, and what was not
};

TEST_F(SettingsFile, ConversionErrorStopsTheLoadAtItsStep) {
  const FailCase cases[] = {
      {"pipa missing",
       {{"Edit9", "Edit9=new9"}, {"Edit4", "Edit4=44"}, {"pipa", ""}},
       "'' is not a valid integer value",
       [](const Session& s) {
         EXPECT_EQ(s.main.Text("Edit9"), "new9");
         EXPECT_EQ(s.main.Text("Edit4"), "2949");
         EXPECT_EQ(s.main.Position("UpDown1"), 5);
       }},
      {"pipa not a number",
       {{"pipa", "pipa= 7"}, {"Edit4", "Edit4=44"}},
       "' 7' is not a valid integer value",
       [](const Session& s) { EXPECT_EQ(s.main.Text("Edit4"), "2949"); }},
      {"bool9=yes",
       {{"Edit1", "Edit1=fixed"},
        {"xxa30", "xxa30=generated"},
        {"hlp", "hlp=2"},
        {"bool9", "bool9=yes"}},
       "'yes' is not a valid boolean value",
       [](const Session& s) {
         EXPECT_EQ(s.main.Text("Edit1"), "fixed");  // step 3 done, step 5 never came
         EXPECT_EQ(s.main.Text("ComboBox1"), "80%");
         EXPECT_FALSE(s.main.Checked("CheckBox5"));
       }},
      {"a bool key missing",
       {{"bool9", "bool9=-1"}, {"bool60", ""}, {"bool131", "bool131=-1"}},
       "'' is not a valid boolean value",
       [](const Session& s) {
         EXPECT_TRUE(s.main.Checked("CheckBox5"));
         EXPECT_FALSE(s.main.Checked("CheckBox24"));
       }},
      {"sbool not a boolean",
       {{"xxa30", "xxa30=generated"},
        {"sbool8", "sbool8=-1"},
        {"sbool13", "sbool13=maybe"},
        {"sbool14", "sbool14=-1"},
        {"sedit6", "sedit6=account"},
        {"xpos", "xpos=1"}},
       "'maybe' is not a valid boolean value",
       [](const Session& s) {
         EXPECT_EQ(s.main.Text("Edit1"), "generated");
         EXPECT_TRUE(s.connecter.Checked("ontime"));
         EXPECT_FALSE(s.connecter.Checked("sCheckBox6"));
         EXPECT_EQ(s.connecter.Text("name"), "name");
         EXPECT_EQ(s.main.Text("xpos"), "40");
       }},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines lines = DefaultsWith(c.edits);
    WriteLines("bad.txt", lines);
    WriteLines("bad.txt.hud", {"never loaded"});
    Session session;
    EXPECT_EQ(LoadError(session, "bad.txt"), c.message);
    c.check(session);
    EXPECT_EQ(session.saver.Lines(), lines);  // the store holds the whole file
    EXPECT_EQ(session.main.Lines("Memo1").front(), "Zarvik");
  }
}

TEST_F(SettingsFile, CancelledDialogsChangeNothingOnDisk) {
  ui_.save_answers.push_back(std::nullopt);
  Button6Click(run_.main, run_.connecter, run_.saver, ui_, secrets_);
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(run_.saver.Lines().size(), 83u);  // the store is written before the dialog

  int changes = 0;
  run_.main.AddListener([&](const std::string&) { ++changes; });
  run_.connecter.AddListener([&](const std::string&) { ++changes; });
  const Lines before = run_.saver.Lines();
  ui_.open_answers.push_back(std::nullopt);
  Button5Click(run_.main, run_.connecter, run_.saver, ui_, secrets_);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(run_.saver.Lines(), before);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(ui_.filters, (Lines{"*.txt", "*.txt"}));
}

TEST_F(SettingsFile, HudCompanionIsOptionalOnLoad) {
  run_.main.SetLines("Memo1", {"mine"});
  Save(run_, "a.txt");
  ASSERT_TRUE(fs::exists(Path("a.txt.hud")));

  fs::remove(Path("a.txt.hud"));
  run_.main.SetLines("Memo1", {"kept"});
  Load(run_, "a.txt");
  EXPECT_EQ(run_.main.Lines("Memo1"), Lines{"kept"});

  WriteFileBytes(Path("a.txt.hud"), "x\ry\n\nz");
  Load(run_, "a.txt");
  EXPECT_EQ(run_.main.Lines("Memo1"), (Lines{"x", "y", "", "z"}));

  WriteFileBytes(Path("a.txt.hud"), "");
  Load(run_, "a.txt");
  EXPECT_TRUE(run_.main.Lines("Memo1").empty());
}

TEST_F(SettingsFile, LinesOfAHandWrittenFileKeepTheirPlaceAndMissingKeysFollowThem) {
  Lines lines = DefaultsWith({{"Edit16", ""}, {"ypos", "YPOS=7"}});
  lines.insert(lines.begin(), "# my stand");
  lines.insert(lines.begin() + 10, "custom=1");
  lines.push_back("no equals sign");
  WriteLines("hand.txt", lines);
  Load(run_, "hand.txt");
  Save(run_, "again.txt");

  Lines expected = lines;
  expected.push_back("Edit16=10");  // from xxa73, which decides the box
  EXPECT_EQ(FileLines("again.txt"), expected);
  EXPECT_EQ(run_.main.Text("ypos"), "7");
}

TEST_F(SettingsFile, FileErrorsStopTheOperation) {
  {
    SCOPED_TRACE("load of a missing file changes nothing");
    int changes = 0;
    run_.main.AddListener([&](const std::string&) { ++changes; });
    run_.saver.Write("kept", "1");
    ui_.open_answers.push_back(Path("missing.txt"));
    EXPECT_THROW(Button5Click(run_.main, run_.connecter, run_.saver, ui_, secrets_), FileError);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(run_.saver.Lines(), Lines{"kept=1"});
  }
  {
    SCOPED_TRACE("save into a missing folder");
    ui_.save_answers.push_back(Path("no/such/folder/a.txt"));
    try {
      Button6Click(run_.main, run_.connecter, run_.saver, ui_, secrets_);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("no/such/folder/a.txt"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(Path("no/such/folder/a.txt.hud")));
  }
  {
    SCOPED_TRACE("a companion that cannot be created");
    fs::create_directory(Path("b.txt.hud"));
    ui_.save_answers.push_back(Path("b.txt"));
    EXPECT_THROW(Button6Click(run_.main, run_.connecter, run_.saver, ui_, secrets_), FileError);
    EXPECT_TRUE(fs::is_regular_file(Path("b.txt")));
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SettingsFile, SaveAddsTxtToANameWithoutExtension) {
  Save(run_, "stand");
  EXPECT_TRUE(fs::is_regular_file(Path("stand.txt")));
  EXPECT_TRUE(fs::is_regular_file(Path("stand.txt.hud")));
  EXPECT_FALSE(fs::exists(Path("stand")));

  struct {
    const char* chosen;
    const char* written;
  } cases[] = {
      {"stand", "stand.txt"},
      {"stand.txt", "stand.txt"},
      {"stand.cfg", "stand.cfg"},
      {"dir.v2/stand", "dir.v2/stand.txt"},
      {"C:\\a.b\\stand", "C:\\a.b\\stand.txt"},
      {".stand", ".stand"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithDefaultExtension(c.chosen), c.written) << c.chosen;
}

TEST_F(SettingsFile, PasswordThatCannotBeOpenedOrProtectedLoadsEmptyAndSaveSaysSo) {
  run_.connecter.SetText("password", "s3cret");
  Save(run_, "mine.txt");
  secrets_.foreign = true;  // the file taken to another user's account
  Load(run_, "mine.txt");
  EXPECT_EQ(run_.connecter.Text("password"), "");

  secrets_.foreign = false;
  secrets_.available = false;
  run_.connecter.SetText("password", "s3cret");
  ui_.messages.clear();
  Save(run_, "clear.txt");
  EXPECT_EQ(ReadFileBytes(Path("clear.txt")).find("s3cret"), std::string::npos);
  EXPECT_EQ(run_.saver.Read("sedit7"), "");
  // Not a plain "Save Completed": the user would learn it only at the next kick.
  EXPECT_EQ(ui_.messages,
            Lines{"Save Completed\r\nThe password was not saved: no key for this user."});
  Load(run_, "clear.txt");
  EXPECT_EQ(run_.connecter.Text("password"), "");
}

}  // namespace
}  // namespace zarvik::app
