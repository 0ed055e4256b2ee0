#pragma once
// The stand's dialogs and message boxes as Qt shows them. Every box and dialog is modal and runs
// a nested event loop, so the QTimers that mirror the stand's timers keep firing while it is
// open, as the stand expects.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui.h"

class QWidget;

namespace zarvik::gui {

class QtUi : public platform::Ui {
 public:
  QtUi();

  // The boxes carry the application's title, which the stand may change at run time.
  void SetTitleSource(std::function<std::string()> title) { title_ = std::move(title); }
  // The window the dialogs belong to; without one they take the active window.
  void SetDialogParent(QWidget* parent) { parent_ = parent; }
  // What ExitProcess does once the windows are gone; by default it ends the process.
  void SetExitHandler(std::function<void(int)> exit) { exit_ = std::move(exit); }

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const std::string& filter) override;
  std::optional<std::string> SaveFileDialog(const std::string& filter) override;
  void ExitProcess(int code) override;

 private:
  QWidget* Parent() const;
  std::optional<std::string> FileDialog(const std::string& filter, bool save);

  std::function<std::string()> title_;
  QWidget* parent_ = nullptr;
  std::function<void(int)> exit_;
};

// A dialog filter the way Qt wants it: "*.txt" becomes "*.txt (*.txt)"; a filter that already
// names its patterns in brackets stays as it is.
std::string QtFilter(const std::string& filter);

}  // namespace zarvik::gui
