#pragma once
// The "Auto-Connect" tool window: the login settings, bound to the stand's connecter form, and
// "Check", which takes the character's current position. Closing it only hides it; its values
// are used whether or not it is shown.
#include <QWidget>
#include <memory>
#include <string>

#include "gui/page_builder.h"

namespace zarvik::app {
class Tcore;
}

namespace zarvik::gui {

class FormBinding;

class TconnecterWindow : public QWidget {
 public:
  TconnecterWindow(app::Tcore& core, QWidget* parent);
  ~TconnecterWindow() override;

  void Open();
  QWidget* Control(const std::string& name) const;

 private:
  app::Tcore& core_;
  ControlWidgets controls_;
  std::unique_ptr<FormBinding> binding_;
};

}  // namespace zarvik::gui
