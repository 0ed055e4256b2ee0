#include "gui/control_widgets.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

#include "gui/qt_text.h"
#include "gui/up_down.h"
#include "model/form.h"

namespace zarvik::gui {
namespace {

using model::ControlSpec;
using model::Kind;

QWidget* MakeLineEdit(const ControlSpec& entry, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  if (entry.max_length > 0) edit->setMaxLength(entry.max_length);
  edit->setReadOnly(entry.read_only);
  // Short fields (numbers, ids, delays) get a width for their digits; texts take the row.
  const bool short_field =
      entry.kind == Kind::Number || (entry.max_length > 0 && entry.max_length <= 8);
  if (short_field) {
    const int chars = entry.max_length > 0 ? entry.max_length : 8;
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 12);
  } else {
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
  }
  return edit;
}

QWidget* MakeChoice(const ControlSpec& entry, QWidget* parent) {
  auto* box = new QComboBox(parent);
  // The payout choice also takes typed text, which then selects no item.
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : model::ChoiceItems(entry)) box->addItem(ToQ(item));
  return box;
}

QWidget* MakeSlider(const ControlSpec& entry, QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(entry.min, entry.max);
  slider->setSingleStep(1);
  slider->setPageStep(1);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(1);
  slider->setMinimumWidth(180);
  return slider;
}

QWidget* MakeLines(const ControlSpec& entry, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setReadOnly(entry.read_only);
  // Nothing to type into: Tab goes on to the next control.
  memo->setTabChangesFocus(entry.read_only);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 6);
  return memo;
}

QWidget* MakeWidget(const ControlSpec& entry, QWidget* parent) {
  switch (entry.kind) {
    case Kind::Text:
    case Kind::Number:
      return MakeLineEdit(entry, parent);
    case Kind::Check:
      return new QCheckBox(ToQ(entry.caption), parent);
    case Kind::Choice:
      return MakeChoice(entry, parent);
    case Kind::Spin:
      return new UpDown(entry.min, entry.max, parent);
    case Kind::Slider:
      return MakeSlider(entry, parent);
    case Kind::Colour: {
      auto* button = new QPushButton(parent);
      button->setFixedWidth(64);
      return button;
    }
    case Kind::Lines:
      return MakeLines(entry, parent);
    case Kind::Label: {
      // Status texts carry names from the game; they are never markup.
      auto* label = new QLabel(ToQ(entry.default_text), parent);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case Kind::Button:
      return new QPushButton(ToQ(entry.caption), parent);
  }
  return new QWidget(parent);
}

}  // namespace

// The box's own limit stops typing only, as the original's edits do: a text the program sets is
// shown whole, so the limit grows to fit it and shrinks back as the user deletes.
void FitTypingLimit(QLineEdit* edit, int limit, int length) {
  if (limit > 0) edit->setMaxLength(std::max(limit, length));
}

void ShowWholeText(QLineEdit* edit, const QString& text, int limit) {
  FitTypingLimit(edit, limit, static_cast<int>(text.size()));
  edit->setText(text);
}

QWidget* MakeControlWidget(const ControlSpec& entry, QWidget* parent) {
  QWidget* widget = MakeWidget(entry, parent);
  widget->setObjectName(ToQ(entry.name));
  return widget;
}

void ShowColour(QWidget* colour_box, const QString& colour_name) {
  const QColor colour(colour_name);
  colour_box->setToolTip(colour_name);
  colour_box->setStyleSheet(
      colour.isValid() ? QStringLiteral("background-color: %1;").arg(colour.name()) : QString());
}

}  // namespace zarvik::gui
