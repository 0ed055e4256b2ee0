#include "packets/packets.h"

#include <gtest/gtest.h>

#include "client/client_fixture.h"
#include "common/errors.h"

namespace zarvik::packets {
namespace {

class Sending : public ::testing::Test, public test::ClientFixture {
 protected:
  test::FakePacketLibrary library;
  Rng rng;
  Packets out{mem, library, main, clock, rng};

  Bytes Last() const { return library.sent.back().bytes; }
};

TEST_F(Sending, EachMessageOpensTheClientHandsItOverAndCloses) {
  out.SendContainerUp();
  ASSERT_EQ(os.opens.size(), 1u);
  EXPECT_EQ(os.opens[0].access, 0x1F0FFFu);
  EXPECT_EQ(os.opens[0].process, kProcess);
  const platform::Handle handle = os.opens[0].result;
  EXPECT_NE(handle, 0u);
  EXPECT_EQ(library.image_base_calls, std::vector<platform::Handle>{handle});
  ASSERT_EQ(library.sent.size(), 1u);
  EXPECT_EQ(library.sent[0].process, handle);
  EXPECT_EQ(library.sent[0].bytes, BuildContainerUp());
  EXPECT_EQ(os.closes, std::vector<platform::Handle>{handle});
}

// 666, the handle before a client is chosen, may name another program's window: its process
// is never opened, and the message goes to the library with no process (counted as sent).
TEST_F(Sending, BeforeAttachmentNoProcessIsOpened) {
  os.AddWindow(model::kNoClient, 999, "Some other program");
  state.ClientWindow = model::kNoClient;
  out.SendSay("hello");
  EXPECT_TRUE(os.opens.empty());
  ASSERT_EQ(library.sent.size(), 1u);
  EXPECT_EQ(library.sent[0].process, 0u);
  EXPECT_EQ(main.Text("Label25"), "1");
}

TEST_F(Sending, TenSendsRaiseTheCounterTo10) {
  EXPECT_EQ(main.Text("Label25"), "0");
  for (int i = 0; i < 10; ++i) out.SendTeleportEffect();
  EXPECT_EQ(main.Text("Label25"), "10");
  EXPECT_EQ(library.sent.size(), 10u);
}

TEST_F(Sending, TableAddressesGoUnchangedForAClientAtAnotherBase) {
  addresses.OUTGOINGDATASTREAM = 0x7C7C90;
  addresses.OUTGOINGDATALEN = 0x9E84A8;
  addresses.SENDOUTGOINGPACKET = 0x51F4B0;
  mem.ModuleBase = 0x1000000;
  out.SendSay("hi");
  ASSERT_EQ(library.sent.size(), 1u);
  EXPECT_EQ(library.sent[0].stream, 0x7C7C90u);
  EXPECT_EQ(library.sent[0].length, 0x9E84A8u);
  EXPECT_EQ(library.sent[0].routine, 0x51F4B0u);
}

TEST_F(Sending, LogLines) {
  struct Case {
    const char* name;
    std::function<void()> send;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"say", [&] { out.SendSay("hi"); }, {"Say: hi"}},
      {"yell logs as a say", [&] { out.SendYell("hi all"); }, {"Say: hi all"}},
      {"drop",
       [&] { out.SendDropItem(1, 3031, 4, 100, 32000, 31000, 7); },
       {"Drop 3031 count 100 slot/bp 4/1"}},
      {"move", [&] { out.SendMoveToContainer(2, 3035, 0, 25, 3); }, {}},
      {"use", [&] { out.SendUseItem(0, 3502, 0); }, {}},
      {"party hat", [&] { out.SendUseInventoryItem(); }, {}},
      {"map item", [&] { out.SendUseMapItem(1, 2, 7, 3499); }, {}},
      {"browse", [&] { out.SendBrowseField(1, 2, 7); }, {}},
      {"up", [&] { out.SendContainerUp(); }, {}},
      {"request outfit", [&] { out.SendRequestOutfit(); }, {}},
      {"teleport", [&] { out.SendTeleportEffect(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    const size_t sent = library.sent.size();
    c.send();
    EXPECT_EQ(library.sent.size(), sent + 1);
    EXPECT_EQ(LogTexts(), c.lines);
  }
}

TEST_F(Sending, ASpeechTooLongIsSentAndLoggedCut) {
  const std::string text = std::string(125, 'a') + "TAIL";
  out.SendSay(text);
  EXPECT_EQ(Last().size(), 129u);
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"Say: " + std::string(125, 'a')});
}

TEST_F(Sending, DropOfMoreThan100DoesNothing) {
  out.SendDropItem(1, 3031, 4, 101, 32000, 31000, 7);
  EXPECT_TRUE(library.sent.empty());
  EXPECT_TRUE(os.opens.empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(main.Text("Label25"), "0");
}

TEST_F(Sending, OutfitDrawsOneColourAndKeepsTheAddons) {
  clock.Sleep(98765);
  out.SendSetOutfit(300, 1);
  Rng expected(98765);  // seeded from the clock just before the draw
  const auto r = static_cast<uint8_t>(expected.Next(114));
  ASSERT_EQ(library.sent.size(), 1u);
  EXPECT_EQ(Last(), BuildSetOutfit(300, r, 1));
  EXPECT_EQ(LogTexts(),
            std::vector<std::string>{"Outfit: 300 Addon: 1 Colour: " + std::to_string(r)});
  EXPECT_EQ(main.Text("Label25"), "1");
}

TEST_F(Sending, OutfitValuesStayBelow114) {
  for (int i = 0; i < 200; ++i) {
    clock.Sleep(37);
    out.SendSetOutfit(128, 0);
    EXPECT_LT(Last()[3], 114);
  }
}

TEST_F(Sending, RequestBeforeOutfitWhenTicked) {
  main.SetChecked("CheckBox24", true);
  out.SendSetOutfit(128, 0);
  ASSERT_EQ(library.sent.size(), 2u);
  EXPECT_EQ(library.sent[0].bytes, BuildRequestOutfit());
  EXPECT_EQ(library.sent[1].bytes[0], 0xD3);
  EXPECT_EQ(main.Text("Label25"), "2");
  EXPECT_EQ(os.OpenHandles(), 0u);
}

TEST_F(Sending, WithoutAClientTheMessageGoesOutWithHandle0AndCounts) {
  state.ClientWindow = model::kNoClient;
  out.SendSay("hi");
  ASSERT_EQ(library.sent.size(), 1u);
  EXPECT_EQ(library.sent[0].process, 0u);
  EXPECT_EQ(main.Text("Label25"), "1");
  EXPECT_TRUE(os.closes.empty());
}

TEST_F(Sending, ACounterThatDoesNotConvertAbandonsTheSendAndClosesTheProcess) {
  main.SetText("Label25", "junk");
  try {
    out.SendSay("hi");
    FAIL() << "expected a conversion error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'junk' is not a valid integer value");
  }
  EXPECT_TRUE(library.sent.empty());
  EXPECT_EQ(os.OpenHandles(), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace zarvik::packets
