#pragma once
// The control IDs of zarvik.exe's windows, published for programs that find its controls from
// outside (the Wine driver, a user's own tools): GetDlgCtrlID of a control is its ID here. Every
// control of the catalogue has one, numbered by its row among its window's rows; the controls
// outside the catalogue (client list, log, help, the History page's parts) by their place in
// the view layer's lists. The window classes are the windows' designer names.
#include <string_view>

#include "model/catalogue.h"
#include "view/window_list.h"

namespace zarvik::win::gui {

inline constexpr int kMainIdBase = 1000;       // + row among the main window's catalogue rows
inline constexpr int kConnecterIdBase = 2000;  // + row among the auto-connect window's rows
inline constexpr int kFixedIdBase = 3000;      // + place in view::FixedControls()
inline constexpr int kHistoryIdBase = 4000;    // + place in HistoryControls()
inline constexpr int kPageIdBase = 5000;       // + place of the tab page in view::Pages()
inline constexpr int kWorldButtonId = 6000;    // practice mode's "World" on the main window

// The ID of a catalogue control; 0 for a name the window does not have.
int ControlId(model::Window window, std::string_view name);
// The ID of a control outside the catalogue; 0 for none.
int FixedControlId(view::ProgramWindow window, std::string_view name);
int HistoryControlId(std::string_view name);
// The tab page window holding the page with this caption ("History" included, after the others).
int PageId(std::string_view caption);

// The window class of a program window: its designer name ("Tcore", "Tfklienty", ...).
inline std::string_view WindowClass(view::ProgramWindow window) {
  return view::PlanOf(window).object_name;
}
inline constexpr char kPageClass[] = "TTabSheet";
inline constexpr char kChartClass[] = "TMoneyChart";
inline constexpr char kPictureClass[] = "TImage";

}  // namespace zarvik::win::gui
