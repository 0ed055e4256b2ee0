#include "presence/outfit.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/convert.h"
#include "model/virtual_loop.h"
#include "presence/recording_stand.h"

namespace zarvik::presence {
namespace {

using testing::Journal;
using testing::RecordingStand;

// The own creature at battle-list index `self_index`, wearing the look type with the addons
// (none given: the field cannot be read).
void WearOutfit(RecordingStand& r, int32_t self_index, int32_t look_type,
                std::optional<int32_t> addons = 0) {
  r.state.SelfIndex = self_index;
  const uint32_t entry = static_cast<uint32_t>(r.addresses.BATTLELIST_START) +
                         static_cast<uint32_t>(self_index * r.addresses.bl_offset);
  r.client.PutInt(entry + 96, look_type);
  if (addons) r.client.PutInt(entry + 116, *addons);
}

// The four colour bytes carry one drawn value from 0 to 113; the whole look type goes first, the
// addons after the colours, then no mount.
void ExpectOutfitMessage(const std::string& line, const std::string& look_bytes,
                         const std::string& addons = "00") {
  ASSERT_EQ(line.size(), std::string("packet D3 2C 00 00 00 00 00 00 00 00").size()) << line;
  EXPECT_EQ(line.substr(0, 15), "packet D3 " + look_bytes) << line;
  const std::string r = line.substr(16, 2);
  EXPECT_EQ(line.substr(16), r + " " + r + " " + r + " " + r + " " + addons + " 00 00") << line;
  EXPECT_LE(std::stoul(r, nullptr, 16), 113u) << line;
}

TEST(RainbowOutfit, SendsTheOwnLookTypeReadAtTheEntryOfSelfIndex) {
  RecordingStand r;
  r.Attach();
  r.main.SetChecked("CheckBox6", true);
  WearOutfit(r, 2, 300);
  WearOutfit(r, 0, 128);  // another creature's entry, not the own one
  r.state.SelfIndex = 2;

  Timer4Timer(r.stand);

  const Journal packets = r.Only("packet");
  ASSERT_EQ(packets.size(), 1u);
  ExpectOutfitMessage(packets[0], "2C 01");  // 300, whole
  ASSERT_FALSE(r.log.Lines().empty());
  EXPECT_NE(r.log.Lines().back().find(": Outfit: 300 Addon: 0 Colour: "), std::string::npos);
}

// The server refuses the whole change for addons the character does not own: the own ones are
// sent, and none where they cannot be read or read as no pair of addon bits.
TEST(RainbowOutfit, SendsTheCharactersOwnAddons) {
  struct Case {
    const char* name;
    std::optional<int32_t> worn;
    const char* sent;
  };
  const Case cases[] = {
      {"both addons", 3, "03"},     {"the first addon", 1, "01"}, {"none", 0, "00"},
      {"no pair of bits", 4, "00"}, {"negative", -1, "00"},       {"cannot be read", {}, "00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStand r;
    r.Attach();
    r.main.SetChecked("CheckBox6", true);
    WearOutfit(r, 1, 1000, c.worn);
    Timer4Timer(r.stand);
    const Journal packets = r.Only("packet");
    ASSERT_EQ(packets.size(), 1u);
    ExpectOutfitMessage(packets[0], "E8 03", c.sent);
  }
}

TEST(RainbowOutfit, RequestsTheOutfitWindowFirstWhenD2BeforeD3IsTicked) {
  RecordingStand r;
  r.Attach();
  r.main.SetChecked("CheckBox6", true);
  r.main.SetChecked("CheckBox24", true);
  WearOutfit(r, 5, 130);

  Timer4Timer(r.stand);

  const Journal packets = r.Only("packet");
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0], "packet D2");
  ExpectOutfitMessage(packets[1], "82 00");
  EXPECT_EQ(r.main.Text("Label25"), "2");
}

TEST(RainbowOutfit, SendsNothingWithoutAClientOrWithTheBoxUnticked) {
  struct Case {
    const char* name;
    bool attached;
    bool rainbow;
  };
  const Case cases[] = {
      {"box unticked (the default)", true, false},
      {"no client", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStand r;
    if (c.attached) r.Attach();
    r.main.SetChecked("CheckBox6", c.rainbow);
    WearOutfit(r, 0, 128);
    Timer4Timer(r.stand);
    EXPECT_TRUE(r.journal.empty());
    // The period is taken from the up-down control whatever the boxes say.
    EXPECT_EQ(r.timers.Timer4().Interval(), 5000);
  }
}

// Runs Timer4 alone on the virtual clock and notes when its outfit messages go out.
struct OutfitRun {
  RecordingStand r;
  model::VirtualLoop loop{r.clock.time(), r.timers};
  std::vector<int64_t> sent_at;

  OutfitRun() {
    r.Attach();
    r.main.SetChecked("CheckBox6", true);  // works with the game's "Enabled" unticked
    WearOutfit(r, 0, 128);
    for (const auto& timer : r.timers.All()) timer->SetEnabled(timer.get() == &r.timers.Timer4());
    r.timers.Timer4().SetHandler([this] {
      const size_t before = r.Only("packet").size();
      Timer4Timer(r.stand);
      if (r.Only("packet").size() > before) sent_at.push_back(r.clock.MonotonicMs());
    });
  }
};

TEST(RainbowOutfit, FirstChangeAfterOneSecondThenEveryOutfitPeriod) {
  OutfitRun run;
  run.loop.RunUntil(16000);
  EXPECT_EQ(run.sent_at, (std::vector<int64_t>{1000, 6000, 11000, 16000}));
}

TEST(RainbowOutfit, ANewPeriodTakesEffectAfterTheCurrentOneHasRunOut) {
  OutfitRun run;
  run.r.main.SetPosition("UpDown1", 60);
  run.loop.RunUntil(125000);
  EXPECT_EQ(run.sent_at, (std::vector<int64_t>{1000, 61000, 121000}));

  run.r.main.SetPosition("UpDown1", 1);
  run.sent_at.clear();
  run.loop.RunUntil(184000);
  EXPECT_EQ(run.sent_at, (std::vector<int64_t>{181000, 182000, 183000, 184000}));
}

TEST(OutfitTimeLabel, ShowsThePositionAfterAClickOnly) {
  RecordingStand r;
  r.main.SetPosition("UpDown1", 60);
  EXPECT_EQ(r.main.Text("Label22"), "Outfit time: 5");
  UpDown1Click(r.stand);
  EXPECT_EQ(r.main.Text("Label22"), "Outfit time: 60");
  r.main.SetPosition("UpDown1", 1);
  UpDown1Click(r.stand);
  EXPECT_EQ(r.main.Text("Label22"), "Outfit time: 1");
}

}  // namespace
}  // namespace zarvik::presence
