#pragma once
// Binds one window's controls to its model::Form, both ways: a user's edit goes to the stand
// through the view layer's UserEdits (and so through the handler entry point); every change of
// the form, whoever makes it, is shown in the control. Showing a value is never taken for a
// user's edit, so nothing loops. The controls on tab pages also follow the pages' gate.
#include <windows.h>

#include <string>

#include "model/form.h"
#include "view/user_edits.h"
#include "win/gui/layout.h"

namespace zarvik::app {
class Tcore;
}

namespace zarvik::win::gui {

class Binding {
 public:
  Binding(app::Tcore& core, model::Form& form, const ControlSet& set);
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  void ShowAll();
  // The tab pages can be operated (after "Start") or not.
  void SetPagesEnabled(bool enabled);

  // A control's notification; false when it is none of this window's bound controls.
  bool OnCommand(HWND control, int code);
  bool OnNotify(const NMHDR& header);
  bool OnScroll(HWND control);

 private:
  void Show(const std::string& name);
  void ShowValue(const Placed& placed, const model::ControlValue& value);
  void Edit(const Placed& placed, const std::function<void()>& edit);
  void PickColour(const Placed& placed);

  app::Tcore& core_;
  model::Form& form_;
  const ControlSet& set_;
  view::UserEdits edits_;
  int listener_ = 0;
  bool showing_ = false;
  bool pages_enabled_ = true;
};

// The lines of a multi-line edit as the form keeps them, and back (CR LF between lines).
std::vector<std::string> SplitLines(const std::string& text);
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace zarvik::win::gui
