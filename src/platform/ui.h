#pragma once
// What the stand asks of the user interface. Called from the main thread. A message box is modal
// and runs a nested loop: timers that fall due while it is open fire inside the call.
#include <optional>
#include <string>

namespace zarvik::platform {

class Ui {
 public:
  virtual ~Ui() = default;
  // A modal message box with one OK button; returns when the user has closed it.
  virtual void ShowMessage(const std::string& text) = 0;
  // The error box shown when a handler is abandoned by one of the system's errors.
  virtual void ShowError(const std::string& text) = 0;
  // Standard file dialogs with a single filter such as "*.txt"; nullopt when cancelled.
  virtual std::optional<std::string> OpenFileDialog(const std::string& filter) = 0;
  virtual std::optional<std::string> SaveFileDialog(const std::string& filter) = 0;
  // Ends the program with the exit code; does not return in the desktop program.
  virtual void ExitProcess(int code) = 0;
};

}  // namespace zarvik::platform
