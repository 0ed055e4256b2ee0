#pragma once
// Binds widgets to one window's model::Form, both ways. A user's edit goes to the stand as the
// view layer's UserEdits hands it on; every change of the form, whoever makes it, is shown in
// the widget. Showing a value never counts as a user's edit, so nothing loops.
#include <QObject>
#include <map>
#include <string>
#include <vector>

#include "model/form.h"
#include "view/user_edits.h"

class QWidget;

namespace zarvik::app {
class Tcore;
}

namespace zarvik::gui {

class FormBinding : public QObject {
 public:
  FormBinding(app::Tcore& core, model::Form& form, QObject* parent = nullptr);
  ~FormBinding() override;
  FormBinding(const FormBinding&) = delete;
  FormBinding& operator=(const FormBinding&) = delete;

  // Binds the control's widget; `companions` (its caption and side texts) are shown, hidden,
  // enabled and disabled with it. Shows the current value at once.
  void Bind(const std::string& name, QWidget* widget, std::vector<QWidget*> companions = {});

  // Shows the form's current value of the control in its widget.
  void Show(const std::string& name);

 private:
  struct Bound {
    QWidget* widget;
    std::vector<QWidget*> companions;
  };
  void ConnectEdits(const std::string& name, QWidget* widget);
  void ShowValue(const model::ControlValue& value, QWidget* widget);
  // Hands a user's edit on, then shows the control again: a rule or an error may have left the
  // form other than the widget shows.
  void Edit(const std::string& name, const std::function<void()>& edit);

  model::Form& form_;
  view::UserEdits edits_;
  std::map<std::string, Bound> bound_;
  int listener_ = 0;
  bool showing_ = false;
};

// The lines of a multi-line box as the form keeps them: split at every line break.
std::vector<std::string> SplitMemo(const QString& text);
QString JoinMemo(const std::vector<std::string>& lines);

}  // namespace zarvik::gui
