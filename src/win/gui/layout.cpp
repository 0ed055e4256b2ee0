#include "win/gui/layout.h"

#include <commctrl.h>

#include <algorithm>

#include "model/form.h"
#include "view/layout_plan.h"
#include "win/gui/control_ids.h"
#include "win/gui/controls.h"

namespace zarvik::win::gui {
namespace {

using model::ControlSpec;
using model::Kind;

struct Style {
  const char* window_class;
  DWORD style;
  DWORD ex_style;
};

Style StyleOf(const ControlSpec& entry, const view::Placement& placement) {
  constexpr DWORD tab = WS_TABSTOP;
  switch (entry.kind) {
    case Kind::Text:
    case Kind::Number:
      return {"EDIT",
              tab | ES_AUTOHSCROLL | (entry.read_only ? ES_READONLY : 0) |
                  (placement.password ? ES_PASSWORD : 0),
              WS_EX_CLIENTEDGE};
    case Kind::Check:
      return {"BUTTON", tab | BS_AUTOCHECKBOX, 0};
    case Kind::Choice:
      return {"COMBOBOX", tab | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
    case Kind::Spin:
      return {UPDOWN_CLASSA, UDS_ARROWKEYS, 0};
    case Kind::Slider:
      return {TRACKBAR_CLASSA, tab | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM, 0};
    case Kind::Colour:
    case Kind::Button:
      return {"BUTTON", tab | BS_PUSHBUTTON, 0};
    case Kind::Lines:
      return {"EDIT",
              tab | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL |
                  WS_HSCROLL | (entry.read_only ? ES_READONLY : 0),
              WS_EX_CLIENTEDGE};
    case Kind::Label:
      return {"STATIC", SS_LEFT | SS_NOPREFIX, 0};
  }
  return {"STATIC", 0, 0};
}

// The text a control shows when made: its caption, or a label's first text.
std::string_view FirstText(const ControlSpec& entry) {
  switch (entry.kind) {
    case Kind::Check:
    case Kind::Button:
      return entry.caption;
    case Kind::Label:
      return entry.default_text;
    default:
      return {};
  }
}

void Limit(HWND widget, const ControlSpec& entry) {
  switch (entry.kind) {
    case Kind::Text:
    case Kind::Number:
      if (entry.max_length > 0) Edit(widget).SetLimit(entry.max_length);
      break;
    case Kind::Lines:
      Edit(widget).SetLimit(0);  // a multi-line edit's default is only 32 KB
      break;
    case Kind::Choice:
      for (const std::string& item : model::ChoiceItems(entry)) ComboBox(widget).Add(item);
      break;
    case Kind::Spin:
      UpDown(widget).SetRange(entry.min, entry.max);
      break;
    case Kind::Slider:
      TrackBar(widget).SetRange(entry.min, entry.max);
      SendMessageA(widget, TBM_SETTICFREQ, 1, 0);
      SendMessageA(widget, TBM_SETPAGESIZE, 0, 1);
      break;
    default:
      break;
  }
}

}  // namespace

HWND ControlSet::Widget(std::string_view name) const {
  auto it = controls.find(name);
  return it == controls.end() ? nullptr : it->second.widget;
}

const Placed* ControlSet::Find(HWND widget) const {
  for (const auto& [name, placed] : controls) {
    if (placed.widget == widget) return &placed;
  }
  return nullptr;
}

Layout::Sized Layout::SizeOf(const view::Cell& cell, bool last) const {
  const int line = metrics_.Line();
  if (!cell.control) return {metrics_.Text(cell.text, cell.bold), false};
  const ControlSpec& entry = *cell.control;
  const view::Placement& placement = view::PlacementOf(entry.window, entry.name);
  const int edit_height = line + metrics_.Px(9);
  switch (entry.kind) {
    case Kind::Text:
    case Kind::Number: {
      // Short fields (numbers, ids, delays) get a width for their digits; texts take the row.
      const bool short_field =
          entry.kind == Kind::Number || (entry.max_length > 0 && entry.max_length <= 8);
      int chars = entry.max_length > 0 ? entry.max_length : 8;
      if (placement.width_chars > 0) chars = placement.width_chars;
      if (short_field || placement.width_chars > 0) {
        return {{metrics_.Digit() * (chars + 2) + metrics_.Px(12), edit_height}, false};
      }
      return {{metrics_.AverageChar() * 28, edit_height}, true};
    }
    case Kind::Check: {
      const SIZE text = metrics_.Text(entry.caption, cell.bold);
      return {{text.cx + metrics_.Px(22), line + metrics_.Px(6)}, false};
    }
    case Kind::Choice:
      return {{metrics_.Px(90), edit_height + metrics_.Px(1)}, false};
    case Kind::Spin:
      return {{metrics_.Px(18), metrics_.Px(24)}, false};
    case Kind::Slider:
      // Room for every tick, and whatever the row has left.
      return {{metrics_.Px(8) * (entry.max - entry.min + 2), metrics_.Px(32)}, true};
    case Kind::Colour:
      return {{metrics_.Px(64), metrics_.Px(25)}, false};
    case Kind::Lines:
      return {{metrics_.AverageChar() * 40, line * 6 + metrics_.Px(10)}, true};
    case Kind::Label: {
      SIZE text = metrics_.Text(entry.default_text, cell.bold);
      // Status labels grow as the stand writes them: room for a count or their widest text,
      // and the rest of the row.
      text.cx = std::max<LONG>(
          {text.cx, metrics_.Digit() * 8, metrics_.Text(placement.widest_text, cell.bold).cx});
      return {text, last};
    }
    case Kind::Button: {
      const SIZE text = metrics_.Text(entry.caption, cell.bold);
      return {{std::max<LONG>(text.cx + metrics_.Px(20), metrics_.Px(80)), metrics_.Px(25)}, false};
    }
  }
  return {{0, 0}, false};
}

HWND Layout::Make(HWND parent, const view::Cell& cell) {
  if (!cell.control) {
    HWND text = MakeControl(parent, "STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, cell.text);
    Control(text).SetFont(metrics_.Font(cell.bold));
    if (!cell.owner.empty()) set_.controls[std::string(cell.owner)].companions.push_back(text);
    return text;
  }
  const ControlSpec& entry = *cell.control;
  const view::Placement& placement = view::PlacementOf(entry.window, entry.name);
  const Style style = StyleOf(entry, placement);
  HWND widget = MakeControl(parent, style.window_class, WS_VISIBLE | style.style,
                            ControlId(entry.window, entry.name), FirstText(entry), style.ex_style);
  Control(widget).SetFont(metrics_.Font(cell.bold || placement.bold));
  Limit(widget, entry);
  if (entry.kind == Kind::Lines && entry.read_only) Edit(widget).LeaveDialogKeys();
  Placed& placed = set_.controls[std::string(entry.name)];
  placed.entry = &entry;
  placed.widget = widget;
  placed.on_page = on_page_;
  return widget;
}

int Layout::RowNaturalWidth(const std::vector<view::Cell>& cells) const {
  int width = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    width += SizeOf(cells[i], i + 1 == cells.size()).size.cx + (i ? Gap() : 0);
  }
  return width;
}

int Layout::PlaceCells(HWND parent, const std::vector<view::Cell>& cells, int x, int y, int width,
                       int height) {
  std::vector<Sized> sizes;
  int fixed = 0, expanding = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    sizes.push_back(SizeOf(cells[i], i + 1 == cells.size()));
    if (sizes.back().expands) {
      ++expanding;
    } else {
      fixed += sizes.back().size.cx;
    }
  }
  const int gaps = cells.empty() ? 0 : Gap() * static_cast<int>(cells.size() - 1);
  const int share = expanding ? (width - fixed - gaps) / expanding : 0;
  int cx = x;
  for (size_t i = 0; i < cells.size(); ++i) {
    const SIZE size = sizes[i].size;
    const int w = sizes[i].expands ? std::max<int>(share, size.cx) : size.cx;
    HWND widget = Make(parent, cells[i]);
    // A combo box's height is that of its list when it drops down.
    const bool combo = cells[i].control && cells[i].control->kind == Kind::Choice;
    const int h = combo ? size.cy + metrics_.Px(160) : size.cy;
    MoveWindow(widget, cx, y + (height - size.cy) / 2, w, h, FALSE);
    cx += w + Gap();
  }
  return height;
}

int Layout::PlaceRow(HWND parent, const std::vector<view::Cell>& cells, int x, int y, int width) {
  int height = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    height = std::max<int>(height, SizeOf(cells[i], i + 1 == cells.size()).size.cy);
  }
  return PlaceCells(parent, cells, x, y, width, height);
}

int Layout::RowHeight(const view::Row& row) const {
  int height = row.lead ? SizeOf(*row.lead, false).size.cy : 0;
  for (size_t i = 0; i < row.items.size(); ++i) {
    height = std::max<int>(height, SizeOf(row.items[i], i + 1 == row.items.size()).size.cy);
  }
  return height;
}

int Layout::ColumnLead(const std::vector<view::Row>& rows) const {
  int lead = 0;
  for (const view::Row& row : rows) {
    if (row.lead && !row.items.empty())
      lead = std::max<int>(lead, SizeOf(*row.lead, false).size.cx);
  }
  return lead;
}

int Layout::ColumnNaturalWidth(const std::vector<view::Row>& rows) const {
  const int lead = ColumnLead(rows);
  int width = 0;
  for (const view::Row& row : rows) {
    if (row.items.empty()) {
      if (row.lead) width = std::max<int>(width, SizeOf(*row.lead, false).size.cx);
      continue;
    }
    width = std::max(width, (row.lead ? lead + Gap() : 0) + RowNaturalWidth(row.items));
  }
  return width;
}

int Layout::PlaceColumn(HWND parent, const std::vector<view::Row>& rows, int x, int y, int width) {
  const int lead = ColumnLead(rows);
  const int row_gap = metrics_.Px(5);
  int cy = y;
  for (const view::Row& row : rows) {
    const int height = RowHeight(row);
    if (row.items.empty()) {
      if (row.lead) MoveWindow(Make(parent, *row.lead), x, cy, width, height, FALSE);
    } else {
      // A row without a caption spans the caption column too.
      int fields = x;
      if (row.lead) {
        const SIZE size = SizeOf(*row.lead, false).size;
        MoveWindow(Make(parent, *row.lead), x, cy + (height - size.cy) / 2, lead, size.cy, FALSE);
        fields = x + lead + Gap();
      }
      PlaceCells(parent, row.items, fields, cy, x + width - fields, height);
    }
    cy += height + row_gap;
  }
  return cy - y - (rows.empty() ? 0 : row_gap);
}

int Layout::SectionNaturalWidth(const view::Section& section) const {
  int inner = 0;
  for (const auto& rows : section.columns) inner += ColumnNaturalWidth(rows);
  const int columns = static_cast<int>(section.columns.size());
  inner += metrics_.Px(16) * (columns - 1);
  return inner + (section.group.empty() ? 0 : metrics_.Px(24));
}

int Layout::NaturalWidth(const std::vector<view::Section>& sections) const {
  int width = 0;
  for (const view::Section& section : sections)
    width = std::max(width, SectionNaturalWidth(section));
  return width;
}

int Layout::Place(HWND parent, const std::vector<view::Section>& sections, int x, int y,
                  int width) {
  int cy = y;
  for (const view::Section& section : sections) {
    const bool boxed = !section.group.empty();
    HWND box = nullptr;
    if (boxed) {
      box = MakeControl(parent, "BUTTON", WS_VISIBLE | BS_GROUPBOX, 0, section.group);
      Control(box).SetFont(metrics_.Font());
    }
    const int inset = boxed ? metrics_.Px(12) : 0;
    const int top = boxed ? metrics_.Line() + metrics_.Px(8) : 0;
    const int columns = static_cast<int>(section.columns.size());
    const int column_gap = metrics_.Px(16);
    // Each column its natural width, and an equal share of what room is left.
    std::vector<int> widths;
    int natural = column_gap * (columns - 1);
    for (const auto& rows : section.columns) {
      widths.push_back(ColumnNaturalWidth(rows));
      natural += widths.back();
    }
    const int extra = std::max(0, width - 2 * inset - natural) / columns;
    int height = 0;
    int cx = x + inset;
    for (int c = 0; c < columns; ++c) {
      const int column_width = widths[static_cast<size_t>(c)] + extra;
      height = std::max(height, PlaceColumn(parent, section.columns[static_cast<size_t>(c)], cx,
                                            cy + top, column_width));
      cx += column_width + column_gap;
    }
    const int total = top + height + (boxed ? metrics_.Px(10) : 0);
    if (box) {
      MoveWindow(box, x, cy, width, total, FALSE);
      // Behind the controls it frames, so that it never paints over them.
      SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    cy += total + metrics_.Px(8);
  }
  return cy - y;
}

}  // namespace zarvik::win::gui
