// The debug log: stamped lines, saved to "dbg.txt" with CR LF, bounded for long runs.
#include "model/debug_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "model/virtual_loop.h"

namespace zarvik::model {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Runs the test inside a fresh directory, so that "dbg.txt" lands there and nowhere else.
class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zarvik-dbg-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  VirtualClock clock_{{2026, 12, 20, 22, 40, 16, 0}};
  DebugLog log_{clock_};
  fs::path dir_, old_cwd_;
};

TEST_F(DebugLogTest, LineIsStampedWithDateAndTime) {
  log_.Add("Say: hi");
  clock_.Sleep(61 * 1000 + 250);
  log_.Add("Drop 3035");
  EXPECT_EQ(log_.Lines(), (std::deque<std::string>{"20.12.2026 22:40:16: Say: hi",
                                                   "20.12.2026 22:41:17: Drop 3035"}));
}

TEST_F(DebugLogTest, EmptyTextStillMakesAStampedLine) {
  log_.Add("");
  EXPECT_EQ(log_.Lines(), (std::deque<std::string>{"20.12.2026 22:40:16: "}));
}

TEST_F(DebugLogTest, LineBreaksMakeSeveralLines) {
  log_.Add("first\r\nsecond\nthird\rfourth");
  EXPECT_EQ(log_.Lines(),
            (std::deque<std::string>{"20.12.2026 22:40:16: first", "second", "third", "fourth"}));
  EXPECT_EQ(log_.TotalAdded(), 4u);
}

TEST_F(DebugLogTest, SaveWritesDbgTxtWithCrLfAndReplacesIt) {
  log_.Add("one");
  log_.Save();
  EXPECT_EQ(ReadAll(dir_ / "dbg.txt"), "20.12.2026 22:40:16: one\r\n");
  log_.Add("two\nthree");
  log_.Save();
  EXPECT_EQ(ReadAll(dir_ / "dbg.txt"),
            "20.12.2026 22:40:16: one\r\n20.12.2026 22:40:16: two\r\nthree\r\n");
}

TEST_F(DebugLogTest, SaveAfterClearWritesAnEmptyFile) {
  log_.Add("one");
  log_.Save();
  log_.Clear();
  EXPECT_TRUE(log_.Lines().empty());
  log_.Save();
  ASSERT_TRUE(fs::exists(dir_ / "dbg.txt"));
  EXPECT_EQ(fs::file_size(dir_ / "dbg.txt"), 0u);
}

TEST_F(DebugLogTest, SaveThatCannotCreateTheFileRaisesAFileError) {
  log_.Add("one");
  try {
    log_.Save((dir_ / "missing" / "dbg.txt").string());
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("dbg.txt"), std::string::npos) << e.what();
  }
}

TEST_F(DebugLogTest, CapDropsTheOldestLines) {
  DebugLog small(clock_, 3);
  for (int i = 1; i <= 4; ++i) small.Add("line " + std::to_string(i));
  small.Add("five\nsix");
  EXPECT_EQ(small.Lines(), (std::deque<std::string>{"20.12.2026 22:40:16: line 4",
                                                    "20.12.2026 22:40:16: five", "six"}));
  EXPECT_EQ(small.TotalAdded(), 6u);
  small.Save();
  EXPECT_EQ(ReadAll(dir_ / "dbg.txt"),
            "20.12.2026 22:40:16: line 4\r\n20.12.2026 22:40:16: five\r\nsix\r\n");
}

TEST_F(DebugLogTest, DefaultCapIsKMaxLines) {
  for (size_t i = 0; i < DebugLog::kMaxLines + 5; ++i) log_.Add("x");
  EXPECT_EQ(log_.Lines().size(), DebugLog::kMaxLines);
  EXPECT_EQ(log_.TotalAdded(), DebugLog::kMaxLines + 5);
}

TEST_F(DebugLogTest, LinesAddedBeforeAnyListenerAreKeptAndListenersSeeLaterOnes) {
  log_.Add("early");
  std::vector<std::string> seen;
  const int id = log_.AddListener([&](const std::string& line) { seen.push_back(line); });
  log_.Add("a\nb");
  log_.RemoveListener(id);
  log_.Add("late");
  EXPECT_EQ(seen, (std::vector<std::string>{"20.12.2026 22:40:16: a", "b"}));
  EXPECT_EQ(log_.Lines().front(), "20.12.2026 22:40:16: early");
  EXPECT_EQ(log_.Lines().size(), 4u);
}

// A log window that closes while a line is being shown drops its listener from inside the call.
TEST_F(DebugLogTest, ListenerMayRemoveItselfOrAddAnotherWhileNotified) {
  int first_calls = 0, second_calls = 0;
  int first = 0;
  first = log_.AddListener([&](const std::string&) {
    ++first_calls;
    log_.RemoveListener(first);
    log_.AddListener([&](const std::string&) { ++second_calls; });
  });
  log_.Add("one");
  log_.Add("two");
  EXPECT_EQ(first_calls, 1);
  EXPECT_EQ(second_calls, 1);
}

}  // namespace
}  // namespace zarvik::model
