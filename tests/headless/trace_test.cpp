// The trace never gives the account or the password away: not their characters, not their
// lengths. Two logins with texts of different lengths leave the same events.
#include "headless/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/text.h"
#include "platform/types.h"

namespace zarvik::headless {
namespace {

namespace fs = std::filesystem;

// The events of a login that types `account`, Tab, `password` and Enter, without their times.
std::vector<nlohmann::json> LoginEvents(const std::string& account, const std::string& password) {
  const fs::path path = fs::temp_directory_path() / ("zarvik-trace-" + account + ".jsonl");
  {
    Trace trace(path.string());
    int64_t t = 0;
    auto type = [&](uint32_t code) {
      trace.WindowMessage(t += 100, platform::kWmChar, code, code);
    };
    trace.WindowMessage(t, platform::kWmLButtonUp, 1, 0x00640058);
    for (char c : account) type(static_cast<uint8_t>(c));
    type(platform::kVkTab);
    for (char c : password) type(static_cast<uint8_t>(c));
    type(platform::kVkReturn);
  }
  std::vector<nlohmann::json> events;
  for (const std::string& line : SplitLines(ReadFileBytes(path.string()))) {
    nlohmann::json event = nlohmann::json::parse(line);
    event.erase("t");
    events.push_back(event);
  }
  fs::remove(path);
  return events;
}

TEST(TraceOfALogin, TheTypedTextIsOneEventWithoutItsLength) {
  const auto short_login = LoginEvents("ab", "xyz");
  const auto long_login = LoginEvents("accountname", "a much longer password");
  EXPECT_EQ(short_login, long_login);
  ASSERT_EQ(short_login.size(), 3u);  // the click, the typed text, Enter
  EXPECT_EQ(short_login[1], nlohmann::json({{"type", "typed_text"}}));
  EXPECT_EQ(short_login[2]["wparam"], platform::kVkReturn);
}

}  // namespace
}  // namespace zarvik::headless
