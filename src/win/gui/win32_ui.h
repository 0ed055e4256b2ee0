#pragma once
// The stand's message boxes and file dialogs as Windows shows them: MessageBoxA, owned by the
// main window so that nothing else can be clicked while a box is open, and the common file
// dialogs. Each runs its own modal loop, in which the WM_TIMER messages of the stand's timers
// keep being dispatched, as the stand expects.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/ui.h"

namespace zarvik::win::gui {

class Win32Ui : public platform::Ui {
 public:
  Win32Ui();

  // The boxes carry the application's title, which the stand may change at run time.
  void SetTitleSource(std::function<std::string()> title) { title_ = std::move(title); }
  void SetOwner(HWND owner) { owner_ = owner; }

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const std::string& filter) override;
  std::optional<std::string> SaveFileDialog(const std::string& filter) override;
  void ExitProcess(int code) override;

 private:
  std::optional<std::string> FileDialog(const std::string& filter, bool save);

  std::function<std::string()> title_;
  HWND owner_ = nullptr;
};

// A dialog filter the way the common dialogs want it: "*.txt" becomes "*.txt\0*.txt\0\0".
std::string DialogFilter(const std::string& filter);

}  // namespace zarvik::win::gui
