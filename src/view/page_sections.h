#pragma once
// The placement plan applied to one page (or to a whole small window): group boxes in the order
// their groups first appear, each with its columns of rows, each row a caption and the cells
// beside it. Each shell turns the sections into its own widgets and layouts.
#include <optional>
#include <string_view>
#include <vector>

#include "model/catalogue.h"

namespace zarvik::view {

// One thing on a row: a control of the catalogue, or a fixed text.
struct Cell {
  const model::ControlSpec* control = nullptr;  // nullptr: the fixed `text`
  std::string_view text;
  bool bold = false;
  // The control a fixed text belongs to (its caption or side text): the text is hidden and
  // disabled with it. Empty for headings and free texts.
  std::string_view owner;
};

struct Row {
  std::optional<Cell> lead;  // the caption column
  std::vector<Cell> items;   // empty: `lead` is a heading across the column
};

struct Section {
  std::string_view group;  // "" for the page's own area
  std::vector<std::vector<Row>> columns{1};
};

// The controls of `window` on `page`, in catalogue order or in `order` where one is given
// (unlisted controls keep their order after the listed ones).
std::vector<const model::ControlSpec*> PageControls(
    model::Window window, std::string_view page,
    const std::vector<std::string_view>* order = nullptr);

// Whether the control is shown with its caption in a text beside it (edits, lists, counters),
// rather than carrying the caption itself (check boxes, buttons, labels).
bool HasSideCaption(model::Kind kind);

std::vector<Section> PageSections(model::Window window, std::string_view page,
                                  const std::vector<const model::ControlSpec*>& controls);

// Every control the sections show, labels standing as captions included.
std::vector<const model::ControlSpec*> SectionControls(const std::vector<Section>& sections);

}  // namespace zarvik::view
