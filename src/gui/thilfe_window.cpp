#include "gui/thilfe_window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "app/help_texts.h"
#include "gui/containers_picture.h"
#include "gui/qt_text.h"
#include "view/window_list.h"

namespace zarvik::gui {

ThilfeWindow::ThilfeWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  const view::WindowPlan& plan = view::PlanOf(view::ProgramWindow::Help);
  setObjectName(ToQ(plan.object_name));
  setWindowTitle(Utf8ToQ(plan.title));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(Utf8ToQ(view::FixedCaption(plan.window, view::kHelpGroup)), this);
  group->setObjectName(ToQ(view::kHelpGroup));
  layout->addWidget(group);
  auto* row = new QHBoxLayout(group);

  image_ = new QLabel(group);
  image_->setObjectName(ToQ(view::kHelpImage));
  image_->setPixmap(QPixmap::fromImage(DrawContainersPicture()));
  image_->setFixedSize(kPictureWidth, kPictureHeight);
  row->addWidget(image_, 0, Qt::AlignTop);

  memo_ = new QPlainTextEdit(group);
  memo_->setObjectName(ToQ(view::kHelpMemo));
  memo_->setReadOnly(true);  // can be selected, copied and scrolled, not edited
  memo_->setTabChangesFocus(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList lines;
  for (const std::string& line : app::HelpLines()) lines << Utf8ToQ(line);
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
  // The window sizes itself to its content: every line shows whole, without scrolling.
  const QFontMetrics metrics = memo_->fontMetrics();
  int widest = metrics.horizontalAdvance(QLatin1Char('x')) * view::kHelpMemoChars;
  const int chrome = 2 * memo_->frameWidth() +
                     2 * static_cast<int>(memo_->document()->documentMargin()) +
                     memo_->verticalScrollBar()->sizeHint().width() + metrics.averageCharWidth();
  for (const QString& line : lines)
    widest = std::max(widest, metrics.horizontalAdvance(line) + chrome);
  memo_->setFixedSize(widest, kPictureHeight);
  row->addWidget(memo_, 0, Qt::AlignTop);

  // The window takes the size of its content.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ThilfeWindow::Open() {
  show();
  raise();
  activateWindow();
}

}  // namespace zarvik::gui
