#pragma once
// The windows besides the main one, each long-lived and shown on demand: "Select Tibia" (the
// client list), "Debug Log", "Help" (the containers picture beside the guide) and
// "Auto-Connect" (its settings bound to the stand's connecter form). Closing one only hides it.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "win/gui/binding.h"
#include "win/gui/controls.h"
#include "win/gui/layout.h"
#include "win/gui/metrics.h"
#include "win/gui/window_base.h"

namespace zarvik::app {
class Tcore;
}

namespace zarvik::win::gui {

class ClientWindow : public WindowBase {
 public:
  ClientWindow(app::Tcore& core, const Metrics& metrics, HWND owner);
  // The entries and the visibility from the stand's client list.
  void Refresh();

 protected:
  LRESULT Handle(UINT message, WPARAM w, LPARAM l) override;

 private:
  static LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM w, LPARAM l);
  void Choose();

  app::Tcore& core_;
  ListBox list_;
  Control refresh_;
  WNDPROC list_procedure_ = nullptr;
  std::vector<std::string> shown_;
};

class LogWindow : public WindowBase {
 public:
  LogWindow(app::Tcore& core, const Metrics& metrics, HWND owner);
  ~LogWindow() override;
  void Refresh();

 protected:
  LRESULT Handle(UINT message, WPARAM w, LPARAM l) override;

 private:
  void ShowAllLines();
  void Layout();

  app::Tcore& core_;
  const Metrics& metrics_;
  Edit memo_;
  Control save_, clear_;
  int listener_ = 0;
  size_t lines_ = 0;
};

class HelpWindow : public WindowBase {
 public:
  HelpWindow(const Metrics& metrics, HWND owner);

 protected:
  LRESULT Handle(UINT message, WPARAM w, LPARAM l) override;
};

class ConnecterWindow : public WindowBase {
 public:
  ConnecterWindow(app::Tcore& core, const Metrics& metrics, HWND owner);
  ~ConnecterWindow() override;

 protected:
  LRESULT Handle(UINT message, WPARAM w, LPARAM l) override;

 private:
  app::Tcore& core_;
  ControlSet controls_;
  std::unique_ptr<Binding> binding_;
};

}  // namespace zarvik::win::gui
