#include "win/gui/binding.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/tcore.h"
#include "win/gui/controls.h"

namespace zarvik::win::gui {
namespace {

using model::Kind;

// "#rrggbb" for a colour the user picked; the colour box also holds names ("lime").
std::string ColourName(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

COLORREF ParseColour(const std::string& text) {
  unsigned r = 0, g = 0, b = 0;
  if (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) {
    return RGB(r, g, b);
  }
  return text == "lime" ? RGB(0, 255, 0) : RGB(255, 255, 255);
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

Binding::Binding(app::Tcore& core, model::Form& form, const ControlSet& set)
    : core_(core), form_(form), set_(set), edits_(core, form) {
  listener_ = form_.AddListener([this](const std::string& name) { Show(name); });
}

Binding::~Binding() { form_.RemoveListener(listener_); }

void Binding::ShowAll() {
  for (const auto& [name, placed] : set_.controls) Show(name);
}

void Binding::SetPagesEnabled(bool enabled) {
  if (enabled == pages_enabled_) return;
  pages_enabled_ = enabled;
  ShowAll();
}

void Binding::Show(const std::string& name) {
  auto it = set_.controls.find(name);
  if (it == set_.controls.end() || !it->second.widget) return;
  const Placed& placed = it->second;
  const model::ControlValue& value = form_.Value(name);
  const bool was_showing = showing_;
  showing_ = true;
  ShowValue(placed, value);
  const bool enabled = value.enabled && (!placed.on_page || pages_enabled_);
  std::vector<HWND> all = placed.companions;
  all.push_back(placed.widget);
  for (HWND widget : all) {
    if (IsWindowEnabled(widget) != (enabled ? TRUE : FALSE)) EnableWindow(widget, enabled);
    const bool shown = (GetWindowLongA(widget, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != value.visible) Control(widget).Show(value.visible);
  }
  showing_ = was_showing;
}

void Binding::ShowValue(const Placed& placed, const model::ControlValue& value) {
  const Control control(placed.widget);
  switch (value.entry->kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Label:
    case Kind::Colour:
      if (control.Text() != value.text) control.SetText(value.text);
      break;
    case Kind::Check:
      CheckBox(placed.widget).SetChecked(value.checked);
      break;
    case Kind::Choice: {
      const ComboBox box(placed.widget);
      const int count = static_cast<int>(box.Send(CB_GETCOUNT));
      if (value.item_index >= 0 && value.item_index < count) {
        if (box.Selection() != value.item_index) box.Select(value.item_index);
      } else if (box.Selection() != -1 || box.Text() != value.text) {
        // Clearing the selection empties the edit; the text the user is typing goes back with
        // the caret where it was, or each key would land at the start of the box.
        const bool same = box.Text() == value.text;
        const LRESULT caret = box.Send(CB_GETEDITSEL);
        box.Select(-1);
        box.SetText(value.text);
        if (same) box.Send(CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(caret), HIWORD(caret)));
      }
      break;
    }
    case Kind::Spin:
      UpDown(placed.widget).SetPosition(value.position);
      break;
    case Kind::Slider:
      TrackBar(placed.widget).SetPosition(value.position);
      break;
    case Kind::Lines: {
      const std::string joined = JoinLines(value.lines);
      if (control.Text() != joined) control.SetText(joined);
      break;
    }
    case Kind::Button:
      break;
  }
}

void Binding::Edit(const Placed& placed, const std::function<void()>& edit) {
  if (showing_) return;
  edit();
  // A rule or an error may have left the form other than the control shows.
  Show(std::string(placed.entry->name));
}

bool Binding::OnCommand(HWND control, int code) {
  const Placed* placed = set_.Find(control);
  if (!placed) return false;
  const std::string name(placed->entry->name);
  const Control widget(control);
  switch (placed->entry->kind) {
    case Kind::Text:
    case Kind::Number:
      if (code == EN_CHANGE) Edit(*placed, [&] { edits_.Text(name, widget.Text()); });
      return true;
    case Kind::Lines:
      if (code == EN_CHANGE) Edit(*placed, [&] { edits_.Lines(name, SplitLines(widget.Text())); });
      return true;
    case Kind::Check:
      if (code == BN_CLICKED) {
        const bool checked = CheckBox(control).Checked();
        Edit(*placed, [&] { edits_.Checked(name, checked); });
      }
      return true;
    case Kind::Choice:
      if (code == CBN_SELCHANGE) {
        const int index = ComboBox(control).Selection();
        Edit(*placed, [&] { edits_.ItemIndex(name, index); });
      } else if (code == CBN_EDITCHANGE) {
        Edit(*placed, [&] { edits_.Text(name, widget.Text()); });
      }
      return true;
    case Kind::Colour:
      if (code == BN_CLICKED) PickColour(*placed);
      return true;
    default:
      return false;  // buttons are the window's own business
  }
}

bool Binding::OnNotify(const NMHDR& header) {
  const Placed* placed = set_.Find(header.hwndFrom);
  if (!placed || placed->entry->kind != Kind::Spin || header.code != UDN_DELTAPOS) return false;
  const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
  // A click at the end of the range still counts as a click, with the position unchanged.
  const int position =
      std::clamp(change.iPos + change.iDelta, placed->entry->min, placed->entry->max);
  const std::string name(placed->entry->name);
  Edit(*placed, [&] { edits_.UpDown(name, position); });
  return true;
}

bool Binding::OnScroll(HWND control) {
  const Placed* placed = set_.Find(control);
  if (!placed || placed->entry->kind != Kind::Slider) return false;
  const int position = TrackBar(control).Position();
  const std::string name(placed->entry->name);
  if (position != form_.Position(name)) Edit(*placed, [&] { edits_.Position(name, position); });
  return true;
}

void Binding::PickColour(const Placed& placed) {
  static COLORREF custom[16] = {};
  const std::string name(placed.entry->name);
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = GetAncestor(placed.widget, GA_ROOT);
  choose.rgbResult = ParseColour(form_.Text(name));
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorA(&choose)) return;
  const std::string colour = ColourName(choose.rgbResult);
  Edit(placed, [&] { edits_.Text(name, colour); });
}

}  // namespace zarvik::win::gui
