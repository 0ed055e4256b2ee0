#include "game/payout.h"

#include <algorithm>

#include "client/address_math.h"
#include "game/custody_step.h"
#include "client/battle_list.h"
#include "client/containers.h"
#include "common/convert.h"
#include "common/text.h"
#include "game/coin_drops.h"
#include "game/item_operations.h"
#include "game/money.h"
#include "game/restack.h"
#include "game/templates.h"

namespace zarvik::game {
namespace {

constexpr int32_t kMaxTypedPercent = 1000;

// num / den rounded to the nearest integer, an exact half to the even neighbour; num >= 0.
int64_t RoundHalfEven(int64_t num, int64_t den) {
  int64_t q = num / den;
  const int64_t twice_rest = 2 * (num % den);
  if (twice_rest > den || (twice_rest == den && q % 2 != 0)) ++q;
  return q;
}

// One step west and one row toward the player's side of the counter.
Square PayoutSquare(Stand& stand, const RoundSettings& settings) {
  const int32_t self = stand.state.SelfIndex;
  const int32_t x = client::CreatureX(stand.mem, self);
  const int32_t y = client::CreatureY(stand.mem, self);
  const int32_t z = client::CreatureZ(stand.mem, self);
  const int32_t row = settings.payout_row_south ? 1 : -1;
  return {client::AddressSum(x, -1), client::AddressSum(y, row), z};
}

void UseWinItem(Stand& stand, const RoundSettings& settings) {
  const int32_t win_item = settings.win_item;
  if (client::CountInMainBp(stand.mem, win_item) < 0) return;
  stand.Sleep(100);
  UseItemById(stand, win_item);
  stand.Sleep(100);
}

void ReportShortfall(Stand& stand, int64_t shortfall) {
  stand.mem.todbg("PAYOUT SHORTFALL:" + IntToStr(shortfall) + " (CC:" + IntToStr(shortfall / 100) +
                  " PC:" + IntToStr(shortfall % 100) + ")");
  PlayAlarm(stand);
}

PayoutResult PayWin(Stand& stand, const RoundSettings& settings, const std::string& winner,
                    int64_t stake, int64_t winnings) {
  const Square to = PayoutSquare(stand, settings);
  stand.mem.todbg("P: " + IntToStr(stake));
  PayoutResult result;
  result.total = stake + winnings;
  stand.state.LastWinText = AmountText(result.total);
  UseWinItem(stand, settings);
  SayTemplate(stand, "Edit9");
  const int64_t crystal = result.total / 100;
  const int64_t platinum = result.total % 100;
  if (result.total >= 100) {
    stand.mem.todbg("PAYOUT CC:" + IntToStr(crystal));
    stand.mem.todbg("PAYOUT PC:" + IntToStr(platinum));
  }
  TransferShare(stand, "", winner, winnings);
  result.paid = DropAmount(stand, settings, winner, result.total, to).paid;
  result.shortfall = std::max<int64_t>(0, result.total - result.paid);
  if (result.shortfall > 0) ReportShortfall(stand, result.shortfall);
  if (settings.platinum_to_backpack) MovePlatinumToBackpack(stand);
  if (settings.restack_after_payout) {
    SayTemplate(stand, "Edit12");
    Button8Click(stand);
  }
  return result;
}

}  // namespace

std::optional<int32_t> TypedPayoutPercent(const std::string& text) {
  const std::string trimmed = Trim(text);
  if (trimmed.size() < 2 || trimmed.back() != '%') return std::nullopt;
  const std::string_view digits = std::string_view(trimmed).substr(0, trimmed.size() - 1);
  if (digits.size() > 4) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const int32_t percent = StrToInt(digits);
  if (percent > kMaxTypedPercent) return std::nullopt;
  return percent;
}

int64_t PayOutWinnings(int64_t stake, int item_index, const std::string& text) {
  switch (item_index) {
    case 0:
      return stake;
    case 1:
      return RoundHalfEven(stake * 9, 10);
    case 2:
      return RoundHalfEven(stake * 8, 10);
    case 3:
      return RoundHalfEven(stake * 7, 10);
    default:
      break;
  }
  const auto percent = TypedPayoutPercent(text);
  return percent ? RoundHalfEven(stake * *percent, 100) : 0;
}

int64_t NumbersWinnings(int64_t stake, int slider_position) {
  return stake * slider_position * 50 / 100;
}

PayoutResult PayOut(Stand& stand, const RoundSettings& settings, const std::string& winner,
                    int64_t stake) {
  const int index = stand.main.ItemIndex("ComboBox1");
  const std::string& text = stand.main.Text("ComboBox1");
  if (index < 0 && !TypedPayoutPercent(text)) {
    stand.mem.todbg("PAYOUT RATE '" + text + "' UNKNOWN: stake only");
  }
  return PayWin(stand, settings, winner, stake, PayOutWinnings(stake, index, text));
}

Dropped HandBack(Stand& stand, const RoundSettings& settings, const std::string& owner,
                 int64_t amount) {
  return DropAmount(stand, settings, owner, amount, PayoutSquare(stand, settings));
}

PayoutResult PayOutNumbers(Stand& stand, const RoundSettings& settings, const std::string& winner,
                           int64_t stake) {
  return PayWin(stand, settings, winner, stake,
                NumbersWinnings(stake, stand.main.Position("numberspayout")));
}

}  // namespace zarvik::game
