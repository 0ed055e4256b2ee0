#include "gui/program_windows.h"

#include "app/tcore.h"
#include "gui/qt_text.h"
#include "gui/qt_ui.h"
#include "gui/tconnecter_window.h"
#include "gui/tcore_window.h"
#include "gui/tdebugger_window.h"
#include "gui/tfklienty_window.h"
#include "gui/thilfe_window.h"
#include "gui/world_window.h"

namespace zarvik::gui {

ProgramWindows::ProgramWindows(app::Tcore& core, QtUi* ui) : core_(core), ui_(ui) {
  view::WindowRequests requests;
  requests.show_debug_log = [this] { Refresh(); };
  requests.show_auto_connect = [this] { connecter_->Open(); };
  requests.show_help = [this] { help_->Open(); };
  main_ = std::make_unique<TcoreWindow>(core_, std::move(requests));
  klienty_ = new TfklientyWindow(core_, main_.get());
  debugger_ = new TdebuggerWindow(core_, main_.get());
  help_ = new ThilfeWindow(main_.get());
  connecter_ = new TconnecterWindow(core_, main_.get());
  if (ui_) {
    ui_->SetTitleSource([&core] { return core.state().ApplicationTitle; });
    ui_->SetDialogParent(main_.get());
  }
  core_.SetOnChanged([this] { Refresh(); });
  Refresh();
}

ProgramWindows::~ProgramWindows() {
  core_.SetOnChanged(nullptr);
  if (ui_) {
    ui_->SetDialogParent(nullptr);
    ui_->SetTitleSource([] { return model::MainState{}.ApplicationTitle; });
  }
}

void ProgramWindows::AddWorld(view::PracticeWorld world) {
  if (world_) return;
  world_ = new WorldWindow(world, main_.get());
  main_->AddButton(ToQ(view::kWorldButton), ToQ(view::kWorldButtonCaption),
                   [this] { world_->Open(); });
}

void ProgramWindows::Refresh() {
  main_->Refresh();
  klienty_->Refresh();
  debugger_->Refresh();
}

}  // namespace zarvik::gui
