#include "game/templates.h"

#include "common/convert.h"
#include "common/text.h"

namespace zarvik::game {

std::string AmountText(int64_t platinum) {
  return FormatGeneral(static_cast<double>(platinum) / 10.0);
}

std::string ApplyTemplate(Stand& stand, const std::string& text) {
  std::string result = ReplaceAll(text, "%player%", stand.state.LastPlayerName);
  result = ReplaceAll(result, "%min%", AmountText(stand.Int("Edit5")));
  result = ReplaceAll(result, "%max%", AmountText(stand.Int("Edit7")));
  result = ReplaceAll(result, "%payout%", stand.main.Text("ComboBox1"));
  return ReplaceAll(result, "%win%", stand.state.LastWinText);
}

void SayTemplate(Stand& stand, std::string_view control) {
  stand.out.SendSay(ApplyTemplate(stand, stand.main.Text(control)));
}

void YellTemplate(Stand& stand, std::string_view control) {
  stand.out.SendYell(ApplyTemplate(stand, stand.main.Text(control)));
}

}  // namespace zarvik::game
