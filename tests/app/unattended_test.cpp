// The program left alone with its boxes open: boxes raised by the timers' own handlers on the
// virtual loop, nobody closing them. A box whose text is open is not opened again; a timer's
// handler never waits in its box, so its timer keeps its beat, the other timers keep theirs,
// and the exit time is honoured while the boxes wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "common/errors.h"
#include "support/night.h"
#include "support/unattended_stand.h"
#include "view/user_edits.h"

namespace zarvik::test {
namespace {

constexpr int64_t kMinute = 60000;
constexpr const char* kBadMinBid = "'x' is not a valid integer value";
constexpr const char* kDiceMessage =
    "Zarvik have problem to detect dice! \r\n"
    "Try to open Browse Field in diffrent order. \r\n"
    "Zarvik nie znalazl kostki. Sprobuj otworzyc Browse Field w Innej kolejnosci";

sim::Scenario Quiet(const std::string& stand = "{}") {
  return sim::ParseScenario(R"({"name": "quiet", "stand": )" + stand + "}");
}

size_t OutfitMessages(sim::SimClient& client) {
  size_t n = 0;
  for (const auto& m : client.messages()) n += !m.bytes.empty() && m.bytes[0] == 0xD3;
  return n;
}

TEST(UnattendedBoxes, ABadSettingOpensOneErrorBoxAndTheTimersKeepTheirBeat) {
  UnattendedStand f(Quiet());
  f.StartAndEnable();
  f.core->main().SetChecked("CheckBox6", true);  // the outfit timer's beat shows through
  f.core->main().SetChecked("CheckBox22", true);
  f.core->main().SetText("Edit15", "21:40");
  f.core->main().SetText("Edit5", "x");
  f.RunFor(60 * kMinute);

  EXPECT_EQ(f.BoxesWith(kBadMinBid), 1u);
  EXPECT_EQ(f.ui.MostOpenWithOneText(), 1u);
  EXPECT_EQ(f.LogWith("Box already open, not shown again (repeat 1): Minimal Bid: " +
                      std::string(kBadMinBid))
                .size(),
            1u);
  // Every Timer1 tick from the first failing one to the exit time is a repeat.
  EXPECT_EQ(f.LogWith("(repeat 2399)").size(), 0u);
  EXPECT_EQ(f.LogWith("(repeat 2300)").size(), 1u);
  EXPECT_GT(OutfitMessages(*f.client), 400u);  // every 5 s for 40 minutes
  EXPECT_EQ(f.ui.ExitCode(), 0);
  EXPECT_EQ(f.core->main().Text("Label38"), "Hour: 21:40");
  EXPECT_EQ(f.clock.Now().minute, 40);
}

// The boxes a timer's handler raises wait until it has ended, the error box last; a handler
// still running is not entered again, while another timer's is.
TEST(UnattendedBoxes, ATimersHandlerShowsItsBoxesAfterItEndsAndDoesNotReEnterItself) {
  UnattendedStand f(Quiet());
  f.box_stays_open_ms = 0;
  std::vector<std::string> order;
  f.ui.SetOnBox([&](const headless::HeadlessUi::Box& box) { order.push_back("box " + box.text); });
  int inner = 0, other = 0;
  f.core->RunTick("Timer5", [&] {
    f.core->ui().ShowMessage("first");
    f.core->RunTick("Timer5", [&] { ++inner; });
    f.core->RunTick("Timer1", [&] { ++other; });
    order.push_back("handler ends");
    throw ConvertError("'y' is not a valid integer value");
  });
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"handler ends", "box first",
                                             "box 'y' is not a valid integer value"}));
}

// The log counts the repeats of an open box: one by one at first, then every hundredth, and
// their total when it closes.
TEST(UnattendedBoxes, TheLogCountsTheRepeatsOfAnOpenBox) {
  UnattendedStand f(Quiet());
  int repeats = 0;
  f.ui.SetWhileOpen([&] {
    for (; repeats < 250; ++repeats) f.core->ui().ShowMessage("Line one\r\nline two");
  });
  f.core->ui().ShowMessage("Line one\r\nline two");
  EXPECT_EQ(f.BoxesWith("Line one\r\nline two"), 1u);
  const auto lines = f.LogWith("Line one");
  ASSERT_EQ(lines.size(), 6u);
  for (const char* part :
       {"(repeat 1): Line one", "(repeat 2)", "(repeat 3)", "(repeat 100)", "(repeat 200)"}) {
    EXPECT_EQ(f.LogWith(part).size(), 1u) << part;
  }
  EXPECT_TRUE(lines.back().ends_with(": Box closed after 250 repeats while open: Line one"));
}

// A user closes the box of a bad number, and the next ticks fail the same way at once: the box
// keeps its text and stays away for 30 s after each close, so that the number can be mended
// behind it; the log says which box holds the number and counts what was not shown.
TEST(UnattendedBoxes, AClosedConversionBoxStaysAwayForThirtySecondsAndTheLogNamesTheBox) {
  UnattendedStand f(Quiet());
  f.box_stays_open_ms = 2000;  // read and closed
  f.StartAndEnable();
  f.core->main().SetText("Edit5", "abc");
  f.RunFor(95000);
  const std::string text = "'abc' is not a valid integer value";
  // Shown at once, then once more after each 30 s of quiet that follows a close; the box keeps
  // its text, the log names the box.
  EXPECT_EQ(f.BoxesWith(text), 3u);
  const auto named = f.LogWith("Minimal Bid: " + text);
  EXPECT_EQ(std::count_if(named.begin(), named.end(),
                          [](const std::string& line) { return line.find("Box") == line.npos; }),
            3);
  EXPECT_EQ(
      f.LogWith("Box closed less than 30 s ago, not shown again (repeat 1): Minimal Bid: " + text)
          .size(),
      3u);
  // What the user does is answered every time: the same box from a button comes back at once.
  UnattendedStand g(Quiet());
  g.box_stays_open_ms = 0;
  g.core->Run([] { throw ConvertError("'q' is not a valid integer value", "Max Bid:"); });
  g.core->Run([] { throw ConvertError("'q' is not a valid integer value", "Max Bid:"); });
  EXPECT_EQ(g.BoxesWith("'q' is not a valid integer value"), 2u);
}

// While the stand waits, the windows' pump runs between the pieces of the wait, and nothing the
// pump lets through starts a handler: neither a tick nor a user's action runs inside the wait.
TEST(StandWaits, ThePumpRunsThroughoutAWaitAndNoHandlerStartsInside) {
  UnattendedStand f(Quiet());
  int pumps = 0, inside = 0;
  int64_t last_pump = -1, longest_gap = 0;
  // A text another program sets in a control reaches the program inside the wait: it is the
  // user's edit all the same, applied once the wait is over.
  view::UserEdits edits(*f.core, f.core->main());
  bool edited_inside = false, sent = false;
  f.core->SetWaitPump([&] {
    ++pumps;
    const int64_t now = f.clock.MonotonicMs();
    if (last_pump >= 0) longest_gap = std::max(longest_gap, now - last_pump);
    last_pump = now;
    f.core->Run([&] { ++inside; });
    f.core->RunTick("Timer1", [&] { ++inside; });
    if (now >= 1000 && !sent) sent = true, edits.Text("Edit19", "2000000000");
    edited_inside = edited_inside || f.core->main().Text("Edit19") == "2000000000";
  });
  int after = 0;
  f.core->RunTick("Timer5", [&] { f.core->stand().clock.Sleep(600000); });
  f.core->Run([&] { ++after; });
  EXPECT_EQ(f.clock.MonotonicMs(), 600000);
  EXPECT_EQ(inside, 0);
  EXPECT_FALSE(edited_inside) << "an edit ran inside the wait";
  EXPECT_EQ(f.core->main().Text("Edit19"), "2000000000") << "the edit made in the wait was lost";
  EXPECT_EQ(after, 1) << "handlers start again once the wait is over";
  EXPECT_LE(longest_gap, app::PumpedClock::kPieceMs);
  EXPECT_GT(pumps, 600000 / app::PumpedClock::kPieceMs);
  EXPECT_FALSE(f.core->Waiting());
}

TEST(UnattendedBoxes, TheDiceBoxWaitsAfterItsTickAndTheStandPlaysOnOnceRepaired) {
  UnattendedStand f(Quiet(R"({"die_face": 0})"));
  f.StartAndEnable();
  f.RunFor(2 * kMinute);
  ASSERT_EQ(f.BoxesWith(kDiceMessage), 1u);
  EXPECT_FALSE(f.core->main().Checked("CheckBox5"));

  // Someone puts a die back and ticks "Enabled" from afar while the box is still open: the
  // game tick is not held by the box its own handler raised.
  UnattendedStand g(Quiet(R"({"die_face": 0})"));
  g.StartAndEnable();
  g.After(kMinute, [&g] {
    g.client->world().TileAt(g.client->world().site.Depot()).items.push_back({5792, 1});
    g.core->SetEnabledBox(true);
  });
  g.RunFor(3 * kMinute);
  EXPECT_EQ(g.BoxesWith(kDiceMessage), 1u);
  EXPECT_TRUE(g.core->main().Checked("CheckBox5"));
  const int uptime = g.core->state().UptimeTicks;
  EXPECT_GT(uptime, 100) << "ticks ran in full inside the open box";
}

}  // namespace
}  // namespace zarvik::test

namespace zarvik::test {
namespace {

// The whole night, with nobody closing any box.
TEST(UnattendedNight, OneBoxPerTextThePlayGoesOnOnceMendedAndTheProgramEndsAtTheExitTime) {
  UnattendedStand f(night::Scenario(), night::kDusk);
  std::vector<int64_t> rounds;
  f.core->ledger().AddListener([&](const game::RoundRecord& r) { rounds.push_back(r.virtual_ms); });
  night::SetUp(*f.core);
  f.StartAndEnable();
  for (auto& [at, event] : night::Events(*f.core, *f.client)) f.After(at, std::move(event));
  f.RunFor(night::kLength);

  EXPECT_EQ(f.ui.ExitCode(), 0);
  EXPECT_EQ(f.clock.MonotonicMs() / night::kMinute, night::kExitAt / night::kMinute);
  EXPECT_EQ(f.ui.MostOpenWithOneText(), 1u);
  EXPECT_EQ(f.BoxesWith(night::kBadMinBid), 1u);
  EXPECT_LE(f.ui.Boxes().size(), 5u) << "no box piles up through the night";

  using night::RoundsBetween;
  EXPECT_GT(RoundsBetween(rounds, 0, night::kBadSettingAt), 10u);
  EXPECT_EQ(RoundsBetween(rounds, night::kBadSettingAt + night::kMinute, night::kSettingMendedAt),
            0u);
  EXPECT_GT(RoundsBetween(rounds, night::kSettingMendedAt, night::kKickAt), 5u);
  EXPECT_EQ(RoundsBetween(rounds, night::kKickAt + night::kMinute, night::kPasswordMendedAt), 0u);
  EXPECT_GT(RoundsBetween(rounds, night::kPasswordMendedAt + 5 * night::kMinute, night::kExitAt),
            100u)
      << "the stand plays again once the password is mended";
  EXPECT_GT(f.LogWith("Login failed").size(), 50u) << "a login tried every 30 s for an hour";
}

}  // namespace
}  // namespace zarvik::test
