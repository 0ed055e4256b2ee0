#include "presence/anti_idle.h"

namespace zarvik::presence {
namespace {

constexpr int64_t kKeyWaitMs = 100;

void Key(game::Stand& stand, uint32_t message, uint32_t virtual_key) {
  stand.os.SendWindowMessage(stand.state.ClientWindow, message, virtual_key, 0);
}

}  // namespace

void Timer2Timer(game::Stand& stand) {
  if (!stand.main.Checked("CheckBox4") || !stand.state.Attached()) return;
  // Control stays held across both arrows: Control+Right turns east, Control+Left back west.
  Key(stand, platform::kWmKeyDown, platform::kVkControl);
  Key(stand, platform::kWmKeyDown, platform::kVkRight);
  stand.Sleep(kKeyWaitMs);
  Key(stand, platform::kWmKeyUp, platform::kVkRight);
  stand.Sleep(kKeyWaitMs);
  Key(stand, platform::kWmKeyDown, platform::kVkLeft);
  stand.Sleep(kKeyWaitMs);
  Key(stand, platform::kWmKeyUp, platform::kVkLeft);
  stand.Sleep(kKeyWaitMs);
  Key(stand, platform::kWmKeyUp, platform::kVkControl);
}

}  // namespace zarvik::presence
