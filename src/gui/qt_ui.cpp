#include "gui/qt_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "gui/qt_text.h"
#include "model/main_state.h"
#include "view/user_edits.h"

namespace zarvik::gui {
namespace {

// Message texts join their lines with CR LF; a label shows a lone CR as a stray glyph.
QString BoxText(const std::string& text) {
  QString shown = ToQ(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

void ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace

QtUi::QtUi()
    : title_([] { return model::MainState{}.ApplicationTitle; }), exit_([](int code) {
        std::fflush(nullptr);
        std::exit(code);
      }) {}

QWidget* QtUi::Parent() const { return parent_ ? parent_ : QApplication::activeWindow(); }

void QtUi::ShowMessage(const std::string& text) {
  ShowBox(QMessageBox::NoIcon, ToQ(title_()), BoxText(text), Parent());
}

void QtUi::ShowError(const std::string& text) {
  ShowBox(QMessageBox::Critical, ToQ(title_()), BoxText(text), Parent());
}

std::optional<std::string> QtUi::OpenFileDialog(const std::string& filter) {
  return FileDialog(filter, false);
}

std::optional<std::string> QtUi::SaveFileDialog(const std::string& filter) {
  return FileDialog(filter, true);
}

std::optional<std::string> QtUi::FileDialog(const std::string& filter, bool save) {
  QFileDialog dialog(Parent(), QString(), QString(), ToQ(QtFilter(filter)));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A settings file typed as "stand" is saved as "stand.txt", where the open dialog finds it.
  if (save) dialog.setDefaultSuffix(ToQ(view::DefaultSuffix(filter)));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return FromQ(files.front());
}

void QtUi::ExitProcess(int code) {
  // The stand asks for the end at once, from inside a handler: nothing of that handler may run
  // on, so the default handler ends the process here rather than leaving the event loop later.
  exit_(code);
}

std::string QtFilter(const std::string& filter) {
  if (filter.empty() || filter.find('(') != std::string::npos) return filter;
  return filter + " (" + filter + ")";
}

}  // namespace zarvik::gui
