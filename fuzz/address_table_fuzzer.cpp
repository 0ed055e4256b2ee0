// The address table from arbitrary file contents: split into lines as the loader splits them,
// then copied into the 31 values. Whatever the file holds, the copy shows at most one message,
// every key before the failing one holds the file's value, the failing key and every later one
// keep the built-in default, and the message names the offending text.
#include <cstdint>
#include <string>

#include "client/addresses.h"
#include "common/convert.h"
#include "common/text.h"
#include "fuzz_stand.h"

namespace {

using zarvik::client::AddressKeys;
using zarvik::client::Addresses;
using zarvik::fuzz::Check;

std::string ConvertMessage(const std::string& text) {
  return "'" + text + "' is not a valid integer value";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zarvik::client::Tadr table;
  table.SetLines(zarvik::SplitLines(zarvik::fuzz::AsText(data, size)));
  zarvik::fuzz::AnsweringUi ui;
  Addresses values;
  zarvik::client::CopyAddresses(table, values, ui);
  Check(ui.messages.size() <= 1, "the copy shows one message at most");

  const Addresses defaults;
  bool failed = false;
  for (const auto& entry : AddressKeys()) {
    const std::string trimmed = zarvik::Trim(table.RawValue(entry.key));
    const std::optional<int32_t> number = zarvik::TryStrToInt(trimmed);
    if (!failed && !number) {
      failed = true;
      Check(ui.messages.size() == 1 && ui.messages[0] == ConvertMessage(trimmed),
            std::string("the message names the value of ") + entry.key);
    }
    const int32_t expected = failed ? defaults.*entry.member : *number;
    Check(values.*entry.member == expected, std::string("the value of ") + entry.key);
  }
  Check(failed == !ui.messages.empty(), "a message only for a value that does not convert");
  (void)table.Version();
  return 0;
}
