#include "view/page_sections.h"

#include <algorithm>

#include "view/layout_plan.h"

namespace zarvik::view {
namespace {

using model::ControlSpec;

std::string_view GroupOf(const ControlSpec& entry) {
  const Placement& placement = PlacementOf(entry.window, entry.name);
  return placement.group.empty() ? entry.group : placement.group;
}

Cell TextCell(std::string_view text, std::string_view owner = {}, bool bold = false) {
  Cell cell;
  cell.text = text;
  cell.owner = owner;
  cell.bold = bold;
  return cell;
}

Cell ControlCell(const ControlSpec& entry) {
  Cell cell;
  cell.control = &entry;
  cell.bold = PlacementOf(entry.window, entry.name).bold;
  return cell;
}

// The caption: another control standing as the label, a caption of the plan, or the
// catalogue's caption beside an edit.
std::optional<Cell> CaptionOf(model::Window window, const ControlSpec& entry,
                              const Placement& placement) {
  if (!placement.label_control.empty()) {
    if (const ControlSpec* label = model::FindControl(window, placement.label_control)) {
      return ControlCell(*label);
    }
  }
  if (!placement.caption.empty()) return TextCell(placement.caption, entry.name);
  if (HasSideCaption(entry.kind) && !entry.caption.empty() && !placement.no_caption) {
    return TextCell(entry.caption, entry.name);
  }
  return std::nullopt;
}

void PlaceControl(model::Window window, const ControlSpec& entry, Section& section) {
  const Placement& placement = PlacementOf(window, entry.name);
  if (placement.new_column && !section.columns.back().empty()) section.columns.emplace_back();
  std::vector<Row>& rows = section.columns.back();
  if (!placement.heading.empty()) {
    rows.push_back({TextCell(placement.heading, {}, placement.heading_bold), {}});
  }
  std::optional<Cell> caption = CaptionOf(window, entry, placement);
  std::vector<Cell> items{ControlCell(entry)};
  if (placement.caption_after && caption) {
    items.push_back(*caption);
    caption.reset();
  }
  if (!placement.text_after.empty()) items.push_back(TextCell(placement.text_after, entry.name));

  if (placement.joins_previous && !rows.empty() && !rows.back().items.empty()) {
    std::vector<Cell>& row = rows.back().items;
    if (caption) row.push_back(*caption);
    row.insert(row.end(), items.begin(), items.end());
  } else {
    rows.push_back({caption, items});
  }
}

}  // namespace

std::vector<const ControlSpec*> PageControls(model::Window window, std::string_view page,
                                             const std::vector<std::string_view>* order) {
  std::vector<const ControlSpec*> specs;
  for (const ControlSpec& entry : model::Catalogue()) {
    if (entry.window == window && entry.page == page) specs.push_back(&entry);
  }
  if (order) {
    auto rank = [order](const ControlSpec* entry) {
      auto it = std::find(order->begin(), order->end(), entry->name);
      return it - order->begin();
    };
    std::stable_sort(specs.begin(), specs.end(),
                     [&](const ControlSpec* a, const ControlSpec* b) { return rank(a) < rank(b); });
  }
  return specs;
}

bool HasSideCaption(model::Kind kind) {
  switch (kind) {
    case model::Kind::Check:
    case model::Kind::Label:
    case model::Kind::Button:
      return false;
    default:
      return true;
  }
}

std::vector<Section> PageSections(model::Window window, std::string_view page,
                                  const std::vector<const ControlSpec*>& controls) {
  std::vector<Section> sections;
  auto section_for = [&](std::string_view group) -> Section& {
    for (Section& section : sections) {
      if (section.group == group) return section;
    }
    Section section;
    section.group = group;
    sections.push_back(section);
    return sections.back();
  };
  for (const ControlSpec* entry : controls) {
    if (IsLabelControl(window, entry->name)) continue;  // laid out with the control it labels
    PlaceControl(window, *entry, section_for(GroupOf(*entry)));
  }
  for (const TextGroup& group : TextGroups()) {
    if (window != model::Window::Main || group.page != page) continue;
    section_for(group.caption).columns.back().push_back({TextCell(group.text), {}});
  }
  return sections;
}

std::vector<const ControlSpec*> SectionControls(const std::vector<Section>& sections) {
  std::vector<const ControlSpec*> controls;
  for (const Section& section : sections) {
    for (const auto& column : section.columns) {
      for (const Row& row : column) {
        if (row.lead && row.lead->control) controls.push_back(row.lead->control);
        for (const Cell& cell : row.items) {
          if (cell.control) controls.push_back(cell.control);
        }
      }
    }
  }
  return controls;
}

}  // namespace zarvik::view
