#include "gui/form_binding.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>

#include "app/tcore.h"
#include "gui/control_widgets.h"
#include "gui/qt_text.h"
#include "gui/up_down.h"

namespace zarvik::gui {

using model::Kind;

std::vector<std::string> SplitMemo(const QString& text) {
  std::vector<std::string> lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(FromQ(line));
  return lines;
}

QString JoinMemo(const std::vector<std::string>& lines) {
  QStringList parts;
  for (const std::string& line : lines) parts << ToQ(line);
  return parts.join(QLatin1Char('\n'));
}

FormBinding::FormBinding(app::Tcore& core, model::Form& form, QObject* parent)
    : QObject(parent), form_(form), edits_(core, form) {
  listener_ = form_.AddListener([this](const std::string& name) { Show(name); });
}

FormBinding::~FormBinding() { form_.RemoveListener(listener_); }

void FormBinding::Bind(const std::string& name, QWidget* widget, std::vector<QWidget*> companions) {
  form_.Value(name);  // the control must exist in this window
  bound_[name] = Bound{widget, std::move(companions)};
  ConnectEdits(name, widget);
  Show(name);
}

void FormBinding::Edit(const std::string& name, const std::function<void()>& edit) {
  if (showing_) return;
  edit();
  Show(name);
}

void FormBinding::ConnectEdits(const std::string& name, QWidget* widget) {
  const Kind kind = form_.Value(name).entry->kind;
  model::Form* form = &form_;
  view::UserEdits* edits = &edits_;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    const int limit = form_.Value(name).entry->max_length;
    connect(edit, &QLineEdit::textEdited, this, [=, this](const QString& text) {
      FitTypingLimit(edit, limit, static_cast<int>(text.size()));
      Edit(name, [=] { edits->Text(name, FromQ(text)); });
    });
  } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    connect(check, &QCheckBox::clicked, this,
            [=, this](bool checked) { Edit(name, [=] { edits->Checked(name, checked); }); });
  } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
    connect(box, QOverload<int>::of(&QComboBox::activated), this,
            [=, this](int index) { Edit(name, [=] { edits->ItemIndex(name, index); }); });
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [=, this](const QString& text) {
      Edit(name, [=] { edits->Text(name, FromQ(text)); });
    });
  } else if (auto* up_down = qobject_cast<UpDown*>(widget)) {
    connect(up_down, &UpDown::Clicked, this,
            [=, this](int position) { Edit(name, [=] { edits->UpDown(name, position); }); });
  } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
    connect(slider, &QSlider::valueChanged, this,
            [=, this](int position) { Edit(name, [=] { edits->Position(name, position); }); });
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    connect(memo, &QPlainTextEdit::textChanged, this,
            [=, this] { Edit(name, [=] { edits->Lines(name, SplitMemo(memo->toPlainText())); }); });
  } else if (auto* button = qobject_cast<QPushButton*>(widget); button && kind == Kind::Colour) {
    connect(button, &QPushButton::clicked, this, [=, this] {
      const QColor colour = QColorDialog::getColor(QColor(ToQ(form->Text(name))), button);
      if (!colour.isValid()) return;
      Edit(name, [=] { edits->Text(name, FromQ(colour.name())); });
    });
  }
}

void FormBinding::Show(const std::string& name) {
  auto it = bound_.find(name);
  if (it == bound_.end()) return;
  const model::ControlValue& value = form_.Value(name);
  const bool was_showing = showing_;
  showing_ = true;
  ShowValue(value, it->second.widget);
  std::vector<QWidget*> all = it->second.companions;
  all.push_back(it->second.widget);
  for (QWidget* widget : all) {
    widget->setEnabled(value.enabled);
    widget->setHidden(!value.visible);
  }
  showing_ = was_showing;
}

void FormBinding::ShowValue(const model::ControlValue& value, QWidget* widget) {
  const QSignalBlocker blocker(widget);
  const QString text = ToQ(value.text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (edit->text() != text) ShowWholeText(edit, text, value.entry->max_length);
  } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    check->setChecked(value.checked);
  } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
    const QSignalBlocker line_blocker(box->lineEdit());
    if (value.item_index >= 0 && value.item_index < box->count()) {
      box->setCurrentIndex(value.item_index);
    } else {
      box->setCurrentIndex(-1);
      if (box->currentText() != text) box->setEditText(text);
    }
  } else if (auto* up_down = qobject_cast<UpDown*>(widget)) {
    up_down->SetPosition(value.position);
  } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
    slider->setValue(value.position);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    const QString joined = JoinMemo(value.lines);
    if (memo->toPlainText() != joined) memo->setPlainText(joined);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text() != text) label->setText(text);
  } else if (value.entry->kind == Kind::Colour) {
    ShowColour(widget, text);
  }
}

}  // namespace zarvik::gui
