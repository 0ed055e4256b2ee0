// The stand's books outlive the stand: one that plays rounds and is thrown away in the middle of
// a round, with no orderly shutdown, leaves on the disk every round it had booked, and the next
// stand started on that disk shows them on its History page as an earlier session's.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_io.h"
#include "journal/file_name.h"
#include "platform/temp_dir.h"
#include "support/unattended_stand.h"
#include "view/history_figures.h"
#include "view/round_columns.h"

namespace zarvik::test {
namespace {

constexpr int64_t kMinute = 60000;
constexpr int kCrashAtLoot = 12;  // the crash comes at the 12th stake taken, inside its round

struct Crash {
  const char* what;
  size_t cut_bytes;  // of the file's end, as a crash while a line was written leaves it
};

TEST(JournalRestore, AStandThrownAwayMidRoundLeavesItsRoundsToTheNextOne) {
  for (const Crash crash : {Crash{"between two lines", 0}, Crash{"while a line was written", 5}}) {
    SCOPED_TRACE(crash.what);
    platform::testing::TempDir dir;
    const std::string folder = dir / "data";
    const std::string disk = dir / "disk";  // the disk as the crash left it
    std::vector<game::RoundRecord> booked;
    {
      UnattendedStand first(sim::DefaultScenario(), {2026, 12, 20, 21, 0, 0, 0}, {folder, ""});
      int loots = 0;
      first.core->log().AddListener([&](const std::string& line) {
        if (line.find("] Loot ") == std::string::npos || ++loots != kCrashAtLoot) return;
        std::filesystem::copy(folder, disk, std::filesystem::copy_options::recursive);
        const auto& rounds = first.core->ledger().Rounds();
        booked.assign(rounds.begin(), rounds.end());
      });
      first.StartAndEnable();
      first.RunFor(30 * kMinute);
      ASSERT_GE(loots, kCrashAtLoot);
    }
    ASSERT_GE(booked.size(), 5u);
    const std::string file = disk + "/" + journal::JournalFileName("Stand Keeper");
    const std::string bytes = ReadFileBytes(file);
    WriteFileBytes(file, bytes.substr(0, bytes.size() - crash.cut_bytes));
    // A cut line costs at most the round it held.
    const size_t kept = crash.cut_bytes && bytes.rfind("round ") > bytes.rfind('\n', bytes.size() - 2)
                            ? booked.size() - 1
                            : booked.size();

    UnattendedStand second(sim::DefaultScenario(), {2026, 12, 21, 9, 0, 0, 0}, {disk, ""});
    second.StartAndEnable();
    const app::Ledger& ledger = second.core->ledger();
    ASSERT_EQ(ledger.EarlierKept(), kept);
    int64_t staked = 0;
    for (size_t i = 0; i < kept; ++i) {
      EXPECT_EQ(app::Ledger::CsvRow(ledger.Rounds()[i]), app::Ledger::CsvRow(booked[i])) << i;
      EXPECT_EQ(view::CellText(ledger.Rounds()[i], view::RoundColumn::Session, ledger.IsEarlier(i)),
                view::kEarlierSession);
      staked += booked[i].taken;
    }
    EXPECT_EQ(ledger.Whole().Totals().staked, staked);
    EXPECT_EQ(ledger.EarlierSessions(), std::vector<std::string>{"2026-12-20 21:00:00"});
    EXPECT_NE(view::RoundsLine(ledger).find("this session and an earlier one since 2026-12-20"),
              std::string::npos)
        << view::RoundsLine(ledger);
    EXPECT_EQ(second.LogWith("damaged line skipped").size(), crash.cut_bytes ? 1u : 0u);

    // The new session's rounds follow the earlier ones, on the disk too.
    second.RunFor(10 * kMinute);
    ASSERT_GT(ledger.Session().Rounds(), 0);
    const auto& rounds = ledger.Rounds();
    EXPECT_FALSE(ledger.IsEarlier(rounds.size() - 1));
    EXPECT_EQ(view::CellText(rounds.back(), view::RoundColumn::Session, false), "");
    journal::Journal reread;
    ASSERT_TRUE(reread.Open(file, {}, {}).ok);
    EXPECT_EQ(reread.Earlier().sessions.size(), 2u);
    EXPECT_EQ(reread.Earlier().records.size(), kept + static_cast<size_t>(ledger.Session().Rounds()));
  }
}

// Nobody's journal is touched before the character is known, and the stand plays without one.
TEST(JournalRestore, ATestStandWithNoPlaceKeepsNoJournal) {
  UnattendedStand stand(sim::DefaultScenario());
  stand.StartAndEnable();
  stand.RunFor(5 * kMinute);
  EXPECT_FALSE(stand.core->journal().IsOpen());
  EXPECT_GT(stand.core->ledger().Session().Rounds(), 0);
  EXPECT_TRUE(stand.LogWith("Journal").empty());
}

}  // namespace
}  // namespace zarvik::test
