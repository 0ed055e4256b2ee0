// A round goes into the journal and comes back with every field the History page and the CSV
// show; a record that is not a whole round comes back as nothing.
#include "app/round_journal.h"

#include <gtest/gtest.h>

#include "app/ledger.h"

namespace zarvik::app {
namespace {

game::RoundRecord Sample() {
  game::RoundRecord r;
  r.virtual_ms = 123456789012;
  r.local = {2026, 12, 21, 23, 59, 58, 7};
  r.player = "Quentin \"Ash\", the 2nd=x%";
  r.game = game::Game::Numbers;
  r.command = "3";
  r.counter = 1500;
  r.taken = 1400;
  r.face = 3;
  r.result = game::RoundResult::Win;
  r.paid = 7000;
  r.shortfall = 1400;
  r.stake_mismatch = true;
  r.main_before = 100000;
  r.main_after = 94400;
  return r;
}

TEST(RoundJournal, EveryFieldComesBack) {
  for (game::RoundResult result :
       {game::RoundResult::Win, game::RoundResult::Loss, game::RoundResult::RefusedAtLimits,
        game::RoundResult::NothingTaken, game::RoundResult::NoDie, game::RoundResult::LateStake,
        game::RoundResult::Unclaimed}) {
    game::RoundRecord round = Sample();
    round.result = result;
    const journal::Record record = RoundJournalRecord(round);
    const std::string line = journal::EncodeLine(record);
    const auto decoded = journal::DecodeLine(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(decoded);
    const std::optional<game::RoundRecord> back = RoundFromJournal(*decoded);
    ASSERT_TRUE(back) << line;
    // The CSV row shows every field but the millisecond and the stake mismatch.
    EXPECT_EQ(Ledger::CsvRow(*back), Ledger::CsvRow(round));
    EXPECT_EQ(back->local.millisecond, 7);
    EXPECT_TRUE(back->stake_mismatch);
  }
}

TEST(RoundJournal, ARecordThatIsNotAWholeRoundIsNothing) {
  const journal::Record whole = RoundJournalRecord(Sample());
  auto without = [&](const std::string& name) {
    journal::Record record = whole;
    std::erase_if(record.fields, [&](const auto& field) { return field.first == name; });
    return record;
  };
  auto with = [&](const std::string& name, const std::string& value) {
    journal::Record record = without(name);
    record.Add(name, value);
    return record;
  };
  const struct {
    const char* what;
    journal::Record record;
  } cases[] = {
      {"no paid", without("paid")},
      {"no local time", without("local")},
      {"an unknown game", with("game", "Roulette")},
      {"an unknown result", with("result", "draw")},
      {"a local time with more after it", with("local", "2026-12-21 23:59:58.007x")},
      {"a lot", journal::Record{"lot", whole.fields}},
  };
  for (const auto& c : cases) EXPECT_FALSE(RoundFromJournal(c.record)) << c.what;
}

}  // namespace
}  // namespace zarvik::app
