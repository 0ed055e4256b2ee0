#include "game/templates.h"

#include "common/convert.h"
#include "common/text.h"
#include "game/chat_reader.h"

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
  const std::string text = ApplyTemplate(stand, stand.main.Text(control));
  KeepCommandBeforeOwnLine(stand);
  stand.out.SendSay(text);
}

void YellTemplate(Stand& stand, std::string_view control) {
  const std::string text = ApplyTemplate(stand, stand.main.Text(control));
  KeepCommandBeforeOwnLine(stand);
  stand.out.SendYell(text);
}

}  // namespace zarvik::game
