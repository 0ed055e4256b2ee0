#pragma once
// A user's edit of a control, as both shells hand it to the stand: through the handler entry
// point, with the main window's check boxes and up-down going through their click handlers
// (which run the click rules), everything else through the form's setter.
#include <string>
#include <string_view>
#include <vector>

#include "model/form.h"

namespace zarvik::app {
class Tcore;
}

namespace zarvik::view {

class UserEdits {
 public:
  UserEdits(app::Tcore& core, model::Form& form) : core_(core), form_(form) {}

  void Text(const std::string& name, std::string text);
  void Checked(const std::string& name, bool checked);
  void ItemIndex(const std::string& name, int index);
  void UpDown(const std::string& name, int position);
  void Position(const std::string& name, int position);
  void Lines(const std::string& name, std::vector<std::string> lines);

 private:
  bool IsMain() const;

  app::Tcore& core_;
  model::Form& form_;
};

// The suffix a save dialog adds to a name typed without one: "txt" for "*.txt", else "".
std::string DefaultSuffix(const std::string& filter);

}  // namespace zarvik::view
