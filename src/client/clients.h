#pragma once
// Tfklienty, the "Select Tibia" window: the list of client windows, and choosing one.
#include <functional>
#include <string>
#include <vector>

#include "model/form.h"
#include "platform/client_os.h"

namespace zarvik::client {

class Tfklienty {
 public:
  Tfklienty(platform::ClientOs& os, model::Form& main) : os_(os), main_(main) {}

  // FormCreate and "Refresh": lists the windows of the class in "Classname:".
  void Fill();
  const std::vector<std::string>& listClients() const { return entries_; }
  void Select(int index) { selected_ = index; }
  int Selected() const { return selected_; }
  bool Visible() const { return visible_; }
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }

  // listClientsClick: reads the handle from the selected entry and hands it to `choose`
  // (the main window's part: hide, disable Start, log, attach). Nothing when none is selected.
  void listClientsClick(const std::function<void(uint32_t window)>& choose);

 private:
  platform::ClientOs& os_;
  model::Form& main_;
  std::vector<std::string> entries_;
  int selected_ = -1;
  bool visible_ = false;
};

// "$" + 8 upper-case hex digits + " " + the title cut at 255 characters.
std::string ClientEntry(uint32_t window, const std::string& title);

// Turns one privilege of our own token on or off: kFailed when the token could not be adjusted
// (it did not open, the name is unknown, the call failed), kNotAssigned when the call went
// through but the user does not hold the privilege.
platform::PrivilegeAdjustment EnablePrivilege(platform::ClientOs& os, const std::string& name,
                                              bool enable);

}  // namespace zarvik::client
