#include "view/user_edits.h"

#include "app/tcore.h"

namespace zarvik::view {

bool UserEdits::IsMain() const { return &form_ == &core_.main(); }

void UserEdits::Text(const std::string& name, std::string text) {
  core_.Run([&] { form_.SetText(name, std::move(text)); });
}

void UserEdits::Checked(const std::string& name, bool checked) {
  if (IsMain()) {
    core_.SetChecked(name, checked);
  } else {
    core_.Run([&] { form_.SetChecked(name, checked); });
  }
}

void UserEdits::ItemIndex(const std::string& name, int index) {
  core_.Run([&] { form_.SetItemIndex(name, index); });
}

void UserEdits::UpDown(const std::string& name, int position) {
  if (IsMain()) {
    core_.UpDown1Click(position);
  } else {
    core_.Run([&] { form_.SetPosition(name, position); });
  }
}

void UserEdits::Position(const std::string& name, int position) {
  core_.Run([&] { form_.SetPosition(name, position); });
}

void UserEdits::Lines(const std::string& name, std::vector<std::string> lines) {
  core_.Run([&] { form_.SetLines(name, std::move(lines)); });
}

std::string DefaultSuffix(const std::string& filter) {
  const std::string prefix = "*.";
  if (filter.rfind(prefix, 0) != 0) return "";
  const std::string suffix = filter.substr(prefix.size());
  if (suffix.empty() || suffix.find_first_of("*?;() ") != std::string::npos) return "";
  return suffix;
}

}  // namespace zarvik::view
