#pragma once
// The address table: "addresses.txt" loaded by Tadr, and the 31 program-wide values copied from
// it at start (with their built-in defaults).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace zarvik::client {

// The 31 values, named after their keys, in copy order, holding the built-in defaults.
struct Addresses {
  int32_t backpack_ptr = 0x9E91F4;
  int32_t bp_items = 60;
  int32_t bp_offset1 = 8;
  int32_t bp_offset2 = 0;
  int32_t bp_offset3 = 16;
  int32_t bp_offset4 = 40;
  int32_t datpointer = 0x15A0024;
  int32_t lastmsg = 0x80C7F0;
  int32_t SENDOUTGOINGPACKET = 0x51F4B0;
  int32_t bl_offset = 192;
  int32_t OUTGOINGDATASTREAM = 0x7C7C90;
  int32_t OUTGOINGDATALEN = 0x9E84A8;
  int32_t BATTLELIST_START = 0x9AB298;
  int32_t selfX = 0x956038;
  int32_t selfY = 0x95603C;
  int32_t selfZ = 0x956040;
  int32_t selfXor = 0x7C1200;
  int32_t xselfID = 0x956034;
  int32_t selfName = 0x95600C;
  int32_t ContainerStart = 0x9EB3D4;
  int32_t ContainerStep = 492;
  int32_t StepSlot = 36;
  int32_t MaxContainers = 16;
  int32_t DistanceIsOpen = 0;
  int32_t DistanceId = 4;
  int32_t DistanceName = 16;
  int32_t DistanceVolume = 48;
  int32_t DistanceAmount = 56;
  int32_t DistanceItemId = 60;
  int32_t DistanceItemCount = 64;
  int32_t slotstep = 12;
};

// Key names in copy order, each with its member.
struct AddressKey {
  const char* key;
  int32_t Addresses::*member;
};
const std::vector<AddressKey>& AddressKeys();

// The "Set Version" window's table: ordered key=value lines.
class Tadr {
 public:
  // Creation: loads "addresses.txt" (or `path`); without the file shows
  // "FATAL: Addresses.txt not found!" and leaves the table empty.
  void Load(platform::Ui& ui, const std::string& path = "addresses.txt");
  void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
  const std::vector<std::string>& Lines() const { return lines_; }

  // The raw value text of the first line whose key matches without regard to case; "" if none.
  std::string RawValue(const std::string& key) const;
  // The trimmed value converted strictly; ConvertError for an empty or non-numeric value.
  int32_t AddressValue(const std::string& key) const;
  // The raw "VERSION" text.
  std::string Version() const { return RawValue("VERSION"); }

 private:
  std::vector<std::string> lines_;
};

// TMemory's creation: copies the 31 values in order; the first conversion error is shown in a
// message box and ends the copy, later keys keeping their defaults.
void CopyAddresses(const Tadr& table, Addresses& out, platform::Ui& ui);

}  // namespace zarvik::client
