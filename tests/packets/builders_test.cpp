#include <gtest/gtest.h>

#include "packets/packets.h"

namespace zarvik::packets {
namespace {

TEST(Builders, EveryMessageIsByteExact) {
  struct Case {
    const char* name;
    Bytes built;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"say hi", BuildSpeech(1, "hi"), {0x96, 0x01, 0x02, 0x00, 'h', 'i'}},
      {"yell hi", BuildSpeech(3, "hi"), {0x96, 0x03, 0x02, 0x00, 'h', 'i'}},
      {"empty say", BuildSpeech(1, ""), {0x96, 0x01, 0x00, 0x00}},
      {"drop",
       BuildDropItem(1, 3031, 4, 100, 32000, 31000, 7),
       {0x78, 0xFF, 0xFF, 0x41, 0x00, 0x04, 0xD7, 0x0B, 0x04, 0x00, 0x7D, 0x18, 0x79, 0x07, 0x64}},
      {"move to container",
       BuildMoveToContainer(2, 3035, 0, 25, 3),
       {0x78, 0xFF, 0xFF, 0x42, 0x00, 0x00, 0xDB, 0x0B, 0x00, 0xFF, 0xFF, 0x40, 0x00, 0x03, 0x19}},
      {"use depot chest",
       BuildUseItem(0, 3502, 0),
       {0x82, 0xFF, 0xFF, 0x40, 0x00, 0x00, 0xAE, 0x0D, 0x00, 0x00}},
      {"use in container 15 slot 2",
       BuildUseItem(15, 5792, 2),
       {0x82, 0xFF, 0xFF, 0x4F, 0x00, 0x02, 0xA0, 0x16, 0x02, 0x00}},
      {"use party hat",
       BuildUseInventoryItem(),
       {0x82, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0xB2, 0x19, 0x00, 0x00}},
      {"use map item",
       BuildUseMapItem(32000, 31000, 7, 3499),
       {0x82, 0x00, 0x7D, 0x18, 0x79, 0x07, 0xAB, 0x0D, 0x02, 0x00}},
      {"browse field", BuildBrowseField(32000, 31000, 7), {0xCB, 0x00, 0x7D, 0x18, 0x79, 0x07}},
      {"container up", BuildContainerUp(), {0x88, 0x00}},
      {"request outfit", BuildRequestOutfit(), {0xD2}},
      {"teleport effect", BuildTeleportEffect(), {0x0F}},
      {"outfit 300 goes whole, colour, addons, no mount",
       BuildSetOutfit(300, 77, 2),
       {0xD3, 0x2C, 0x01, 77, 77, 77, 77, 0x02, 0x00, 0x00}},
      // Only the low byte of the container number counts; y's high byte stays 0.
      {"container number past a byte",
       BuildUseItem(0x1C5, 1, 0),
       {0x82, 0xFF, 0xFF, 0x05, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
      {"negative coordinates keep their low bits",
       BuildBrowseField(-1, -2, -3),
       {0xCB, 0xFF, 0xFF, 0xFE, 0xFF, 0xFD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.built, c.expected);
  }
}

TEST(Builders, SpeechIsCutTo125CharactersAndFitsTheBuffer) {
  for (size_t length : {124u, 125u, 126u, 300u}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'x');
    const Bytes b = BuildSpeech(1, text);
    const size_t n = std::min<size_t>(length, 125);
    ASSERT_EQ(b.size(), 4 + n);
    EXPECT_LE(b.size(), 129u);
    EXPECT_EQ(b[2] | (b[3] << 8), static_cast<int>(n));
    EXPECT_EQ(std::string(b.begin() + 4, b.end()), text.substr(0, n));
  }
}

}  // namespace
}  // namespace zarvik::packets
