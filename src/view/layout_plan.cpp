#include "view/layout_plan.h"

namespace zarvik::view {
namespace {

using model::Window;

std::vector<Placement> MainPlacements() {
  auto p = [](std::string_view name) {
    Placement placement;
    placement.window = Window::Main;
    placement.name = name;
    return placement;
  };
  std::vector<Placement> t;
  // Outside the pages.
  t.push_back(p("CheckBox5"));
  t.back().bold = true;
  t.push_back(p("LabelHintTop"));
  t.back().bold = true;
  t.push_back(p("LabelHintBottom"));
  t.back().bold = true;

  // "Messages": the periods beside their texts, "Info" beside "Tool ID:".
  t.push_back(p("Edit8"));
  t.back().joins_previous = true;
  t.push_back(p("Edit11"));
  t.back().joins_previous = true;
  t.push_back(p("Button7"));
  t.back().joins_previous = true;
  t.back().group = "Messages:";

  // "Options", in three columns.
  t.push_back(p("CheckBox1"));
  t.back().heading = "Position: ";
  t.push_back(p("CheckBox2"));
  t.back().joins_previous = true;
  t.push_back(p("CheckBox6"));
  t.back().heading = "Outfit:";
  t.push_back(p("UpDown1"));
  t.back().label_control = "Label22";
  t.push_back(p("CheckBox18"));
  t.back().heading = "In Game Opt:";
  t.push_back(p("CheckBox15"));
  t.back().new_column = true;
  t.push_back(p("resttime"));
  t.back().joins_previous = true;
  t.push_back(p("CheckBox25"));
  t.back().new_column = true;
  t.push_back(p("Edit16"));
  t.back().joins_previous = true;
  t.back().caption_after = true;
  t.push_back(p("CheckBox22"));
  t.back().text_after = "at given time and exit bot";
  // The clock label stands where the exit time's caption would be.
  t.push_back(p("Edit15"));
  t.back().label_control = "Label38";
  t.back().width_chars = 5;
  t.push_back(p("Label38"));
  t.back().widest_text = "Hour: 00:00";

  // "Payout".
  t.push_back(p("Edit5"));
  t.back().text_after = "(100 is 1cc)";
  t.push_back(p("numberspayout"));
  t.back().no_caption = true;
  t.push_back(p("Edit14"));
  t.back().joins_previous = true;
  t.back().width_chars = 5;

  // "HUD".
  t.push_back(p("ypos"));
  t.back().joins_previous = true;

  // "Other".
  t.push_back(p("Label37"));
  t.back().group = "Tibia Version";
  t.back().heading = "Basing on confguration in addresses.txt file";
  t.back().caption = "Tibia Version: ";

  // "Adv."
  t.push_back(p("CheckBox24"));
  t.back().heading = "Do not edit this settings if you don't know how!";
  t.back().heading_bold = true;
  return t;
}

std::vector<Placement> ConnecterPlacements() {
  auto p = [](std::string_view name) {
    Placement placement;
    placement.window = Window::Connecter;
    placement.name = name;
    return placement;
  };
  std::vector<Placement> t;
  t.push_back(p("sEdit1"));
  t.back().joins_previous = true;
  t.back().width_chars = 5;
  t.push_back(p("password"));
  t.back().password = true;
  t.push_back(p("sEdit2"));
  t.back().text_after = "(0 is first selected)";
  t.push_back(p("sEdit3"));
  t.back().width_chars = 18;
  t.push_back(p("Button1"));
  t.back().joins_previous = true;
  return t;
}

const std::vector<Placement>& AllPlacements() {
  static const std::vector<Placement> all = [] {
    std::vector<Placement> t = MainPlacements();
    for (const Placement& placement : ConnecterPlacements()) t.push_back(placement);
    return t;
  }();
  return all;
}

}  // namespace

const Placement& PlacementOf(Window window, std::string_view name) {
  for (const Placement& placement : AllPlacements()) {
    if (placement.window == window && placement.name == name) return placement;
  }
  static const Placement none;
  return none;
}

bool IsLabelControl(Window window, std::string_view name) {
  for (const Placement& placement : AllPlacements()) {
    if (placement.window == window && placement.label_control == name) return true;
  }
  return false;
}

const std::vector<PagePlan>& Pages() {
  static const std::vector<PagePlan> pages = {
      {"TabSheet1", "Messages", true}, {"TabSheet2", "Options", true}, {"TabSheet3", "Info", true},
      {"TabSheet4", "Payout", true},   {"TabSheet5", "HUD", false},    {"TabSheet6", "Other", true},
      {"TabSheet7", "Adv.", true},
  };
  return pages;
}

const std::vector<TextGroup>& TextGroups() {
  static const std::vector<TextGroup> groups = {{"Other", "Accept Items", "Wait for 3.0 version"}};
  return groups;
}

const Rows& TopRows() {
  static const Rows rows = {
      {"LabelHintTop"},
      {"Button1", "Button2", "Button9", "CheckBox5"},
      {"Button5", "Button6", "Button3", "Label13", "Label25", "Button4", "Button8"},
  };
  return rows;
}

const Rows& BottomRows() {
  static const Rows rows = {{"LabelHintBottom", "LabelHintBug"}, {"sLabelFX1"}};
  return rows;
}

const std::vector<std::string_view>& ConnecterOrder() {
  static const std::vector<std::string_view> order = {
      "sCheckBox6", "sCheckBox5", "ontime",  "sEdit1",     "name",  "password",
      "sEdit2",     "sEdit3",     "Button1", "sCheckBox1", "Memo1",
  };
  return order;
}

}  // namespace zarvik::view
