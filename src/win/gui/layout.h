#pragma once
// Turns the view layer's sections and rows into real controls: each catalogue control of the
// kind its row names, with its ID, caption, limit and items, placed where the placement plan
// puts it; fixed texts become static labels recorded with the control they belong to.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "view/page_sections.h"
#include "win/gui/metrics.h"

namespace zarvik::win::gui {

// A catalogue control as made: its widget, the texts shown and hidden with it, and whether it
// stands on a tab page (and so obeys the pages' gate).
struct Placed {
  const model::ControlSpec* entry = nullptr;
  HWND widget = nullptr;
  std::vector<HWND> companions;
  bool on_page = false;
};

struct ControlSet {
  std::map<std::string, Placed, std::less<>> controls;
  // The widget of a control; nullptr for none.
  HWND Widget(std::string_view name) const;
  // The control whose widget this is; nullptr for none.
  const Placed* Find(HWND widget) const;
};

class Layout {
 public:
  Layout(const Metrics& metrics, ControlSet& set, bool on_page)
      : metrics_(metrics), set_(set), on_page_(on_page) {}

  // The width the sections need, without stretching anything.
  int NaturalWidth(const std::vector<view::Section>& sections) const;
  // Makes the sections' controls in `parent` from (x, y) across `width`; the height used.
  int Place(HWND parent, const std::vector<view::Section>& sections, int x, int y, int width);
  // One row of cells, without a caption column; the height used.
  int PlaceRow(HWND parent, const std::vector<view::Cell>& cells, int x, int y, int width);
  int RowNaturalWidth(const std::vector<view::Cell>& cells) const;

 private:
  struct Sized {
    SIZE size;
    bool expands;
  };
  Sized SizeOf(const view::Cell& cell, bool last) const;
  int ColumnLead(const std::vector<view::Row>& rows) const;
  int ColumnNaturalWidth(const std::vector<view::Row>& rows) const;
  int SectionNaturalWidth(const view::Section& section) const;
  int PlaceColumn(HWND parent, const std::vector<view::Row>& rows, int x, int y, int width);
  int PlaceCells(HWND parent, const std::vector<view::Cell>& cells, int x, int y, int width,
                 int height);
  int RowHeight(const view::Row& row) const;
  HWND Make(HWND parent, const view::Cell& cell);
  int Gap() const { return metrics_.Px(6); }

  const Metrics& metrics_;
  ControlSet& set_;
  bool on_page_;
};

}  // namespace zarvik::win::gui
