#include "view/user_edits.h"

#include "app/tcore.h"

namespace zarvik::view {

bool UserEdits::IsMain() const { return &form_ == &core_.main(); }

void UserEdits::Text(const std::string& name, std::string text) {
  core_.RunEdit([&form = form_, name, text = std::move(text)] { form.SetText(name, text); });
}

void UserEdits::Checked(const std::string& name, bool checked) {
  if (IsMain()) {
    core_.SetChecked(name, checked);
  } else {
    core_.RunEdit([&form = form_, name, checked] { form.SetChecked(name, checked); });
  }
}

void UserEdits::ItemIndex(const std::string& name, int index) {
  core_.RunEdit([&form = form_, name, index] { form.SetItemIndex(name, index); });
}

void UserEdits::UpDown(const std::string& name, int position) {
  if (IsMain()) {
    core_.UpDown1Click(position);
  } else {
    core_.RunEdit([&form = form_, name, position] { form.SetPosition(name, position); });
  }
}

void UserEdits::Position(const std::string& name, int position) {
  core_.RunEdit([&form = form_, name, position] { form.SetPosition(name, position); });
}

void UserEdits::Lines(const std::string& name, std::vector<std::string> lines) {
  core_.RunEdit([&form = form_, name, lines = std::move(lines)] { form.SetLines(name, lines); });
}

std::string DefaultSuffix(const std::string& filter) {
  const std::string prefix = "*.";
  if (filter.rfind(prefix, 0) != 0) return "";
  const std::string suffix = filter.substr(prefix.size());
  if (suffix.empty() || suffix.find_first_of("*?;() ") != std::string::npos) return "";
  return suffix;
}

}  // namespace zarvik::view
