#include <algorithm>

#include "packets/packets.h"

namespace zarvik::packets {
namespace {

// Room for the opcode, the speech type, the length and 125 characters.
constexpr size_t kSpeechBuffer = 129;
constexpr size_t kSpeechHeader = 4;
constexpr size_t kMaxSpeechChars = kSpeechBuffer - kSpeechHeader;
constexpr int32_t kContainerBase = 0x40;
constexpr int32_t kPartyHat = 6578;

// Every field is written as its low bits: the message layout is fixed-width whatever the caller
// passes, and the casts from the wider integers are defined modulo 2^n.
void Put8(Bytes& b, int32_t value) { b.push_back(static_cast<uint8_t>(value)); }
void Put16(Bytes& b, int32_t value) {
  b.push_back(static_cast<uint8_t>(value));
  b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> 8));
}
// A slot of an open container as a position: x 0xFFFF, y 0x40 + container number (its high byte
// 0), z the slot.
void PutContainerSlot(Bytes& b, int32_t container, int32_t slot) {
  Put16(b, 0xFFFF);
  Put16(b, static_cast<uint8_t>(kContainerBase + static_cast<uint8_t>(container)));
  Put8(b, slot);
}

}  // namespace

Bytes BuildSpeech(uint8_t speech_type, const std::string& text) {
  // A longer text (a template can expand past the settings' limits) is cut rather than refused:
  // the player still hears the start of it, and nothing is written past the message buffer.
  const size_t n = std::min(text.size(), kMaxSpeechChars);
  Bytes b(kSpeechHeader + n);
  b[0] = 0x96;
  b[1] = speech_type;
  b[2] = static_cast<uint8_t>(n);
  b[3] = static_cast<uint8_t>(n >> 8);
  std::copy_n(reinterpret_cast<const uint8_t*>(text.data()), n, b.begin() + kSpeechHeader);
  return b;
}

Bytes BuildDropItem(int32_t container, int32_t item_id, int32_t slot, int32_t count, int32_t x,
                    int32_t y, int32_t z) {
  Bytes b{0x78};
  PutContainerSlot(b, container, slot);
  Put16(b, item_id);
  Put8(b, slot);
  Put16(b, x);
  Put16(b, y);
  Put8(b, z);
  Put8(b, count);
  return b;
}

Bytes BuildMoveToContainer(int32_t container, int32_t item_id, int32_t slot, int32_t count,
                           int32_t target_slot) {
  Bytes b{0x78};
  PutContainerSlot(b, container, slot);
  Put16(b, item_id);
  Put8(b, slot);
  PutContainerSlot(b, 0, target_slot);  // always into the main container
  Put8(b, count);
  return b;
}

Bytes BuildUseItem(int32_t container, int32_t item_id, int32_t slot) {
  Bytes b{0x82};
  PutContainerSlot(b, container, slot);
  Put16(b, item_id);
  Put8(b, slot);
  Put8(b, 0);  // a used container opens in window 0
  return b;
}

Bytes BuildUseInventoryItem() {
  Bytes b{0x82};
  Put16(b, 0xFFFF);
  Put16(b, 1);  // equipment slot 1, the helmet
  Put8(b, 0);
  Put16(b, kPartyHat);
  Put8(b, 0);
  Put8(b, 0);
  return b;
}

Bytes BuildUseMapItem(int32_t x, int32_t y, int32_t z, int32_t item_id) {
  Bytes b{0x82};
  Put16(b, x);
  Put16(b, y);
  Put8(b, z);
  Put16(b, item_id);
  Put8(b, 2);  // stack position
  Put8(b, 0);
  return b;
}

Bytes BuildBrowseField(int32_t x, int32_t y, int32_t z) {
  Bytes b{0xCB};
  Put16(b, x);
  Put16(b, y);
  Put8(b, z);
  return b;
}

Bytes BuildContainerUp() { return {0x88, 0x00}; }
Bytes BuildRequestOutfit() { return {0xD2}; }
Bytes BuildTeleportEffect() { return {0x0F}; }

// The server takes the change only when the character may wear that look type with those
// addons; it refuses the whole message otherwise, colours included.
Bytes BuildSetOutfit(int32_t look_type, uint8_t colour, uint8_t addons) {
  Bytes b{0xD3};
  Put16(b, look_type);
  b.insert(b.end(), {colour, colour, colour, colour});  // head, body, legs, feet
  b.push_back(addons);
  Put16(b, 0);  // no mount
  return b;
}

}  // namespace zarvik::packets
