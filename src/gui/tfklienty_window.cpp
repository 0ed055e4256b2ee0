#include "gui/tfklienty_window.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/tcore.h"
#include "gui/qt_text.h"
#include "view/window_list.h"

namespace zarvik::gui {

TfklientyWindow::TfklientyWindow(app::Tcore& core, QWidget* parent)
    : QWidget(parent, Qt::Tool), core_(core) {
  const view::WindowPlan& plan = view::PlanOf(view::ProgramWindow::SelectClient);
  setObjectName(ToQ(plan.object_name));
  setWindowTitle(ToQ(plan.title));
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(ToQ(view::kClientList));
  list_->setMinimumWidth(320);
  layout->addWidget(list_);
  refresh_ = new QPushButton(
      ToQ(view::FixedCaption(view::ProgramWindow::SelectClient, view::kClientRefresh)), this);
  refresh_->setObjectName(ToQ(view::kClientRefresh));
  layout->addWidget(refresh_);

  connect(refresh_, &QPushButton::clicked, this, [this] { core_.RefreshClients(); });
  // A click (or Enter) on an entry chooses it. Moving through the list with the arrow keys does
  // not: attaching to each client passed on the way would be a surprise.
  auto choose = [this](QListWidgetItem* item) { core_.ChooseClient(list_->row(item)); };
  connect(list_, &QListWidget::itemClicked, this, choose);
  connect(list_, &QListWidget::itemActivated, this, choose);
  Refresh();
}

void TfklientyWindow::Refresh() {
  const std::vector<std::string>& entries = core_.klienty().listClients();
  // Rebuild only when the entries changed: the list may be refreshed from inside its own click.
  if (entries != shown_) {
    shown_ = entries;
    list_->clear();
    for (const std::string& entry : entries) list_->addItem(ToQ(entry));
  }
  const bool visible = core_.klienty().Visible();
  if (visible && !isVisible()) {
    show();
    raise();
    activateWindow();
  } else if (!visible && isVisible()) {
    hide();
  }
}

void TfklientyWindow::closeEvent(QCloseEvent* event) {
  // Closing without a choice leaves "Start" enabled; pressing it shows the list again.
  core_.klienty().Hide();
  event->accept();
}

}  // namespace zarvik::gui
