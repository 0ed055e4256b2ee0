#pragma once
// Where the controls of the catalogue stand on screen: which share a row, which start a column,
// the sub-headings and side texts between them, and the tab pages. Only placement lives here;
// what a control is (name, caption, kind, default, limits) comes from the catalogue.
#include <string_view>
#include <vector>

#include "model/catalogue.h"

namespace zarvik::view {

struct Placement {
  model::Window window = model::Window::Main;
  std::string_view name;
  std::string_view heading;  // a line of its own before the control's row
  bool heading_bold = false;
  bool joins_previous = false;     // stands on the row of the control before it
  bool new_column = false;         // starts another column of its group
  bool no_caption = false;         // the catalogue caption is not shown beside it
  bool caption_after = false;      // the caption follows the widget ("seconds")
  std::string_view caption;        // a side caption where the catalogue has none
  std::string_view label_control;  // another control standing as this one's label
  std::string_view text_after;     // a fixed text after the widget, on the same row
  std::string_view group;          // the group box, where the catalogue names none
  bool bold = false;
  bool password = false;  // shows one mask character per typed character
  int width_chars = 0;    // a short text field's width in digits; 0: as its kind says
  // A status label's widest text as the stand writes it, where its first text is shorter.
  std::string_view widest_text;
};

// The placement of a control; a default placement when the plan says nothing about it.
const Placement& PlacementOf(model::Window window, std::string_view name);
// Whether the control stands as another control's label (and so is laid out with it).
bool IsLabelControl(model::Window window, std::string_view name);

struct PagePlan {
  std::string_view object_name;  // TabSheet1 ...
  std::string_view caption;      // the page of the catalogue rows
  bool tab_visible = true;
};
// The tab pages in tab order.
const std::vector<PagePlan>& Pages();
// The page shown when the program starts.
inline constexpr std::string_view kStartPage = "Options";

// Group boxes that hold only fixed text.
struct TextGroup {
  std::string_view page;
  std::string_view caption;
  std::string_view text;
};
const std::vector<TextGroup>& TextGroups();

// The main window outside the pages: rows of controls above and below the pages.
using Rows = std::vector<std::vector<std::string_view>>;
const Rows& TopRows();
const Rows& BottomRows();

// The order of the auto-connect window's controls on screen, top to bottom.
const std::vector<std::string_view>& ConnecterOrder();

}  // namespace zarvik::view
