#include "gui/tconnecter_window.h"

#include <QPushButton>

#include "app/tcore.h"
#include "gui/form_binding.h"
#include "gui/qt_text.h"
#include "view/layout_plan.h"
#include "view/window_list.h"

namespace zarvik::gui {

TconnecterWindow::TconnecterWindow(app::Tcore& core, QWidget* parent)
    : QWidget(parent, Qt::Tool), core_(core) {
  const view::WindowPlan& plan = view::PlanOf(view::ProgramWindow::AutoConnect);
  setObjectName(ToQ(plan.object_name));
  setWindowTitle(ToQ(plan.title));
  const auto& order = view::ConnecterOrder();
  BuildPage(model::Window::Connecter, "", view::PageControls(model::Window::Connecter, "", &order),
            this, controls_);
  binding_ = std::make_unique<FormBinding>(core_, core_.connecter());
  for (const auto& [name, widget] : controls_.widget) {
    binding_->Bind(name, widget, controls_.companions[name]);
  }
  if (auto* check = qobject_cast<QPushButton*>(Control("Button1"))) {
    connect(check, &QPushButton::clicked, this, [this] { core_.CheckClick(); });
  }
}

TconnecterWindow::~TconnecterWindow() = default;

void TconnecterWindow::Open() {
  show();
  raise();
  activateWindow();
}

QWidget* TconnecterWindow::Control(const std::string& name) const {
  auto it = controls_.widget.find(name);
  return it == controls_.widget.end() ? nullptr : it->second;
}

}  // namespace zarvik::gui
