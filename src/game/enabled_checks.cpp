#include "game/enabled_checks.h"

#include "client/containers.h"
#include "common/convert.h"
#include "game/chat_reader.h"
#include "game/stand_guard.h"

#include <optional>

namespace zarvik::game {
namespace {

constexpr int32_t kMaxBidCap = 100000;

constexpr const char* kMaxBidMessage = "Maximal Bid must be no greater than 100000";
constexpr const char* kBackpackMessage =
    "Put Brown Backpack (id:2854) to your Main BP! It can not be first in slot!\r\n"
    "Wloz Brown Backpack (id:2854) to swojego glownego plecaka. Nie moze tez byc w 1 slocie!";

// Unticking "Enabled" from inside its checks changes the box again and so runs the checks
// again; that nested run would only show the backpack message a second time.
void UntickEnabledQuietly(Stand& stand) {
  struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
  } guard(stand.in_enabled_checks);
  stand.main.SetChecked("CheckBox5", false);
}

}  // namespace

void CheckBox5Click(Stand& stand) {
  if (!stand.main.Checked("CheckBox5")) ForgetArrangement(stand);
  if (stand.in_enabled_checks) return;
  if (stand.Int("Edit7") > kMaxBidCap) {
    stand.ui.ShowMessage(kMaxBidMessage);
    stand.main.SetText("Edit7", "1000");
  }
  // The payout and the money count need the platinum backpack.
  if (client::CountInMainBp(stand.mem, client::kBrownBackpack) == -1) {
    UntickEnabledQuietly(stand);
    stand.ui.ShowMessage(kBackpackMessage);
  }
}

// The cap holds while the game runs, not only at the moment "Enabled" is clicked: a bid limit
// typed or loaded above it would otherwise be played with. Text that is no number yet (the
// user is typing) is left to the tick, which reports it.
void Edit7Change(Stand& stand) {
  if (!stand.main.Checked("CheckBox5")) return;
  const std::optional<int32_t> max_bid = TryStrToInt(stand.main.Text("Edit7"));
  if (!max_bid || *max_bid <= kMaxBidCap) return;
  // Reset before the box: the ticks that run inside it play with the capped value.
  stand.main.SetText("Edit7", "1000");
  stand.ui.ShowMessage(kMaxBidMessage);
}

void numberspayoutChange(Stand& stand) {
  stand.main.SetText("Edit14", IntToStr(int64_t{stand.main.Position("numberspayout")} * 50) + "%");
}

void InstallRules(Stand& stand) {
  stand.main.SetRule("CheckBox5", [&stand] { CheckBox5Click(stand); });
  stand.main.SetRule("numberspayout", [&stand] { numberspayoutChange(stand); });
  stand.main.SetRule("Edit7", [&stand] { Edit7Change(stand); });
  stand.main.SetRule("CheckBox1", [&stand] { CheckBox1Click(stand); });
  stand.main.SetRule("CheckBox2", [&stand] { CheckBox2Click(stand); });
}

}  // namespace zarvik::game
