#include "view/practice_settings.h"

#include "app/control_settings.h"
#include "app/tcore.h"
#include "view/host.h"

namespace zarvik::view {

void ApplyPracticeSettings(app::Tcore& core, const Host& host) {
  const app::ControlValues settings = host.PracticeSettings();
  if (settings.empty()) return;
  core.Run([&] { app::ApplyControlValues(core.main(), core.connecter(), settings); });
}

}  // namespace zarvik::view
