#include "reconnect/connecter_buttons.h"

#include <gtest/gtest.h>

#include "presence/recording_stand.h"

namespace zarvik::reconnect {
namespace {

using testing::Journal;
using testing::RecordingStand;

void StandAt(RecordingStand& r, int32_t x, int32_t y, int32_t z) {
  r.client.PutInt(r.addresses.selfX, x);
  r.client.PutInt(r.addresses.selfY, y);
  r.client.PutInt(r.addresses.selfZ, z);
}

TEST(OpenBps, OpensLockerChestAndBothFieldsHalfASecondApart) {
  RecordingStand r;
  r.Attach();
  r.main.SetChecked("CheckBox1", true);  // North
  StandAt(r, 32000, 31000, 7);
  r.state.SelfIndex = 9;
  Button4Click(r.stand);
  const Journal expected = {
      "packet CB 00 7D 17 79 07",
      "wait 500",
      // The locker from the depot field's first slot.
      "packet 82 FF FF 49 00 00 AB 0D 00 00",
      "wait 500",
      "packet 82 FF FF 40 00 00 AE 0D 00 00",
      "wait 500",
      // The depot field closed and browsed again after container 0.
      "packet CB 00 7D 17 79 07",
      "wait 500",
      "packet CB 00 7D 17 79 07",
      "wait 500",
      "packet CB FF 7C 17 79 07",
  };
  EXPECT_EQ(r.journal, expected);
  EXPECT_EQ(r.state.SelfIndex, 0);  // looked up again; the own name is not in this list
  EXPECT_FALSE(r.main.Checked("CheckBox5"));
}

TEST(OpenBps, DoesNothingWithoutAClientOrAtAnotherPosition) {
  RecordingStand no_client;
  StandAt(no_client, 32000, 31000, 7);
  Button4Click(no_client.stand);
  EXPECT_TRUE(no_client.journal.empty());

  RecordingStand elsewhere;
  elsewhere.Attach();
  StandAt(elsewhere, 32000, 31000, 7);
  elsewhere.connecter.SetChecked("sCheckBox1", true);  // "0,0,0" is nowhere in the world
  Button4Click(elsewhere.stand);
  EXPECT_TRUE(elsewhere.journal.empty());

  elsewhere.connecter.SetText("sEdit3", "32000,31000,7");
  Button4Click(elsewhere.stand);
  EXPECT_EQ(elsewhere.Only("packet").size(), 6u);
}

TEST(CheckButton, StoresThePositionTextAndZerosWithoutAClient) {
  struct Case {
    const char* name;
    bool attached;
    int32_t x, y, z;
    const char* text;
  };
  const Case cases[] = {
      {"in the world", true, 32369, 32241, 7, "32369,32241,7"},
      {"negative coordinates keep their sign", true, -5, 0, -1, "-5,0,-1"},
      {"no client: failed reads", false, 32369, 32241, 7, "0,0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStand r;
    if (c.attached) r.Attach();
    StandAt(r, c.x, c.y, c.z);
    r.connecter.SetText("sEdit3", "1,2,3");
    CheckClick(r.stand);
    EXPECT_EQ(r.connecter.Text("sEdit3"), c.text);
    EXPECT_TRUE(r.journal.empty());
  }
}

}  // namespace
}  // namespace zarvik::reconnect
