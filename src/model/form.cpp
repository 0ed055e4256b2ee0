#include "model/form.h"

#include <algorithm>
#include <stdexcept>

namespace zarvik::model {
namespace {

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    parts.emplace_back(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return parts;
}

}  // namespace

std::vector<std::string> ChoiceItems(const ControlSpec& entry) {
  if (entry.items.empty()) return {};
  return Split(entry.items);
}

Form::Form(Window window) : window_(window) {
  for (const ControlSpec& entry : Catalogue()) {
    if (entry.window != window) continue;
    ControlValue value;
    value.entry = &entry;
    value.visible = entry.visible;
    switch (entry.kind) {
      case Kind::Check:
        value.checked = entry.default_value != 0;
        break;
      case Kind::Spin:
      case Kind::Slider:
        value.position = entry.default_value;
        break;
      case Kind::Choice: {
        const auto items = ChoiceItems(entry);
        value.item_index = entry.default_value;
        if (value.item_index >= 0 && value.item_index < static_cast<int>(items.size())) {
          value.text = items[value.item_index];
        }
        break;
      }
      case Kind::Lines:
        value.lines = Split(entry.default_text);
        break;
      default:
        value.text = std::string(entry.default_text);
        break;
    }
    names_.emplace_back(entry.name);
    values_.emplace(std::string(entry.name), std::move(value));
  }
}

const ControlValue& Form::Value(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) throw std::out_of_range("no control " + std::string(name));
  return it->second;
}

ControlValue& Form::Mutable(std::string_view name) {
  return const_cast<ControlValue&>(static_cast<const Form*>(this)->Value(name));
}

const std::string& Form::Text(std::string_view name) const { return Value(name).text; }
bool Form::Checked(std::string_view name) const { return Value(name).checked; }
int Form::Position(std::string_view name) const { return Value(name).position; }
int Form::ItemIndex(std::string_view name) const { return Value(name).item_index; }
const std::vector<std::string>& Form::Lines(std::string_view name) const {
  return Value(name).lines;
}
bool Form::Enabled(std::string_view name) const { return Value(name).enabled; }
bool Form::Visible(std::string_view name) const { return Value(name).visible; }

void Form::SetText(std::string_view name, std::string text) {
  ControlValue& value = Mutable(name);
  if (value.text == text) return;
  value.text = std::move(text);
  // Text typed into a drop-down list deselects its entry, even when it spells one: only picking
  // from the list (SetItemIndex) selects.
  if (value.entry->kind == Kind::Choice) value.item_index = -1;
  const std::string key(name);
  Changed(key);
  RunRule(key);
}

void Form::SetChecked(std::string_view name, bool checked) {
  ControlValue& value = Mutable(name);
  if (value.checked == checked) return;
  value.checked = checked;
  const std::string key(name);
  Changed(key);
  RunRule(key);
}

void Form::SetPosition(std::string_view name, int position) {
  ControlValue& value = Mutable(name);
  const ControlSpec& entry = *value.entry;
  if (entry.max > entry.min) position = std::clamp(position, entry.min, entry.max);
  if (value.position == position) return;
  value.position = position;
  const std::string key(name);
  Changed(key);
  RunRule(key);
}

void Form::SetItemIndex(std::string_view name, int index) {
  ControlValue& value = Mutable(name);
  const auto items = ChoiceItems(*value.entry);
  if (index >= 0 && index < static_cast<int>(items.size())) {
    value.item_index = index;
    value.text = items[index];
  } else {
    value.item_index = -1;
    value.text.clear();
  }
  Changed(std::string(name));
}

void Form::SetLines(std::string_view name, std::vector<std::string> lines) {
  ControlValue& value = Mutable(name);
  value.lines = std::move(lines);
  Changed(std::string(name));
}

void Form::SetEnabled(std::string_view name, bool enabled) {
  ControlValue& value = Mutable(name);
  if (value.enabled == enabled) return;
  value.enabled = enabled;
  Changed(std::string(name));
}

void Form::SetVisible(std::string_view name, bool visible) {
  ControlValue& value = Mutable(name);
  if (value.visible == visible) return;
  value.visible = visible;
  Changed(std::string(name));
}

void Form::SetRule(std::string_view name, Rule rule) {
  Value(name);  // the control must exist
  rules_[std::string(name)] = std::move(rule);
}

int Form::AddListener(Listener listener) {
  listeners_.emplace(next_listener_, std::move(listener));
  return next_listener_++;
}

void Form::RemoveListener(int id) { listeners_.erase(id); }

void Form::Changed(const std::string& name) {
  // A listener may add or remove listeners; walk a copy of the ids.
  std::vector<int> ids;
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  for (int id : ids) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    // Called through a copy: a listener that removes itself must not destroy the closure it is
    // still running in.
    const auto listener = it->second;
    listener(name);
  }
}

void Form::RunRule(const std::string& name) {
  auto it = rules_.find(name);
  if (it != rules_.end() && it->second) it->second();
}

}  // namespace zarvik::model
