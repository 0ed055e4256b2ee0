#include "gui/tdebugger_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "app/tcore.h"
#include "gui/qt_text.h"
#include "view/window_list.h"

namespace zarvik::gui {

TdebuggerWindow::TdebuggerWindow(app::Tcore& core, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core) {
  const view::WindowPlan& plan = view::PlanOf(view::ProgramWindow::DebugLog);
  setObjectName(ToQ(plan.object_name));
  setWindowTitle(ToQ(plan.title));
  auto* layout = new QVBoxLayout(this);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(ToQ(view::kLogMemo));
  // The window shows the log; it is not a second copy to edit, so it can be read and copied only.
  memo_->setReadOnly(true);
  memo_->setTabChangesFocus(true);  // so that Save and Clear can be reached by keyboard
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The same bound as the log itself, so that a stand left running for weeks stays small.
  memo_->setMaximumBlockCount(static_cast<int>(model::DebugLog::kMaxLines));
  layout->addWidget(memo_, 1);

  auto* buttons = new QHBoxLayout();
  auto* save = new QPushButton(ToQ(view::FixedCaption(plan.window, view::kLogSave)), this);
  save->setObjectName(ToQ(view::kLogSave));
  auto* clear = new QPushButton(ToQ(view::FixedCaption(plan.window, view::kLogClear)), this);
  clear->setObjectName(ToQ(view::kLogClear));
  buttons->addWidget(save);
  buttons->addWidget(clear);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  resize(view::kLogWidth, view::kLogHeight);

  connect(save, &QPushButton::clicked, this, [this] { core_.DebugSave(); });
  connect(clear, &QPushButton::clicked, this, [this] {
    core_.DebugClear();
    ShowAllLines();
  });
  ShowAllLines();
  listener_ = core_.log().AddListener(
      [this](const std::string& line) { memo_->appendPlainText(ToQ(line)); });
}

TdebuggerWindow::~TdebuggerWindow() { core_.log().RemoveListener(listener_); }

void TdebuggerWindow::ShowAllLines() {
  QStringList lines;
  for (const std::string& line : core_.log().Lines()) lines << ToQ(line);
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TdebuggerWindow::Refresh() {
  const bool visible = core_.DebugWindowVisible();
  if (visible && !isVisible()) {
    show();
    raise();
  } else if (!visible && isVisible()) {
    hide();
  }
}

void TdebuggerWindow::closeEvent(QCloseEvent* event) {
  core_.ShowDebugWindow(false);
  event->accept();
}

}  // namespace zarvik::gui
