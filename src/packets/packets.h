#pragma once
// SendPacket and every game message the stand sends. Each Send* opens the client process
// (0x1F0FFF), builds its message exactly, hands it to SendPacket, closes the process and writes
// its debug-log line if it has one.
#include <cstdint>
#include <string>
#include <vector>

#include "client/memory.h"
#include "common/random.h"
#include "model/form.h"
#include "platform/clock.h"
#include "platform/packet_library.h"

namespace zarvik::packets {

using Bytes = std::vector<uint8_t>;

// Pure builders, one per message, byte-exact.
Bytes BuildSpeech(uint8_t speech_type, const std::string& text);  // cut to 125 characters
Bytes BuildDropItem(int32_t container, int32_t item_id, int32_t slot, int32_t count, int32_t x,
                    int32_t y, int32_t z);
Bytes BuildMoveToContainer(int32_t container, int32_t item_id, int32_t slot, int32_t count,
                           int32_t target_slot);
Bytes BuildUseItem(int32_t container, int32_t item_id, int32_t slot);
Bytes BuildUseInventoryItem();
Bytes BuildUseMapItem(int32_t x, int32_t y, int32_t z, int32_t item_id);
Bytes BuildBrowseField(int32_t x, int32_t y, int32_t z);
Bytes BuildContainerUp();
Bytes BuildRequestOutfit();
// The whole look type (16 bits), one colour for head, body, legs and feet, the addons, mount 0.
Bytes BuildSetOutfit(int32_t look_type, uint8_t colour, uint8_t addons);
Bytes BuildTeleportEffect();

class Packets {
 public:
  Packets(client::TMemory& mem, platform::PacketLibrary& library, model::Form& main,
          platform::Clock& clock, Rng& rng);

  // Calls GetProcessImageBase, raises "Packets sent:" (Label25) by one, then hands the message
  // and the three table addresses, unchanged, to SendPacketToServerEx.
  void SendPacket(platform::Handle process, const uint8_t* bytes, uint32_t length);

  void SendSay(const std::string& text);
  void SendYell(const std::string& text);
  void SendDropItem(int32_t container, int32_t item_id, int32_t slot, int32_t count, int32_t x,
                    int32_t y, int32_t z);
  void SendMoveToContainer(int32_t container, int32_t item_id, int32_t slot, int32_t count,
                           int32_t target_slot);
  void SendUseItem(int32_t container, int32_t item_id, int32_t slot);
  void SendUseInventoryItem();
  void SendUseMapItem(int32_t x, int32_t y, int32_t z, int32_t item_id);
  void SendBrowseField(int32_t x, int32_t y, int32_t z);
  void SendContainerUp();
  void SendRequestOutfit();
  // The character's own look type and addons with a fresh random colour.
  void SendSetOutfit(int32_t look_type, int32_t addons);
  void SendTeleportEffect();

 private:
  void Send(const Bytes& message);

  client::TMemory& mem_;
  platform::PacketLibrary& library_;
  model::Form& main_;
  platform::Clock& clock_;
  Rng& rng_;
};

}  // namespace zarvik::packets
