#include "client/clients.h"

#include "common/convert.h"
#include "common/text.h"

namespace zarvik::client {
namespace {

constexpr size_t kTitleChars = 255;
constexpr size_t kHandleChars = 9;  // "$" and 8 hex digits

}  // namespace

std::string ClientEntry(uint32_t window, const std::string& title) {
  return "$" + Hex8(window) + " " + title.substr(0, kTitleChars);
}

void Tfklienty::Fill() {
  entries_.clear();
  selected_ = -1;
  // The class is read at every fill, so "Refresh" after changing "Classname:" lists the new one.
  for (platform::WindowHandle window : os_.FindWindowsByClass(main_.Text("Edit17"))) {
    entries_.push_back(ClientEntry(window, os_.WindowTitle(window, kTitleChars)));
  }
}

void Tfklienty::listClientsClick(const std::function<void(uint32_t window)>& choose) {
  if (selected_ < 0 || static_cast<size_t>(selected_) >= entries_.size()) return;
  const std::string handle = Trim(std::string_view(entries_[selected_]).substr(0, kHandleChars));
  const auto window = static_cast<uint32_t>(StrToInt(handle));
  Hide();
  choose(window);
}

}  // namespace zarvik::client
