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

#include "gui/qt_text.h"
#include "gui/up_down.h"
#include "model/form.h"

namespace zarvik::gui {
namespace {

using model::ControlSpec;
using model::Kind;

QWidget* MakeLineEdit(const ControlSpec& spec, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  if (spec.max_length > 0) edit->setMaxLength(spec.max_length);
  edit->setReadOnly(spec.read_only);
  // Short fields (numbers, ids, delays) get a width for their digits; texts take the row.
  const bool short_field =
      spec.kind == Kind::Number || (spec.max_length > 0 && spec.max_length <= 8);
  if (short_field) {
    const int chars = spec.max_length > 0 ? spec.max_length : 8;
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 12);
  } else {
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
  }
  return edit;
}

QWidget* MakeChoice(const ControlSpec& spec, QWidget* parent) {
  auto* box = new QComboBox(parent);
  // The payout choice also takes typed text, which then selects no item.
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : model::ChoiceItems(spec)) box->addItem(ToQ(item));
  return box;
}

QWidget* MakeSlider(const ControlSpec& spec, QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(spec.min, spec.max);
  slider->setSingleStep(1);
  slider->setPageStep(1);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(1);
  slider->setMinimumWidth(180);
  return slider;
}

QWidget* MakeLines(const ControlSpec& spec, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setReadOnly(spec.read_only);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 6);
  return memo;
}

QWidget* MakeWidget(const ControlSpec& spec, QWidget* parent) {
  switch (spec.kind) {
    case Kind::Text:
    case Kind::Number:
      return MakeLineEdit(spec, parent);
    case Kind::Check:
      return new QCheckBox(ToQ(spec.caption), parent);
    case Kind::Choice:
      return MakeChoice(spec, parent);
    case Kind::Spin:
      return new UpDown(spec.min, spec.max, parent);
    case Kind::Slider:
      return MakeSlider(spec, parent);
    case Kind::Colour: {
      auto* button = new QPushButton(parent);
      button->setFixedWidth(64);
      return button;
    }
    case Kind::Lines:
      return MakeLines(spec, parent);
    case Kind::Label: {
      // Status texts carry names from the game; they are never markup.
      auto* label = new QLabel(ToQ(spec.default_text), parent);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case Kind::Button:
      return new QPushButton(ToQ(spec.caption), parent);
  }
  return new QWidget(parent);
}

}  // namespace

bool HasSideCaption(Kind kind) {
  switch (kind) {
    case Kind::Check:
    case Kind::Label:
    case Kind::Button:
      return false;
    default:
      return true;
  }
}

QWidget* MakeControlWidget(const ControlSpec& spec, QWidget* parent) {
  QWidget* widget = MakeWidget(spec, parent);
  widget->setObjectName(ToQ(spec.name));
  return widget;
}

void ShowColour(QWidget* colour_box, const QString& colour_name) {
  const QColor colour(colour_name);
  colour_box->setToolTip(colour_name);
  colour_box->setStyleSheet(
      colour.isValid() ? QStringLiteral("background-color: %1;").arg(colour.name()) : QString());
}

}  // namespace zarvik::gui
