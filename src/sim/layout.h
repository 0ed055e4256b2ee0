#pragma once
// Where the simulated client keeps its data: the same 31 keys, with the same built-in defaults,
// as the stand's address table. The simulated client is not the stand, so it has its own copy;
// a scenario can name an addresses file to lay the client out differently.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvik::sim {

struct Layout {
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

  // Key names in the table's order, each with its member.
  struct Key {
    const char* name;
    int32_t Layout::*member;
  };
  static const std::vector<Key>& Keys();

  // Builds a layout from key=value lines (an "addresses.txt"): keys match without regard to
  // case, the first line of a key wins, values are trimmed and read strictly (decimal or "$"
  // hex). Keys it does not know and lines without "=" are ignored; a key it knows with a value
  // that is not a number throws ConvertError, so a broken scenario fails loudly instead of
  // quietly laying the client out at the defaults.
  static Layout FromLines(const std::vector<std::string>& lines);
  static Layout FromText(std::string_view text);
  // The layout as key=value lines, the way "addresses.txt" writes them (hex with "$").
  std::vector<std::string> ToLines() const;
};

}  // namespace zarvik::sim
