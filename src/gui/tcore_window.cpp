#include "gui/tcore_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/tcore.h"
#include "gui/form_binding.h"
#include "gui/history_page.h"
#include "gui/qt_text.h"
#include "view/history_texts.h"
#include "view/layout_plan.h"
#include "view/page_sections.h"
#include "view/window_list.h"

namespace zarvik::gui {
namespace {

// The status line at the bottom is drawn with a shadow, to stand apart from the hints.
void Shadow(QWidget* widget) {
  auto* shadow = new QGraphicsDropShadowEffect(widget);
  shadow->setBlurRadius(4);
  shadow->setOffset(1, 1);
  shadow->setColor(QColor(0, 0, 0, 110));
  widget->setGraphicsEffect(shadow);
}

}  // namespace

TcoreWindow::TcoreWindow(app::Tcore& core, view::WindowRequests requests, QWidget* parent)
    : QWidget(parent), core_(core), requests_(std::move(requests)) {
  setObjectName(ToQ(view::PlanOf(view::ProgramWindow::Main).object_name));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildRows(view::TopRows()));
  top_row_ = last_row_;
  pages_ = new QTabWidget(this);
  pages_->setObjectName(ToQ(view::kPageControl));
  layout->addWidget(pages_, 1);
  BuildPages();
  layout->addWidget(BuildRows(view::BottomRows()));
  if (QWidget* status = Control("sLabelFX1")) Shadow(status);

  binding_ = std::make_unique<FormBinding>(core_, core_.main());
  for (const auto& [name, widget] : controls_.widget) {
    binding_->Bind(name, widget, controls_.companions[name]);
  }
  ConnectButtons();
  Refresh();
}

TcoreWindow::~TcoreWindow() = default;

QWidget* TcoreWindow::BuildRows(const std::vector<std::vector<std::string_view>>& rows) {
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const auto& names : rows) {
    auto* row = new QHBoxLayout();
    for (std::string_view name : names) {
      const model::ControlSpec* entry = model::FindControl(model::Window::Main, name);
      if (!entry) continue;
      row->addWidget(MakePlacedWidget(*entry, area, controls_));
    }
    row->addStretch(1);
    layout->addLayout(row);
    last_row_ = row;
  }
  return area;
}

void TcoreWindow::BuildPages() {
  for (const view::PagePlan& plan : view::Pages()) {
    auto* page = new QWidget(pages_);
    page->setObjectName(ToQ(plan.object_name));
    BuildPage(model::Window::Main, plan.caption,
              view::PageControls(model::Window::Main, plan.caption), page, controls_);
    const int index = pages_->addTab(page, ToQ(plan.caption));
    // The HUD page keeps its controls and values, but the user cannot reach it.
    pages_->setTabVisible(index, plan.tab_visible);
    if (plan.caption == view::kStartPage) pages_->setCurrentIndex(index);
  }
  // The round ledger's page is the program's own, not made of settings controls.
  history_ = new HistoryPage(core_, pages_);
  pages_->addTab(history_, ToQ(view::kHistoryPage));
}

void TcoreWindow::ConnectButtons() {
  for (std::string_view name : view::MainButtons()) {
    auto* button = qobject_cast<QPushButton*>(Control(std::string(name)));
    if (!button) continue;
    connect(button, &QPushButton::clicked, this,
            [this, name] { view::PressMainButton(core_, requests_, name); });
  }
}

QWidget* TcoreWindow::Control(const std::string& name) const {
  auto it = controls_.widget.find(name);
  return it == controls_.widget.end() ? nullptr : it->second;
}

QPushButton* TcoreWindow::AddButton(const QString& object_name, const QString& caption,
                                    std::function<void()> pressed) {
  auto* button = new QPushButton(caption, top_row_->parentWidget());
  button->setObjectName(object_name);
  top_row_->insertWidget(top_row_->count() - 1, button);  // before the row's stretch
  connect(button, &QPushButton::clicked, this, [pressed = std::move(pressed)] { pressed(); });
  return button;
}

void TcoreWindow::Refresh() {
  const QString caption = ToQ(core_.state().Caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  pages_->setEnabled(core_.PagesEnabled());
}

bool TcoreWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) core_.FormActivate();
  return QWidget::event(event);
}

void TcoreWindow::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, whatever other window is still open; in the
  // middle of a wait at once, since the handler that waits must not go on without windows.
  event->accept();
  if (core_.Waiting()) core_.ui().ExitProcess(0);
  QCoreApplication::quit();
}

}  // namespace zarvik::gui
