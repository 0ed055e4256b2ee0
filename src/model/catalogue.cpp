#include "model/catalogue.h"

#include <algorithm>

namespace zarvik::model {
namespace {

using K = Kind;
constexpr Window M = Window::Main;
constexpr Window C = Window::Connecter;

// Shorthand constructors keep the table readable: one row per control.
ControlSpec Edit(std::string_view name, std::string_view page, std::string_view group,
                 std::string_view caption, Kind kind, std::string_view value, int number,
                 std::string_view fixed_key = "", int max_length = 0) {
  ControlSpec s;
  s.name = name;
  s.window = M;
  s.page = page;
  s.group = group;
  s.caption = caption;
  s.kind = kind;
  s.default_text = value;
  s.max_length = max_length;
  s.fixed_key = fixed_key;
  if (number >= 0) {
    s.key_prefix = "xxa";
    s.component_number = number;
  }
  return s;
}

ControlSpec Check(std::string_view name, std::string_view page, std::string_view group,
                  std::string_view caption, bool ticked, int number) {
  ControlSpec s;
  s.name = name;
  s.window = M;
  s.page = page;
  s.group = group;
  s.caption = caption;
  s.kind = K::Check;
  s.default_value = ticked ? 1 : 0;
  s.key_prefix = "bool";
  s.component_number = number;
  return s;
}

ControlSpec Static(std::string_view name, std::string_view page, Kind kind,
                   std::string_view caption, bool visible = true) {
  ControlSpec s;
  s.name = name;
  s.window = M;
  s.page = page;
  s.kind = kind;
  s.caption = caption;
  s.default_text = kind == K::Label ? caption : "";
  s.visible = visible;
  return s;
}

ControlSpec Conn(std::string_view name, Kind kind, std::string_view caption,
                 std::string_view value, int number) {
  ControlSpec s;
  s.name = name;
  s.window = C;
  s.caption = caption;
  s.kind = kind;
  if (kind == K::Check) {
    s.key_prefix = "sbool";
  } else {
    s.default_text = value;
    if (number >= 0) s.key_prefix = "sedit";
  }
  s.component_number = number;
  return s;
}

std::vector<ControlSpec> Build() {
  const std::string_view msg = "Messages", opt = "Options", info = "Info", pay = "Payout",
                         hud = "HUD", other = "Other", adv = "Adv.";
  std::vector<ControlSpec> t;
  // Top area.
  t.push_back(Static("Button1", "", K::Button, "Start"));
  t.push_back(Static("Button2", "", K::Button, "Debug log"));
  t.push_back(Static("Button9", "", K::Button, "Auto-connect"));
  t.push_back(Check("CheckBox5", "", "", "Enabled", false, 9));
  t.push_back(Static("Button5", "", K::Button, "Load "));
  t.push_back(Static("Button6", "", K::Button, "Save"));
  t.push_back(Static("Button3", "", K::Button, "HELP"));
  t.push_back(Static("Label13", "", K::Label, "Packets sent:"));
  t.push_back(Static("Label25", "", K::Label, "0"));
  t.push_back(Static("Button4", "", K::Button, "Open BPs"));
  t.push_back(Static("Button8", "", K::Button, "Restack All", false));
  t.push_back(Static("sLabelFX1", "", K::Label, ""));
  t.push_back(Static("LabelHintTop", "", K::Label, "Open your bp first, then choose client!"));
  t.push_back(Static("LabelHintBottom", "", K::Label, "Stay always on right side of dp"));
  t.push_back(Static("LabelHintBug", "", K::Label, "Found bug? PM Admins!"));

  // "Messages" page, group "Messages:".
  const std::string_view g = "Messages:";
  const std::string_view advert = "[H/L] %payout% payout! Min %min%k - %max%k.";
  t.push_back(Edit("Edit1", msg, g, "Advert text:", K::Text, advert, 30, "Edit1", 124));
  t.push_back(Edit("Edit8", msg, g, "Advert time:", K::Number, "15", 29, "Edit8", 3));
  t.push_back(Edit("Edit10", msg, g, "Yell text:", K::Text, advert, 35, "Edit10", 124));
  t.push_back(Edit("Edit11", msg, g, "Yell time:", K::Number, "32", 36, "Edit11", 3));
  t.push_back(Edit("Edit6", msg, g, "Player Greeting:", K::Text,
                   "Hi %player%! Do you want to get rich fast?", 28, "Edit6", 80));
  t.push_back(Edit("Edit2", msg, g, "Text when bid is too small/high:", K::Text,
                   "Min bid is %min%, max is %max%", 31, "Edit2"));
  t.push_back(Edit("Edit9", msg, g, "Text when player win:", K::Text, "You win %win%!", 32, "Edit9"));
  t.push_back(Edit("Edit13", msg, g, "Text when player loose:", K::Text, "You lost!", 38, "Edit13"));
  t.push_back(Edit("Edit12", msg, g, "Text while restacking:", K::Text,
                   "Wait a few seconds, restacking...", 37, "Edit12"));
  t.push_back(Edit("Edit4", msg, g, "Tool ID:", K::Number, "2949", 33, "Edit4"));
  t.push_back(Static("Button7", msg, K::Button, "Info"));

  // "Options" page, group "Options".
  const std::string_view o = "Options";
  t.push_back(Check("CheckBox1", opt, o, "North", false, 51));
  t.push_back(Check("CheckBox2", opt, o, "South", true, 52));
  t.push_back(Check("CheckBox6", opt, o, "Rainbow outfit", false, 53));
  {
    ControlSpec s = Static("UpDown1", opt, K::Spin, "Outfit time: 5");
    s.group = o;
    s.default_value = 5;
    s.min = 1;
    s.max = 60;
    s.fixed_key = "pipa";
    t.push_back(s);
  }
  t.push_back(Static("Label22", opt, K::Label, "Outfit time: 5"));
  t.push_back(Check("CheckBox18", opt, o, "Enable Numbers Game", false, 67));
  t.push_back(Check("CheckBox21", opt, o, "Enable Odd/Even Game", false, 68));
  t.push_back(Check("CheckBox3", opt, o, "Anti-Trash", true, 56));
  t.push_back(Check("CheckBox17", opt, o, "Drop to next DP", true, 66));
  t.push_back(Check("CheckBox4", opt, o, "Anti-Afk", true, 55));
  t.push_back(Check("CheckBox16", opt, o, "PC is trash (On DP)", true, 62));
  t.push_back(Check("CheckBox15", opt, o, "Activate Yell Msg", false, 63));
  t.push_back(Check("CheckBox10", opt, o, "Delete Msg's", false, 57));
  t.push_back(Check("CheckBox14", opt, o, "Restack after payout", true, 58));
  t.push_back(Check("CheckBox8", opt, o, "Auto Dice Detect", true, 59));
  t.push_back(Check("CheckBox12", opt, o, "Move PC to 2nd BP", false, 60));
  t.push_back(Check("CheckBox11", opt, o, "Alarm if PC = 0", false, 61));
  t.push_back(Check("CheckBox13", opt, o, "Restack in secs:", true, 64));
  t.push_back(Edit("resttime", opt, o, "", K::Number, "120", 65, "resttime"));
  t.push_back(Edit("winid", opt, o, "Win item:", K::Number, "100", 75, "winid"));
  t.push_back(Edit("lostid", opt, o, "Lost Item:", K::Number, "100", 76, "lostid"));
  t.push_back(Check("CheckBox25", opt, o, "Nickname on title", false, 74));
  t.push_back(Check("CheckBox20", opt, o, "Use party hat (helmet)", false, 72));
  t.push_back(Edit("Edit16", opt, o, "seconds", K::Number, "10", 73, "Edit16"));
  t.push_back(Check("CheckBox23", opt, o, "Use teleport effect", false, 71));
  t.push_back(Check("CheckBox22", opt, o, "Take dice and tool", false, 70));
  t.push_back(Edit("Edit15", opt, o, "Time: ", K::Text, "9:59", 69, "Edit15"));
  t.push_back(Static("Label38", opt, K::Label, "Hour: "));

  // "Info" page: the status display.
  t.push_back(Static("Label3", info, K::Label, "Player: "));
  t.push_back(Static("Label10", info, K::Label, "Last roll: "));
  t.push_back(Static("Label2", info, K::Label, "Uptime: "));
  t.push_back(Static("Label9", info, K::Label, "Current player:"));
  t.push_back(Static("Label1", info, K::Label, "Main BP: "));
  {
    ControlSpec s = Edit("Edit3", info, "", "Money as PC last state:", K::Number, "0", 86);
    s.read_only = true;
    t.push_back(s);
  }
  t.push_back(Static("Label53", info, K::Label, ""));

  // "Payout" page.
  t.push_back(Edit("Edit5", pay, "High/Low Payout", "Minimal Bid:", K::Number, "500", 94, "Edit5", 7));
  t.push_back(Edit("Edit7", pay, "High/Low Payout", "Max Bid:", K::Number, "10000", 93, "Edit7", 7));
  {
    ControlSpec s = Static("ComboBox1", pay, K::Choice, "Payout:");
    s.group = "High/Low Payout";
    s.items = "100%\n90%\n80%\n70%";
    s.default_value = 0;
    s.fixed_key = "hlp";
    t.push_back(s);
  }
  {
    ControlSpec s = Static("numberspayout", pay, K::Slider, "");
    s.group = "Numbers Payout";
    s.default_value = 2;
    s.min = 2;
    s.max = 20;
    s.fixed_key = "np";
    t.push_back(s);
  }
  {
    ControlSpec s = Edit("Edit14", pay, "Numbers Payout", "", K::Text, "100%", 97);
    s.read_only = true;
    t.push_back(s);
  }

  // "HUD" page (its tab is hidden).
  {
    ControlSpec s = Static("col", hud, K::Colour, "Colour:");
    s.default_text = "lime";
    t.push_back(s);
  }
  {
    ControlSpec s = Static("Memo1", hud, K::Lines, "Text (max 100 lines)");
    s.default_text =
        "Zarvik\n\nCurrent player:\n%player%\nSettings:\nMin/Max bid = %min%k/%max%k\n"
        "Payout = %payout%\n\nLast win: %win%\n\n";
    s.max_length = 100;  // lines
    t.push_back(s);
  }
  t.push_back(Edit("xpos", hud, "", "X:", K::Number, "40", -1, "xpos"));
  t.push_back(Edit("ypos", hud, "", "Y:", K::Number, "40", -1, "ypos"));
  t.push_back(Check("CheckBox9", hud, "", "Enabled (ALT+F8)", false, 106));

  // "Other" page.
  t.push_back(Static("Label37", other, K::Label, "6.4"));

  // "Adv." page.
  const std::string_view st = "Sleep timers:";
  t.push_back(Check("CheckBox24", adv, "", "Send $d2 before $d3 packet", false, 131));
  t.push_back(Edit("Edit17", adv, "", "Classname:", K::Text, "tibiaclient", 132));
  t.push_back(Edit("Edit18", adv, "", "Last msg 2nd pointer", K::Text, "$4c", 133));
  t.push_back(Edit("Edit19", adv, st, "Loot delay:", K::Number, "200", 134));
  t.push_back(Edit("Edit20", adv, st, "Drop item delay:", K::Number, "500", 135));
  t.push_back(Edit("Edit21", adv, st, "pctobp delay", K::Number, "700", 136));
  t.push_back(Edit("Edit22", adv, st, "Switching bp delay", K::Number, "600", 137));
  t.push_back(Edit("Edit23", adv, st, "Game 1st timer", K::Number, "300", 138));
  t.push_back(Edit("Edit24", adv, st, "Game 2nd timer", K::Number, "600", 139));
  t.push_back(Edit("Edit25", adv, st, "Restack delay", K::Number, "500", 140));
  t.push_back(Edit("Edit26", adv, st, "loot pos", K::Number, "0", 141));

  // The auto-connect window.
  t.push_back(Conn("ontime", K::Check, "Login on exact hour:", "", 8));
  t.push_back(Conn("sCheckBox1", K::Check, "If position is different, exit", "", 12));
  t.push_back(Conn("sCheckBox5", K::Check, "Login after kick", "", 13));
  t.push_back(Conn("sCheckBox6", K::Check, "Enabled", "", 14));
  t.push_back(Conn("name", K::Text, "Login", "name", 6));
  t.push_back(Conn("password", K::Text, "Password", "password", 7));
  t.push_back(Conn("sEdit1", K::Text, "", "10:10", 9));
  t.push_back(Conn("sEdit2", K::Number, "Character Index", "0", 10));
  t.push_back(Conn("sEdit3", K::Text, "Position:", "0,0,0", 11));
  t.push_back(Conn("Button1", K::Button, "Check", "", -1));
  {
    ControlSpec s = Conn("Memo1", K::Lines, "", "", -1);
    s.default_text =
        "Some info:\nBot will be connect automaticaly with current password\n"
        "and open deposit as main BP, browse fields, throw dice \nand tool\n"
        "and try to start gambling";
    s.read_only = true;
    t.push_back(s);
  }
  return t;
}

}  // namespace

const std::vector<ControlSpec>& Catalogue() {
  static const std::vector<ControlSpec> table = Build();
  return table;
}

const ControlSpec* FindControl(Window window, std::string_view name) {
  for (const ControlSpec& entry : Catalogue()) {
    if (entry.window == window && entry.name == name) return &entry;
  }
  return nullptr;
}

std::vector<const ControlSpec*> KeyedControls(Window window, std::string_view prefix) {
  std::vector<const ControlSpec*> keyed;
  for (const ControlSpec& entry : Catalogue()) {
    if (entry.window == window && !prefix.empty() && entry.key_prefix == prefix) {
      keyed.push_back(&entry);
    }
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const ControlSpec* a, const ControlSpec* b) {
    return a->component_number < b->component_number;
  });
  return keyed;
}

}  // namespace zarvik::model
