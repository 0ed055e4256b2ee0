#include "gui/practice_settings.h"

#include "app/control_settings.h"
#include "app/tcore.h"
#include "gui/host.h"

namespace zarvik::gui {

void ApplyPracticeSettings(app::Tcore& core, const Host& host) {
  const app::ControlValues settings = host.PracticeSettings();
  if (settings.empty()) return;
  core.Run([&] { app::ApplyControlValues(core.main(), core.connecter(), settings); });
}

}  // namespace zarvik::gui
