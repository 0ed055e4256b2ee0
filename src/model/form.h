#pragma once
// The live values of one window's controls, built from the catalogue. Every change notifies the
// listeners (the Qt binding, the trace); a check box's click rule, an edit's and a slider's change
// rule are
// registered here and run on every change, whoever makes it, exactly like the original's event
// handlers fire on programmatic changes.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue.h"

namespace zarvik::model {

struct ControlValue {
  const ControlSpec* entry = nullptr;
  std::string text;                 // edit text, label caption, choice text
  bool checked = false;
  int position = 0;                 // spin and slider
  int item_index = -1;              // choice; -1 when typed text selects no item
  std::vector<std::string> lines;   // Lines
  bool enabled = true;
  bool visible = true;
};

class Form {
 public:
  using Listener = std::function<void(const std::string& name)>;
  using Rule = std::function<void()>;

  explicit Form(Window window);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Window window() const { return window_; }

  // Getters throw std::out_of_range for a name the window does not have (a programming error).
  const std::string& Text(std::string_view name) const;
  bool Checked(std::string_view name) const;
  int Position(std::string_view name) const;
  int ItemIndex(std::string_view name) const;
  const std::vector<std::string>& Lines(std::string_view name) const;
  bool Enabled(std::string_view name) const;
  bool Visible(std::string_view name) const;
  const ControlValue& Value(std::string_view name) const;

  // On a choice control this is typed text: it selects no item, whatever it spells. Runs the
  // control's rule when the text changes.
  void SetText(std::string_view name, std::string text);
  // Runs the control's rule when the state changes.
  void SetChecked(std::string_view name, bool checked);
  // Brought into the control's range; runs the rule when the position changes.
  void SetPosition(std::string_view name, int position);
  // Selects an item (its text becomes the control's text) or, outside the items, none (empty).
  void SetItemIndex(std::string_view name, int index);
  void SetLines(std::string_view name, std::vector<std::string> lines);
  void SetEnabled(std::string_view name, bool enabled);
  void SetVisible(std::string_view name, bool visible);

  // The click rule of a check box, or the change rule of an edit or a slider.
  void SetRule(std::string_view name, Rule rule);
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // Controls in catalogue order.
  const std::vector<std::string>& Names() const { return names_; }

 private:
  ControlValue& Mutable(std::string_view name);
  void Changed(const std::string& name);
  void RunRule(const std::string& name);

  Window window_;
  std::map<std::string, ControlValue, std::less<>> values_;
  std::map<std::string, Rule, std::less<>> rules_;
  std::vector<std::string> names_;
  std::map<int, Listener> listeners_;
  int next_listener_ = 1;
};

// The items of a choice control, split from the catalogue.
std::vector<std::string> ChoiceItems(const ControlSpec& entry);

}  // namespace zarvik::model
