// The stand's books outlive the stand: one that plays rounds and is thrown away in the middle of
// a round, with no orderly shutdown, leaves on the disk every round it had booked, and the next
// stand started on that disk shows them on its History page as an earlier session's.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_io.h"
#include "game/custody_step.h"
#include "journal/file_name.h"
#include "sim/items.h"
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
    // The round the crash cut short is a row of its own, with what it had taken.
    for (size_t i = kept; i < ledger.Rounds().size(); ++i) {
      if (ledger.Rounds()[i].command == "restored") staked += ledger.Rounds()[i].taken;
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

// A stand thrown away in the middle of a round, with no orderly shutdown, and a new one started
// on its journal against the same client, whose world went on meanwhile: whatever the first one
// owed is handed back to its owner, every coin the rounds moved is in a row, and nothing is owed
// at the end.
struct CrashPoint {
  const char* what;
  int32_t face;      // the die's face after Ann's roll
  // The crash comes right after the first stand's nth debug-log line with this text (after the
  // first loot); with none, right after the nth row of its ledger, as the ledger's listeners
  // have it.
  const char* line;
  int nth;
  int64_t ann_gets;  // what Ann's wallet gains in the end
  bool in_backpack = false;  // the crash leaves the platinum backpack open in container 0
};

sim::PlayerScript ComesBack(const std::string& name, int64_t arrive_ms) {
  sim::PlayerScript s;
  s.name = name;
  s.arrive_ms = arrive_ms;
  s.steps = {sim::MakeStep(sim::PlayerStep::Kind::kWalkToSpot),
             sim::MakeStep(sim::PlayerStep::Kind::kPickUp, 8000),
             sim::MakeStep(sim::PlayerStep::Kind::kLeave, 1000)};
  return s;
}

sim::Scenario AnnAndBob() {
  sim::Scenario scenario = sim::DefaultScenario();
  scenario.players = {sim::Bettor("Ann", 45, 2000, 5, 5, "h"),
                      sim::Bettor("Bob", 45, 70000, 7, 0, "l"), ComesBack("Ann", 120000)};
  scenario.npc_lines.clear();
  return scenario;
}

// A stand that played until the crash point and was thrown away there: `disk` holds its books
// as the crash left them, and the client and its world are there for the next one.
struct CrashedRun {
  explicit CrashedRun(const CrashPoint& crash_at) : point(crash_at) {
    stand.client->on_message = [this](const sim::ReceivedMessage& m) {
      if (m.outcome != sim::MessageOutcome::kApplied || m.bytes.size() < 8 || m.bytes[0] != 0x82) {
        return;
      }
      if (!sim::IsDie(m.bytes[6] | (m.bytes[7] << 8))) return;
      sim::World& world = stand.client->world();
      for (sim::Item& item : world.TileAt(world.site.Depot()).items) {
        if (sim::IsDie(item.id)) item.id = 5791 + point.face;
      }
      stand.client->on_message = nullptr;  // Bob's roll is the server's own
    };
    coins = stand.client->world().CoinTotal();
    money = stand.client->world().StandMoney();
    stand.core->log().AddListener([this](const std::string& line) {
      if (crashed || point.line == nullptr) return;
      after_loot = after_loot || line.find("] Loot ") != std::string::npos;
      if (!after_loot || line.find(point.line) == std::string::npos || ++seen != point.nth) return;
      Crash();
    });
    stand.core->ledger().AddListener([this](const game::RoundRecord&) {
      if (!crashed && point.line == nullptr && ++seen == point.nth) Crash();
    });
    stand.StartAndEnable();
    stand.RunFor(60000);
  }
  void Crash() {
    crashed = true;
    std::filesystem::copy(folder, disk, std::filesystem::copy_options::recursive);
    stand.Crash();
  }

  CrashPoint point;
  platform::testing::TempDir dir;
  std::string folder = dir / "data";
  std::string disk = dir / "disk";  // the disk as the crash left it
  UnattendedStand stand{AnnAndBob(), {2026, 12, 20, 21, 0, 0, 0}, {folder, ""}};
  int64_t coins = 0;  // in the world, and the stand's money, before the first stand played
  int64_t money = 0;
  bool after_loot = false;
  int seen = 0;
  bool crashed = false;
};

TEST(JournalRestore, ACrashInTheMiddleOfARoundForgetsNothingOwed) {
  // Cut short before the roll, the round has played nothing: Ann's "h" is still the client's last
  // line, and the new stand's greeting no longer hides it, so it plays her bet on the stake it
  // hands back, and she wins.
  const CrashPoint points[] = {
      {"the stake's first loot on its way", 6, "] Loot ", 1, 505},
      {"the stake's second loot on its way", 6, "] Loot ", 2, 505},
      {"the stake in, a loss announced", 1, "Say: ", 1, -505},
      {"the stake in, a win announced", 6, "Say: ", 1, 0},
      {"the payout's first drop on its way", 6, "Drop ", 1, 505},
      {"the payout's second drop on its way", 6, "Drop ", 2, 505, true},
      {"a loss's row booked, the owed amount it settles not yet", 1, nullptr, 1, -505},
      {"a win's row booked, the owed amount it settles not yet", 6, nullptr, 1, 505},
  };
  for (const CrashPoint& point : points) {
    SCOPED_TRACE(point.what);
    CrashedRun run(point);
    ASSERT_TRUE(run.crashed);
    UnattendedStand& stand = run.stand;
    const std::string& disk = run.disk;
    const int64_t coins = run.coins;
    const int64_t money = run.money;

    ASSERT_EQ(stand.client->client_state().windows().at(0).title,
              point.in_backpack ? "Brown Backpack" : "Bag");
    stand.StartAgain({disk, ""});
    stand.core->Button1Click();
    stand.core->ChooseClient(0);
    // The new stand goes back up from the backpack itself: "Enabled" finds the main container.
    EXPECT_EQ(!stand.LogWith("PC BACKPACK LEFT OPEN").empty(), point.in_backpack);
    EXPECT_EQ(stand.client->client_state().windows().at(0).title, "Bag");
    stand.core->SetEnabledBox(true);
    EXPECT_TRUE(stand.core->main().Checked("CheckBox5"));
    stand.RunFor(140000);
    EXPECT_TRUE(stand.ui.Boxes().empty());

    EXPECT_EQ(stand.client->world().CoinTotal(), coins);
    std::map<std::string, int64_t> booked;  // paid less taken, earlier session's rows included
    int64_t net = 0;
    for (const game::RoundRecord& r : stand.core->ledger().Rounds()) {
      booked[r.player] += r.paid - r.taken;
      net += r.taken - r.paid;
    }
    EXPECT_EQ(stand.client->world().StandMoney() - money, net);
    std::map<std::string, int64_t> wallets;
    for (const sim::PlayerRecord& p : stand.client->players()) {
      wallets[p.name] += p.wallet_now - p.wallet_start;
    }
    EXPECT_EQ(wallets["Ann"], point.ann_gets);
    for (const auto& [name, change] : wallets) EXPECT_EQ(change, booked[name]) << name;
    const game::Custody& books = stand.core->stand().custody.books;
    EXPECT_TRUE(books.Creditors().empty());
    EXPECT_EQ(books.InFlight().size(), 0u);
    // What the new stand's journal ends with owes nobody anything.
    journal::Journal reread;
    ASSERT_TRUE(reread.Open(disk + "/" + journal::JournalFileName("Stand Keeper"), {}, {}).ok);
    for (const auto& [owner, held] : reread.Earlier().books.owners) {
      EXPECT_EQ(held.owed, 0) << owner;
      EXPECT_EQ(held.unbooked_taken, 0) << owner;
      EXPECT_EQ(held.unbooked_paid, 0) << owner;
    }
  }
}

// With the bag and the backpack under the same title, the stand cannot tell the backpack from a
// bag without its brown backpack, and going up from the bag itself would put the floor beneath
// it in its place: container 0 is left alone, and "Enabled" asks the operator as it always did.
TEST(JournalRestore, ABackpackTitledAsTheBagIsLeftToTheOperator) {
  CrashedRun run({"the payout's second drop on its way", 6, "Drop ", 2, 505, true});
  ASSERT_TRUE(run.crashed);
  const std::string file = run.disk + "/" + journal::JournalFileName("Stand Keeper");
  const std::string bytes = ReadFileBytes(file);
  ASSERT_NE(bytes.find("bag main=Bag backpack=Brown%20Backpack"), std::string::npos);
  WriteFileBytes(file, bytes + journal::EncodeLine(journal::BagRecord(
                                   {"Brown Backpack", "Brown Backpack"})));
  UnattendedStand& stand = run.stand;
  stand.StartAgain({run.disk, ""});
  stand.core->Button1Click();
  stand.core->ChooseClient(0);
  EXPECT_TRUE(stand.LogWith("PC BACKPACK LEFT OPEN").empty());
  EXPECT_EQ(stand.client->client_state().windows().at(0).title, "Brown Backpack");
  stand.core->SetEnabledBox(true);
  EXPECT_FALSE(stand.core->main().Checked("CheckBox5"));
  ASSERT_EQ(stand.ui.Boxes().size(), 1u);
  EXPECT_TRUE(stand.ui.Boxes()[0].text.starts_with("Put Brown Backpack (id:2854)"));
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
