#include "win/gui/program_windows.h"

#include "app/tcore.h"
#include "win/gui/control_ids.h"

namespace zarvik::win::gui {

ProgramWindows::ProgramWindows(app::Tcore& core, Win32Ui& ui, std::function<void()> nudge)
    : core_(core), ui_(ui) {
  view::WindowRequests requests;
  requests.show_debug_log = [this] { Refresh(); };
  requests.show_auto_connect = [this] { connecter_->Open(); };
  requests.show_help = [this] { help_->Open(); };
  main_ = std::make_unique<MainWindow>(core_, metrics_, std::move(requests), std::move(nudge));
  HWND owner = main_->hwnd();
  klienty_ = std::make_unique<ClientWindow>(core_, metrics_, owner);
  debugger_ = std::make_unique<LogWindow>(core_, metrics_, owner);
  help_ = std::make_unique<HelpWindow>(metrics_, owner);
  connecter_ = std::make_unique<ConnecterWindow>(core_, metrics_, owner);
  ui_.SetTitleSource([&core] { return core.state().ApplicationTitle; });
  ui_.SetOwner(owner);
  core_.SetOnChanged([this] { Refresh(); });
  Refresh();
}

ProgramWindows::~ProgramWindows() {
  core_.SetOnChanged(nullptr);
  ui_.SetOwner(nullptr);
}

void ProgramWindows::AddWorld(view::PracticeWorld world) {
  if (world_) return;
  world_ = std::make_unique<WorldWindow>(world, main_->hwnd());
  main_->AddButton(kWorldButtonId, view::kWorldButtonCaption, [this] { world_->Open(); });
}

void ProgramWindows::Refresh() {
  if (!main_->hwnd()) return;  // the main window is gone: the program is ending
  main_->Refresh();
  klienty_->Refresh();
  debugger_->Refresh();
}

}  // namespace zarvik::win::gui
