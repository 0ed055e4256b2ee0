#include "game/turn_keys.h"

#include "platform/types.h"

namespace zarvik::game {

void SendTurnKeys(Stand& stand, uint32_t virtual_key) {
  platform::ClientOs& os = stand.os;
  const uint32_t window = stand.state.ClientWindow;
  os.SendWindowMessage(window, platform::kWmKeyDown, platform::kVkControl, 0);
  stand.Sleep(50);
  os.SendWindowMessage(window, platform::kWmKeyDown, virtual_key, 0);
  stand.Sleep(50);
  os.SendWindowMessage(window, platform::kWmKeyUp, virtual_key, 0);
  stand.Sleep(50);
  os.SendWindowMessage(window, platform::kWmKeyUp, platform::kVkControl, 0);
  // A key the client has handled is a change like a message sent.
  stand.mem.Forget();
}

}  // namespace zarvik::game
