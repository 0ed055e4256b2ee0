#pragma once
// Every control of the main window and of the auto-connect window, one row each: the single
// source of truth for the windows, the settings file and the tests.
#include <string_view>
#include <vector>

namespace zarvik::model {

enum class Window { Main, Connecter };

enum class Kind {
  Text,    // single-line edit
  Number,  // single-line edit read as an integer when used
  Check,   // check box
  Choice,  // drop-down list (items below); its text may also be typed
  Spin,    // up-down counter (position)
  Slider,  // track bar (position)
  Colour,  // colour box
  Lines,   // multi-line text
  Label,   // static text (status labels and captions)
  Button,
};

struct ControlSpec {
  std::string_view name;     // designer name, also the Qt objectName
  Window window = Window::Main;
  std::string_view page;     // tab page caption ("Messages", "Options", ...); "" outside pages
  std::string_view group;    // group box caption, "" for none
  std::string_view caption;  // the label beside it, or the control's own caption
  Kind kind = Kind::Text;
  std::string_view default_text;  // text, number, label caption; Lines joined by '\n'
  int default_value = 0;          // check (0/1), spin and slider position, choice index
  int min = 0, max = 0;           // spin and slider range
  int max_length = 0;             // 0: no limit
  std::string_view items;         // choice items joined by '\n'
  std::string_view fixed_key;     // settings-file key with a fixed name, "" for none
  std::string_view key_prefix;    // "bool", "xxa", "sbool" or "sedit"; "" for none
  int component_number = -1;      // number appended to key_prefix
  bool read_only = false;
  bool visible = true;
};

// All rows, main window first, grouped by page as the windows lay them out. This is not the
// settings file's order: use KeyedControls for that.
const std::vector<ControlSpec>& Catalogue();

// The row of a control by designer name and window; nullptr when there is none.
const ControlSpec* FindControl(Window window, std::string_view name);

// The controls of a window whose settings-file key has this prefix ("bool", "xxa", "sbool",
// "sedit"), in ascending component number: the order in which the file writes them.
std::vector<const ControlSpec*> KeyedControls(Window window, std::string_view prefix);

}  // namespace zarvik::model
