#include "gui/page_builder.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/control_widgets.h"
#include "gui/qt_text.h"
#include "view/layout_plan.h"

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

void EmitRow(QFormLayout& column, const Row& row) {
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

// A cell's widget: the control's own, or a label for a fixed text, which is recorded as a
// companion of the control it belongs to.
QWidget* MakeCell(const view::Cell& cell, QWidget* parent, ControlWidgets& out) {
  if (cell.control) return MakePlacedWidget(*cell.control, parent, out);
  QLabel* text = MakeText(cell.text, parent, cell.bold);
  if (!cell.owner.empty()) out.companions[std::string(cell.owner)].push_back(text);
  return text;
}

QWidget* MakeSection(const view::Section& section, QWidget* host, ControlWidgets& out) {
  QWidget* box =
      section.group.empty() ? new QWidget(host) : new QGroupBox(ToQ(section.group), host);
  auto* columns_layout = new QHBoxLayout(box);
  if (section.group.empty()) columns_layout->setContentsMargins(0, 0, 0, 0);
  for (const std::vector<view::Row>& rows : section.columns) {
    auto* column = new QFormLayout();
    column->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->setLabelAlignment(Qt::AlignLeft);
    for (const view::Row& row : rows) {
      Row made;
      if (row.lead) made.lead = MakeCell(*row.lead, box, out);
      for (const view::Cell& cell : row.items) made.items.push_back(MakeCell(cell, box, out));
      EmitRow(*column, made);
    }
    columns_layout->addLayout(column, 1);
  }
  return box;
}

}  // namespace

QWidget* MakePlacedWidget(const ControlSpec& entry, QWidget* parent, ControlWidgets& out) {
  const view::Placement& placement = view::PlacementOf(entry.window, entry.name);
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
  for (const view::Section& section : view::PageSections(window, page, controls)) {
    layout->addWidget(MakeSection(section, host, out));
  }
  layout->addStretch(1);
}

}  // namespace zarvik::gui
