// Template expansion with hostile texts everywhere it takes text from: the template, the last
// player's name, "Minimal Bid:", "Max Bid:", the payout choice (typed text, or an item when the
// field reads "#<index>") and the last win text. The input holds these six fields in that order,
// separated by '\n'; missing fields keep the window's defaults.
//
// Expected outcomes: the expanded text, or ConvertError when a bid limit is not an integer
// (and then exactly then, naming "Minimal Bid:" first). The amounts are checked against the
// exact decimal tenth of the integer, and the expanded text is said, which cuts it to what
// the speech message holds.
#include <cstdint>
#include <string>
#include <vector>

#include "common/convert.h"
#include "common/errors.h"
#include "fuzz_stand.h"
#include "game/templates.h"

namespace {

using zarvik::fuzz::Check;

// An amount in platinum coins as thousands of gold, digit by digit: the tenth of the integer.
std::string ExactTenth(int64_t platinum) {
  const bool negative = platinum < 0;
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(platinum) : static_cast<uint64_t>(platinum);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
  return text;
}

void CheckAmount(int64_t platinum) {
  Check(zarvik::game::AmountText(platinum) == ExactTenth(platinum),
        "the amount text of " + std::to_string(platinum));
}

void SetChoice(zarvik::model::Form& main, const std::string& field) {
  if (field.size() >= 2 && field[0] == '#') {
    if (const auto index = zarvik::TryStrToInt(field.substr(1))) {
      main.SetItemIndex("ComboBox1", *index);
      return;
    }
  }
  main.SetText("ComboBox1", field);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // No control and no name read from the client can hold a NUL: the settings file ends its text
  // there and MemReadString stops there.
  std::string input(zarvik::fuzz::AsText(data, size));
  std::erase(input, '\0');
  const std::vector<std::string> fields = zarvik::fuzz::SplitFields(input, '\n');
  zarvik::fuzz::NoClientStand fixture;
  zarvik::game::Stand& stand = fixture.stand;
  const std::string& text = fields[0];
  if (fields.size() > 1) stand.state.LastPlayerName = fields[1];
  if (fields.size() > 2) stand.main.SetText("Edit5", fields[2]);
  if (fields.size() > 3) stand.main.SetText("Edit7", fields[3]);
  if (fields.size() > 4) SetChoice(stand.main, fields[4]);
  if (fields.size() > 5) stand.state.LastWinText = fields[5];

  const std::string min_text = stand.main.Text("Edit5");
  const std::string max_text = stand.main.Text("Edit7");
  const auto min = zarvik::TryStrToInt(min_text);
  const auto max = zarvik::TryStrToInt(max_text);
  std::string expanded;
  try {
    expanded = zarvik::game::ApplyTemplate(stand, text);
  } catch (const zarvik::ConvertError& e) {
    const std::string& bad = !min ? min_text : max_text;
    Check(!min || !max, "ConvertError only for a bid limit that is not an integer");
    Check(e.what() == "'" + bad + "' is not a valid integer value",
          "the conversion message names the first bad limit");
    return 0;
  }
  Check(min && max, "a bid limit that is not an integer fails the expansion");
  if (text.find('%') == std::string::npos) {
    Check(expanded == text, "a template without placeholders comes back unchanged");
  }
  CheckAmount(*min);
  CheckAmount(*max);
  // A payout's total: the stake and up to ten times it.
  CheckAmount(static_cast<int64_t>(*max) * 11);

  stand.main.SetText("Edit1", text);
  zarvik::game::SayTemplate(stand, "Edit1");
  return 0;
}
