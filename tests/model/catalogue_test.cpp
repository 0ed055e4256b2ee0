// The catalogue checked against a table written independently of catalogue.cpp, so that a slip in
// either one shows up here. Every control the user can see or the settings file stores is listed
// with its designer name, page, group, caption, kind, default and limits; the settings-file keys
// are listed separately, as the file names them.
#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/form.h"

namespace zarvik::model {
namespace {

constexpr Window M = Window::Main;
constexpr Window C = Window::Connecter;
// Marks a field that the window layout leaves unsaid, so the catalogue may hold anything there.
constexpr std::string_view kAny = "\x01(any)";

struct Expected {
  Window window;
  std::string_view name;
  std::string_view page;
  std::string_view group;
  std::string_view caption;
  std::optional<Kind> kind;
  std::string_view default_text = kAny;  // text boxes and labels
  int default_value = 0;                 // check boxes (1 ticked), spin, slider, choice index
  int max_length = 0;                    // single-line boxes only; 0 is no limit
};

const std::vector<Expected>& Controls() {
  static const std::vector<Expected> rows = {
      // Top area of the main window, outside the tab pages.
      {M, "Button1", "", kAny, "Start", Kind::Button},
      {M, "Button2", "", kAny, "Debug log", Kind::Button},
      {M, "Button9", "", kAny, "Auto-connect", Kind::Button},
      {M, "CheckBox5", "", kAny, "Enabled", Kind::Check, kAny, 0},
      {M, "Button5", "", kAny, "Load ", Kind::Button},
      {M, "Button6", "", kAny, "Save", Kind::Button},
      {M, "Button3", "", kAny, "HELP", Kind::Button},
      {M, "Label13", "", kAny, "Packets sent:", Kind::Label, "Packets sent:"},
      {M, "Label25", "", kAny, kAny, Kind::Label, "0"},
      {M, "Button4", "", kAny, "Open BPs", Kind::Button},
      {M, "Button8", "", kAny, "Restack All", Kind::Button},

      // "Messages" page.
      {M, "Edit1", "Messages", "Messages:", "Advert text:", Kind::Text,
       "[H/L] %payout% payout! Min %min%k - %max%k.", 0, 124},
      {M, "Edit8", "Messages", "Messages:", "Advert time:", Kind::Number, "15", 0, 3},
      {M, "Edit10", "Messages", "Messages:", "Yell text:", Kind::Text,
       "[H/L] %payout% payout! Min %min%k - %max%k.", 0, 124},
      {M, "Edit11", "Messages", "Messages:", "Yell time:", Kind::Number, "32", 0, 3},
      {M, "Edit6", "Messages", "Messages:", "Player Greeting:", Kind::Text,
       "Hi %player%! Do you want to get rich fast?", 0, 80},
      {M, "Edit2", "Messages", "Messages:", "Text when bid is too small/high:", Kind::Text,
       "Min bid is %min%, max is %max%"},
      {M, "Edit9", "Messages", "Messages:", "Text when player win:", Kind::Text, "You win %win%!"},
      {M, "Edit13", "Messages", "Messages:", "Text when player loose:", Kind::Text, "You lost!"},
      {M, "Edit12", "Messages", "Messages:", "Text while restacking:", Kind::Text,
       "Wait a few seconds, restacking..."},
      {M, "Edit4", "Messages", "Messages:", "Tool ID:", Kind::Number, "2949"},
      {M, "Button7", "Messages", kAny, "Info", Kind::Button},

      // "Options" page, group "Options".
      {M, "CheckBox1", "Options", "Options", "North", Kind::Check, kAny, 0},
      {M, "CheckBox2", "Options", "Options", "South", Kind::Check, kAny, 1},
      {M, "CheckBox6", "Options", "Options", "Rainbow outfit", Kind::Check, kAny, 0},
      {M, "UpDown1", "Options", "Options", "Outfit time: 5", Kind::Spin, kAny, 5},
      {M, "Label22", "Options", kAny, kAny, Kind::Label, "Outfit time: 5"},
      {M, "CheckBox18", "Options", "Options", "Enable Numbers Game", Kind::Check, kAny, 0},
      {M, "CheckBox21", "Options", "Options", "Enable Odd/Even Game", Kind::Check, kAny, 0},
      {M, "CheckBox3", "Options", "Options", "Anti-Trash", Kind::Check, kAny, 1},
      {M, "CheckBox17", "Options", "Options", "Drop to next DP", Kind::Check, kAny, 1},
      {M, "CheckBox4", "Options", "Options", "Anti-Afk", Kind::Check, kAny, 1},
      {M, "CheckBox16", "Options", "Options", "PC is trash (On DP)", Kind::Check, kAny, 1},
      {M, "CheckBox15", "Options", "Options", "Activate Yell Msg", Kind::Check, kAny, 0},
      {M, "CheckBox10", "Options", "Options", "Delete Msg's", Kind::Check, kAny, 0},
      {M, "CheckBox14", "Options", "Options", "Restack after payout", Kind::Check, kAny, 1},
      {M, "CheckBox8", "Options", "Options", "Auto Dice Detect", Kind::Check, kAny, 1},
      {M, "CheckBox12", "Options", "Options", "Move PC to 2nd BP", Kind::Check, kAny, 0},
      {M, "CheckBox11", "Options", "Options", "Alarm if PC = 0", Kind::Check, kAny, 0},
      {M, "CheckBox13", "Options", "Options", "Restack in secs:", Kind::Check, kAny, 1},
      {M, "resttime", "Options", "Options", kAny, Kind::Number, "120"},
      {M, "winid", "Options", "Options", "Win item:", Kind::Number, "100"},
      {M, "lostid", "Options", "Options", "Lost Item:", Kind::Number, "100"},
      {M, "CheckBox25", "Options", "Options", "Nickname on title", Kind::Check, kAny, 0},
      {M, "CheckBox20", "Options", "Options", "Use party hat (helmet)", Kind::Check, kAny, 0},
      {M, "Edit16", "Options", "Options", kAny, Kind::Number, "10"},
      {M, "CheckBox23", "Options", "Options", "Use teleport effect", Kind::Check, kAny, 0},
      {M, "CheckBox22", "Options", "Options", "Take dice and tool", Kind::Check, kAny, 0},
      {M, "Edit15", "Options", "Options", "Time: ", Kind::Text, "9:59"},
      {M, "Label38", "Options", kAny, kAny, Kind::Label, "Hour: "},

      // "Info" page: the status labels show their prefixes until the stand writes them, and
      // the money snapshot is a plain box the program writes.
      {M, "Label3", "Info", kAny, kAny, Kind::Label, "Player: "},
      {M, "Label10", "Info", kAny, kAny, Kind::Label, "Last roll: "},
      {M, "Label2", "Info", kAny, kAny, Kind::Label, "Uptime: "},
      {M, "Label9", "Info", kAny, kAny, Kind::Label, "Current player:"},
      {M, "Label1", "Info", kAny, kAny, Kind::Label, "Main BP: "},
      {M, "Label53", "Info", kAny, kAny, Kind::Label, ""},
      {M, "sLabelFX1", "", kAny, kAny, Kind::Label, ""},
      {M, "Edit3", "Info", kAny, "Money as PC last state:", std::nullopt, "0"},

      // "Payout" page.
      {M, "Edit5", "Payout", "High/Low Payout", "Minimal Bid:", Kind::Number, "500", 0, 7},
      {M, "Edit7", "Payout", "High/Low Payout", "Max Bid:", Kind::Number, "10000", 0, 7},
      {M, "ComboBox1", "Payout", "High/Low Payout", "Payout:", Kind::Choice, kAny, 0},
      {M, "numberspayout", "Payout", "Numbers Payout", kAny, Kind::Slider, kAny, 2},
      {M, "Edit14", "Payout", kAny, kAny, Kind::Text, "100%"},

      // "HUD" page.
      {M, "col", "HUD", kAny, "Colour:", Kind::Colour, "lime"},
      {M, "Memo1", "HUD", kAny, "Text (max 100 lines)", Kind::Lines},
      {M, "xpos", "HUD", kAny, "X:", Kind::Number, "40"},
      {M, "ypos", "HUD", kAny, "Y:", Kind::Number, "40"},
      {M, "CheckBox9", "HUD", kAny, "Enabled (ALT+F8)", Kind::Check, kAny, 0},

      // "Adv." page.
      {M, "CheckBox24", "Adv.", kAny, "Send $d2 before $d3 packet", Kind::Check, kAny, 0},
      {M, "Edit17", "Adv.", kAny, "Classname:", Kind::Text, "tibiaclient"},
      {M, "Edit18", "Adv.", kAny, "Last msg 2nd pointer", Kind::Text, "$4c"},
      {M, "Edit19", "Adv.", kAny, "Loot delay:", Kind::Number, "200"},
      {M, "Edit20", "Adv.", kAny, "Drop item delay:", Kind::Number, "500"},
      {M, "Edit21", "Adv.", kAny, "pctobp delay", Kind::Number, "700"},
      {M, "Edit22", "Adv.", kAny, "Switching bp delay", Kind::Number, "600"},
      {M, "Edit23", "Adv.", kAny, "Game 1st timer", Kind::Number, "300"},
      {M, "Edit24", "Adv.", kAny, "Game 2nd timer", Kind::Number, "600"},
      {M, "Edit25", "Adv.", kAny, "Restack delay", Kind::Number, "500"},
      {M, "Edit26", "Adv.", kAny, "loot pos", Kind::Number, "0"},

      // The Auto-Connect window.
      {C, "sCheckBox6", "", kAny, "Enabled", Kind::Check, kAny, 0},
      {C, "sCheckBox5", "", kAny, "Login after kick", Kind::Check, kAny, 0},
      {C, "ontime", "", kAny, "Login on exact hour:", Kind::Check, kAny, 0},
      {C, "sEdit1", "", kAny, kAny, Kind::Text, "10:10"},
      {C, "name", "", kAny, "Login", Kind::Text, "name"},
      {C, "password", "", kAny, "Password", Kind::Text},
      {C, "sEdit2", "", kAny, "Character Index", Kind::Number, "0"},
      {C, "sEdit3", "", kAny, "Position:", Kind::Text, "0,0,0"},
      {C, "sCheckBox1", "", kAny, "If position is different, exit", Kind::Check, kAny, 0},
      {C, "Button1", "", kAny, "Check", Kind::Button},
      {C, "Memo1", "", kAny, kAny, Kind::Lines},
  };
  return rows;
}

std::string RowName(const Expected& row) {
  return std::string(row.window == M ? "main." : "connecter.") + std::string(row.name);
}

const ControlSpec& Find(Window window, std::string_view name) {
  const ControlSpec* entry = FindControl(window, name);
  if (!entry) throw std::runtime_error("no control " + std::string(name));
  return *entry;
}

TEST(Catalogue, EveryControlHasItsPlaceCaptionKindAndDefault) {
  for (const Expected& row : Controls()) {
    SCOPED_TRACE(RowName(row));
    const ControlSpec* entry = FindControl(row.window, row.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->page, row.page);
    if (row.group != kAny) {
      EXPECT_EQ(entry->group, row.group);
    }
    if (row.caption != kAny) {
      EXPECT_EQ(entry->caption, row.caption);
    }
    if (row.kind) {
      EXPECT_EQ(entry->kind, *row.kind);
    }
    if (row.default_text != kAny) {
      EXPECT_EQ(entry->default_text, row.default_text);
    }
    if (entry->kind == Kind::Check || entry->kind == Kind::Spin || entry->kind == Kind::Slider ||
        entry->kind == Kind::Choice) {
      EXPECT_EQ(entry->default_value, row.default_value);
    }
  }
}

// A limit the layout does not give would cut off what the user types or loads.
TEST(Catalogue, SingleLineBoxesHaveExactlyTheirLengthLimits) {
  for (const Expected& row : Controls()) {
    const ControlSpec& entry = Find(row.window, row.name);
    if (entry.kind != Kind::Text && entry.kind != Kind::Number) continue;
    SCOPED_TRACE(RowName(row));
    EXPECT_EQ(entry.max_length, row.max_length);
  }
}

TEST(Catalogue, RangesAndItems) {
  const ControlSpec& spin = Find(M, "UpDown1");
  EXPECT_EQ(spin.min, 1);
  EXPECT_EQ(spin.max, 60);
  const ControlSpec& slider = Find(M, "numberspayout");
  EXPECT_EQ(slider.min, 2);
  EXPECT_EQ(slider.max, 20);
  EXPECT_EQ(ChoiceItems(Find(M, "ComboBox1")),
            (std::vector<std::string>{"100%", "90%", "80%", "70%"}));
}

TEST(Catalogue, DisplaysAndHiddenControls) {
  EXPECT_TRUE(Find(M, "Edit3").read_only);
  EXPECT_TRUE(Find(M, "Edit14").read_only);
  EXPECT_FALSE(Find(M, "Edit1").read_only);
  EXPECT_FALSE(Find(M, "Button8").visible);  // "Restack All" is created invisible
  EXPECT_TRUE(Find(M, "Button4").visible);
}

TEST(Catalogue, FixedHintLabelsAreOnTheMainWindow) {
  std::set<std::string_view> captions;
  for (const ControlSpec& entry : Catalogue()) {
    if (entry.window == M && entry.kind == Kind::Label) captions.insert(entry.caption);
  }
  for (std::string_view hint : {"Open your bp first, then choose client!",
                                "Stay always on right side of dp", "Found bug? PM Admins!"}) {
    EXPECT_TRUE(captions.count(hint)) << hint;
  }
}

TEST(Catalogue, NamesAreUniqueWithinAWindow) {
  std::set<std::pair<Window, std::string_view>> seen;
  for (const ControlSpec& entry : Catalogue()) {
    EXPECT_TRUE(seen.insert({entry.window, entry.name}).second) << entry.name;
  }
  EXPECT_EQ(FindControl(M, "sEdit1"), nullptr);
  EXPECT_EQ(FindControl(C, "Edit1"), nullptr);
  // Both windows own a "Memo1" and a "Button1"; each name finds its own window's control.
  EXPECT_EQ(Find(C, "Memo1").window, C);
  EXPECT_EQ(Find(M, "Memo1").window, M);
}

// The settings file's keys, as the file spells them.

struct FixedKey {
  std::string_view key;
  std::string_view control;
};

// In the order Save writes them.
const std::vector<FixedKey>& FixedKeys() {
  static const std::vector<FixedKey> keys = {
      {"winid", "winid"},   {"lostid", "lostid"}, {"resttime", "resttime"}, {"Edit1", "Edit1"},
      {"Edit6", "Edit6"},   {"Edit2", "Edit2"},   {"Edit9", "Edit9"},       {"Edit4", "Edit4"},
      {"Edit5", "Edit5"},   {"Edit7", "Edit7"},   {"Edit10", "Edit10"},     {"Edit12", "Edit12"},
      {"Edit8", "Edit8"},   {"Edit11", "Edit11"}, {"Edit13", "Edit13"},     {"Edit15", "Edit15"},
      {"Edit16", "Edit16"}, {"pipa", "UpDown1"},  {"xpos", "xpos"},         {"np", "numberspayout"},
      {"hlp", "ComboBox1"}, {"ypos", "ypos"},
  };
  return keys;
}

struct NumberedKey {
  Window window;
  std::string_view prefix;
  int number;
  std::string_view control;
};

const std::vector<NumberedKey>& NumberedKeys() {
  static const std::vector<NumberedKey> keys = {
      {M, "bool", 9, "CheckBox5"},    {M, "bool", 51, "CheckBox1"},
      {M, "bool", 52, "CheckBox2"},   {M, "bool", 53, "CheckBox6"},
      {M, "bool", 55, "CheckBox4"},   {M, "bool", 56, "CheckBox3"},
      {M, "bool", 57, "CheckBox10"},  {M, "bool", 58, "CheckBox14"},
      {M, "bool", 59, "CheckBox8"},   {M, "bool", 60, "CheckBox12"},
      {M, "bool", 61, "CheckBox11"},  {M, "bool", 62, "CheckBox16"},
      {M, "bool", 63, "CheckBox15"},  {M, "bool", 64, "CheckBox13"},
      {M, "bool", 66, "CheckBox17"},  {M, "bool", 67, "CheckBox18"},
      {M, "bool", 68, "CheckBox21"},  {M, "bool", 70, "CheckBox22"},
      {M, "bool", 71, "CheckBox23"},  {M, "bool", 72, "CheckBox20"},
      {M, "bool", 74, "CheckBox25"},  {M, "bool", 106, "CheckBox9"},
      {M, "bool", 131, "CheckBox24"},

      {M, "xxa", 28, "Edit6"},        {M, "xxa", 29, "Edit8"},
      {M, "xxa", 30, "Edit1"},        {M, "xxa", 31, "Edit2"},
      {M, "xxa", 32, "Edit9"},        {M, "xxa", 33, "Edit4"},
      {M, "xxa", 35, "Edit10"},       {M, "xxa", 36, "Edit11"},
      {M, "xxa", 37, "Edit12"},       {M, "xxa", 38, "Edit13"},
      {M, "xxa", 65, "resttime"},     {M, "xxa", 69, "Edit15"},
      {M, "xxa", 73, "Edit16"},       {M, "xxa", 75, "winid"},
      {M, "xxa", 76, "lostid"},       {M, "xxa", 86, "Edit3"},
      {M, "xxa", 93, "Edit7"},        {M, "xxa", 94, "Edit5"},
      {M, "xxa", 97, "Edit14"},       {M, "xxa", 132, "Edit17"},
      {M, "xxa", 133, "Edit18"},      {M, "xxa", 134, "Edit19"},
      {M, "xxa", 135, "Edit20"},      {M, "xxa", 136, "Edit21"},
      {M, "xxa", 137, "Edit22"},      {M, "xxa", 138, "Edit23"},
      {M, "xxa", 139, "Edit24"},      {M, "xxa", 140, "Edit25"},
      {M, "xxa", 141, "Edit26"},

      {C, "sbool", 8, "ontime"},      {C, "sbool", 12, "sCheckBox1"},
      {C, "sbool", 13, "sCheckBox5"}, {C, "sbool", 14, "sCheckBox6"},

      {C, "sedit", 6, "name"},        {C, "sedit", 7, "password"},
      {C, "sedit", 9, "sEdit1"},      {C, "sedit", 10, "sEdit2"},
      {C, "sedit", 11, "sEdit3"},
  };
  return keys;
}

TEST(CatalogueKeys, FixedNamesNameTheirControls) {
  EXPECT_EQ(FixedKeys().size(), 22u);
  for (const FixedKey& key : FixedKeys()) {
    SCOPED_TRACE(key.key);
    EXPECT_EQ(Find(M, key.control).fixed_key, key.key);
  }
  // ... and no other control has one.
  std::set<std::string_view> expected;
  for (const FixedKey& key : FixedKeys()) expected.insert(key.key);
  for (const ControlSpec& entry : Catalogue()) {
    if (!entry.fixed_key.empty()) {
      EXPECT_TRUE(expected.count(entry.fixed_key)) << entry.name;
    }
  }
}

TEST(CatalogueKeys, GeneratedKeysNameTheirControls) {
  for (const NumberedKey& key : NumberedKeys()) {
    SCOPED_TRACE(std::string(key.prefix) + std::to_string(key.number));
    const ControlSpec& entry = Find(key.window, key.control);
    EXPECT_EQ(entry.key_prefix, key.prefix);
    EXPECT_EQ(entry.component_number, key.number);
  }
}

TEST(CatalogueKeys, NoOtherControlHasAGeneratedKey) {
  std::map<std::string_view, int> counts;
  std::set<std::pair<Window, std::string_view>> expected;
  for (const NumberedKey& key : NumberedKeys()) {
    ++counts[key.prefix];
    expected.insert({key.window, key.control});
  }
  EXPECT_EQ(counts["bool"], 23);
  EXPECT_EQ(counts["xxa"], 29);
  EXPECT_EQ(counts["sbool"], 4);
  EXPECT_EQ(counts["sedit"], 5);
  std::map<std::string_view, int> catalogue_counts;
  for (const ControlSpec& entry : Catalogue()) {
    if (entry.key_prefix.empty()) continue;
    ++catalogue_counts[entry.key_prefix];
    EXPECT_TRUE(expected.count({entry.window, entry.name}))
        << entry.name << " has " << entry.key_prefix << entry.component_number;
  }
  EXPECT_EQ(catalogue_counts, counts);
}

// The file writes each prefix's controls in ascending number; the table above is in that order.
TEST(CatalogueKeys, KeyedControlsComeInTheFilesOrder) {
  for (const auto& [window, prefix] :
       {std::pair{M, "bool"}, std::pair{M, "xxa"}, std::pair{C, "sbool"}, std::pair{C, "sedit"}}) {
    SCOPED_TRACE(prefix);
    std::vector<std::string_view> expected;
    for (const NumberedKey& key : NumberedKeys()) {
      if (key.window == window && key.prefix == prefix) expected.push_back(key.control);
    }
    std::vector<std::string_view> actual;
    for (const ControlSpec* entry : KeyedControls(window, prefix)) actual.push_back(entry->name);
    EXPECT_EQ(actual, expected);
  }
  EXPECT_TRUE(KeyedControls(C, "bool").empty());
  EXPECT_TRUE(KeyedControls(M, "").empty());
}

// The prefix follows the control's kind: check boxes are "bool"/"sbool", text boxes
// "xxa"/"sedit", each on its own window. A mismatch would write a box's text as a boolean.
TEST(CatalogueKeys, PrefixMatchesKindAndWindow) {
  for (const ControlSpec& entry : Catalogue()) {
    if (entry.key_prefix.empty()) continue;
    SCOPED_TRACE(entry.name);
    const bool check = entry.kind == Kind::Check;
    const bool text = entry.kind == Kind::Text || entry.kind == Kind::Number;
    EXPECT_TRUE(check || text);
    if (entry.window == M) {
      EXPECT_EQ(entry.key_prefix, check ? "bool" : "xxa");
    } else {
      EXPECT_EQ(entry.key_prefix, check ? "sbool" : "sedit");
    }
  }
}

// A form starts with what the catalogue says, in the shape each kind shows it.
TEST(CatalogueDefaults, FormsStartWithTheDefaults) {
  Form main(M);
  Form connecter(C);
  for (const Expected& row : Controls()) {
    SCOPED_TRACE(RowName(row));
    const Form& form = row.window == M ? main : connecter;
    const ControlSpec& entry = Find(row.window, row.name);
    switch (entry.kind) {
      case Kind::Check:
        EXPECT_EQ(form.Checked(row.name), row.default_value != 0);
        break;
      case Kind::Spin:
      case Kind::Slider:
        EXPECT_EQ(form.Position(row.name), row.default_value);
        break;
      case Kind::Text:
      case Kind::Number:
      case Kind::Label:
        if (row.default_text != kAny) {
          EXPECT_EQ(form.Text(row.name), row.default_text);
        }
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(main.ItemIndex("ComboBox1"), 0);
  EXPECT_EQ(main.Text("ComboBox1"), "100%");
}

TEST(CatalogueDefaults, MultiLineTexts) {
  Form main(M);
  EXPECT_EQ(main.Lines("Memo1"),
            (std::vector<std::string>{"Zarvik", "", "Current player:", "%player%",
                                      "Settings:", "Min/Max bid = %min%k/%max%k",
                                      "Payout = %payout%", "", "Last win: %win%", "", ""}));
  Form connecter(C);
  EXPECT_EQ(connecter.Lines("Memo1"),
            (std::vector<std::string>{
                "Some info:", "Bot will be connect automaticaly with current password",
                "and open deposit as main BP, browse fields, throw dice ", "and tool",
                "and try to start gambling"}));
}

TEST(CatalogueDefaults, PasswordPlaceholderIsAWordOfEightLetters) {
  const std::string password = Form(C).Text("password");
  EXPECT_EQ(password.size(), 8u);
  EXPECT_TRUE(std::all_of(password.begin(), password.end(),
                          [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }));
}

}  // namespace
}  // namespace zarvik::model
