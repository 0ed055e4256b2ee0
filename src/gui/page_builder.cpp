#include "gui/page_builder.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/control_widgets.h"
#include "gui/layout_plan.h"
#include "gui/qt_text.h"

namespace zarvik::gui {
namespace {

using model::ControlSpec;

void MakeBold(QWidget* widget) {
  QFont font = widget->font();
  font.setBold(true);
  widget->setFont(font);
}

QLabel* MakeText(std::string_view text, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(ToQ(text), parent);
  label->setTextFormat(Qt::PlainText);
  if (bold) MakeBold(label);
  return label;
}

// Whether a widget takes the width its row offers.
bool Expands(const QWidget* widget) {
  const bool wants = (widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) != 0;
  return wants && widget->maximumWidth() > widget->minimumWidth();
}

// A row of a column: an optional caption in the label column, the widgets in the field column.
// A row without widgets is a heading spanning the column.
struct Row {
  QWidget* lead = nullptr;
  std::vector<QWidget*> items;
};

// A group box (or the page's own area) with its columns of rows, laid out once complete.
struct Section {
  std::string_view group;
  QWidget* box = nullptr;
  std::vector<std::vector<Row>> columns{1};

  void Emit() const {
    auto* columns_layout = new QHBoxLayout(box);
    if (group.empty()) columns_layout->setContentsMargins(0, 0, 0, 0);
    for (const std::vector<Row>& rows : columns) {
      auto* column = new QFormLayout();
      column->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
      column->setLabelAlignment(Qt::AlignLeft);
      for (const Row& row : rows) EmitRow(*column, row);
      columns_layout->addLayout(column, 1);
    }
  }

 private:
  static void EmitRow(QFormLayout& column, const Row& row) {
    if (row.items.empty()) {
      column.addRow(row.lead);
      return;
    }
    auto* fields = new QHBoxLayout();
    for (QWidget* item : row.items) fields->addWidget(item);
    // Rows of short fields keep them at the left instead of spreading them out.
    if (std::none_of(row.items.begin(), row.items.end(), Expands)) fields->addStretch(1);
    if (row.lead) {
      column.addRow(row.lead, fields);
    } else {
      column.addRow(fields);
    }
  }
};

std::string_view GroupOf(const ControlSpec& entry) {
  const Placement& placement = PlacementOf(entry.window, entry.name);
  return placement.group.empty() ? entry.group : placement.group;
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
      return it - order->begin();  // unlisted controls keep their order after the listed ones
    };
    std::stable_sort(specs.begin(), specs.end(),
                     [&](const ControlSpec* a, const ControlSpec* b) { return rank(a) < rank(b); });
  }
  return specs;
}

QWidget* MakePlacedWidget(const ControlSpec& entry, QWidget* parent, ControlWidgets& out) {
  const Placement& placement = PlacementOf(entry.window, entry.name);
  QWidget* widget = MakeControlWidget(entry, parent);
  if (placement.bold) MakeBold(widget);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (placement.password) edit->setEchoMode(QLineEdit::Password);
    if (placement.width_chars > 0) {
      const int digit = edit->fontMetrics().horizontalAdvance(QLatin1Char('0'));
      edit->setFixedWidth(digit * (placement.width_chars + 2) + 12);
    }
  }
  out.widget[std::string(entry.name)] = widget;
  return widget;
}

void BuildPage(model::Window window, std::string_view page,
               const std::vector<const ControlSpec*>& controls, QWidget* host,
               ControlWidgets& out) {
  auto* layout = new QVBoxLayout(host);
  std::vector<Section> sections;
  auto section_for = [&](std::string_view group) -> Section& {
    for (Section& section : sections) {
      if (section.group == group) return section;
    }
    Section section;
    section.group = group;
    section.box = group.empty() ? new QWidget(host) : new QGroupBox(ToQ(group), host);
    sections.push_back(section);
    return sections.back();
  };

  for (const ControlSpec* entry : controls) {
    if (IsLabelControl(window, entry->name)) continue;  // laid out with the control it labels
    const Placement& placement = PlacementOf(window, entry->name);
    Section& section = section_for(GroupOf(*entry));
    QWidget* parent = section.box;
    QWidget* widget = MakePlacedWidget(*entry, parent, out);
    std::vector<QWidget*>& companions = out.companions[std::string(entry->name)];

    if (placement.new_column && !section.columns.back().empty()) section.columns.emplace_back();
    std::vector<Row>& rows = section.columns.back();
    if (!placement.heading.empty()) {
      rows.push_back({MakeText(placement.heading, parent, placement.heading_bold), {}});
    }

    // The caption: another control standing as the label, a caption of the plan, or the
    // catalogue's caption beside an edit.
    QWidget* caption = nullptr;
    if (const ControlSpec* label = !placement.label_control.empty()
                                       ? model::FindControl(window, placement.label_control)
                                       : nullptr) {
      caption = MakePlacedWidget(*label, parent, out);
    } else if (!placement.caption.empty()) {
      caption = MakeText(placement.caption, parent);
      companions.push_back(caption);
    } else if (HasSideCaption(entry->kind) && !entry->caption.empty() && !placement.no_caption) {
      caption = MakeText(entry->caption, parent);
      companions.push_back(caption);
    }

    std::vector<QWidget*> items{widget};
    if (placement.caption_after && caption) {
      items.push_back(caption);
      caption = nullptr;
    }
    if (!placement.text_after.empty()) {
      QLabel* text = MakeText(placement.text_after, parent);
      companions.push_back(text);
      items.push_back(text);
    }

    if (placement.joins_previous && !rows.empty() && !rows.back().items.empty()) {
      std::vector<QWidget*>& row = rows.back().items;
      if (caption) row.push_back(caption);
      row.insert(row.end(), items.begin(), items.end());
    } else {
      rows.push_back({caption, items});
    }
  }

  for (const TextGroup& group : TextGroups()) {
    if (window != model::Window::Main || group.page != page) continue;
    Section& section = section_for(group.caption);
    section.columns.back().push_back({MakeText(group.text, section.box), {}});
  }
  for (const Section& section : sections) {
    section.Emit();
    layout->addWidget(section.box);
  }
  layout->addStretch(1);
}

}  // namespace zarvik::gui
