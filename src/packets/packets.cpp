#include "packets/packets.h"

#include "client/randomize.h"
#include "common/convert.h"
#include "common/text.h"

namespace zarvik::packets {
namespace {

constexpr uint8_t kSay = 1;
constexpr uint8_t kYell = 3;
constexpr int32_t kMaxDropCount = 100;
constexpr int32_t kOutfitColours = 114;

// Closes the client process however the send ends (a counter that does not convert throws).
class ProcessHandle {
 public:
  explicit ProcessHandle(client::TMemory& mem)
      : mem_(mem), handle_(mem.OpenClient(platform::kProcessAllAccess)) {}
  ~ProcessHandle() { mem_.CloseProcess(handle_); }
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  platform::Handle get() const { return handle_; }

 private:
  client::TMemory& mem_;
  platform::Handle handle_;
};

}  // namespace

Packets::Packets(client::TMemory& mem, platform::PacketLibrary& library, model::Form& main,
                 platform::Clock& clock, Rng& rng)
    : mem_(mem), library_(library), main_(main), clock_(clock), rng_(rng) {}

void Packets::SendPacket(platform::Handle process, const uint8_t* bytes, uint32_t length) {
  library_.GetProcessImageBase(process);
  const int32_t sent = StrToInt(main_.Text("Label25"));
  main_.SetText("Label25", IntToStr(static_cast<int32_t>(static_cast<uint32_t>(sent) + 1u)));
  // The table's addresses go unchanged: the library works on the client's own addresses, and a
  // client loaded elsewhere is the library's affair, not ours.
  const client::Addresses& a = mem_.addresses();
  const uint32_t handed = library_.SendPacketToServerEx(
      process, bytes, length, static_cast<platform::Address>(a.OUTGOINGDATASTREAM),
      static_cast<platform::Address>(a.OUTGOINGDATALEN),
      static_cast<platform::Address>(a.SENDOUTGOINGPACKET));
  // The client acts on the message: what the stand read before it may be old now.
  mem_.Forget();
  // Without a client (handle 0) every message goes nowhere, which the game tick notices anyway.
  if (handed == 0 && process != 0 && length > 0) {
    mem_.todbg("SEND FAILED: message 0x" + Hex8(bytes[0]).substr(6) + " of " + IntToStr(length) +
               " bytes not handed to the client");
  }
}

void Packets::Send(const Bytes& message) {
  // Without a client the handle is 0; the message is still handed over (and counted), as the
  // library is the one to refuse it.
  const ProcessHandle process(mem_);
  SendPacket(process.get(), message.data(), static_cast<uint32_t>(message.size()));
}

void Packets::SendSay(const std::string& text) {
  const Bytes message = BuildSpeech(kSay, text);
  Send(message);
  mem_.todbg("Say: " + std::string(message.begin() + 4, message.end()));
}

void Packets::SendYell(const std::string& text) {
  const Bytes message = BuildSpeech(kYell, text);
  Send(message);
  mem_.todbg("Say: " + std::string(message.begin() + 4, message.end()));
}

void Packets::SendDropItem(int32_t container, int32_t item_id, int32_t slot, int32_t count,
                           int32_t x, int32_t y, int32_t z) {
  if (count > kMaxDropCount) return;
  Send(BuildDropItem(container, item_id, slot, count, x, y, z));
  mem_.todbg("Drop " + IntToStr(item_id) + " count " + IntToStr(count) + " slot/bp " +
             IntToStr(slot) + "/" + IntToStr(container));
}

void Packets::SendMoveToContainer(int32_t container, int32_t item_id, int32_t slot, int32_t count,
                                  int32_t target_slot) {
  Send(BuildMoveToContainer(container, item_id, slot, count, target_slot));
}

void Packets::SendUseItem(int32_t container, int32_t item_id, int32_t slot) {
  Send(BuildUseItem(container, item_id, slot));
}

void Packets::SendUseInventoryItem() { Send(BuildUseInventoryItem()); }

void Packets::SendUseMapItem(int32_t x, int32_t y, int32_t z, int32_t item_id) {
  Send(BuildUseMapItem(x, y, z, item_id));
}

void Packets::SendBrowseField(int32_t x, int32_t y, int32_t z) { Send(BuildBrowseField(x, y, z)); }
void Packets::SendContainerUp() { Send(BuildContainerUp()); }
void Packets::SendRequestOutfit() { Send(BuildRequestOutfit()); }
void Packets::SendTeleportEffect() { Send(BuildTeleportEffect()); }

void Packets::SendSetOutfit(int32_t look_type, int32_t addons) {
  client::Randomize(rng_, clock_);
  if (main_.Checked("CheckBox24")) SendRequestOutfit();
  const auto colour = static_cast<uint8_t>(rng_.Next(kOutfitColours));
  Send(BuildSetOutfit(look_type, colour, static_cast<uint8_t>(addons)));
  mem_.todbg("Outfit: " + IntToStr(look_type) + " Addon: " + IntToStr(addons) +
             " Colour: " + IntToStr(colour));
}

}  // namespace zarvik::packets
